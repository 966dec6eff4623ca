/*
 * Forwards what the play scene asks of other subsystems to one process-wide table of replaceable
 * functions. Install fills the table, Current hands it out, and the static methods look in it at
 * the moment of the call, so a hook installed late is used from the next call on. Where a hook is
 * empty the method answers with a fixed default, and many of them also report the gap through
 * Missing. Two kinds of default need care: a request with a completion callback still calls it,
 * with false, and a subscription returns token 0 and drops its listener.
 */
#include "gameplay/PlaySceneServices.h"

#include <set>
#include <utility>

#include "engine/core/HookSet.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace Vantrel {

namespace {

// The table is built on first use, so it exists whichever of Install, Reset or a service call
// comes first. The second static is there for its initialiser alone: it hands Reset to
// ProcessState once, however often Current runs.
PlaySceneServices::Hooks& Current() {
    static PlaySceneServices::Hooks hooks;
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&PlaySceneServices::Reset);
    return hooks;
}

// One line per missing service for the whole run.
void Missing(const char* name) {
    // The set is keyed by the service's name, not by the method. RefreshBoosters and
    // RestoreTrainButton both pass "booster bar", so whichever is called first logs and the other
    // stays quiet. Reset leaves this set as it is, so a name already told is not logged again
    // afterwards.
    static std::set<std::string> told;
    if (told.insert(name).second) engine::Log::Info(std::string("PlaySceneServices: no ") + name + " installed");
}

}  // namespace

// Hands the hooks over field by field instead of assigning the table whole. A hook added to the
// struct needs its own line here, or whatever is passed in for it is dropped.
void PlaySceneServices::Install(Hooks hooks) {
    Hooks& h = Current();
    engine::ReplaceWhenSet(h.refreshBoosters, hooks.refreshBoosters);
    engine::ReplaceWhenSet(h.restoreTrainButton, hooks.restoreTrainButton);
    engine::ReplaceWhenSet(h.processPropsClick, hooks.processPropsClick);
    engine::ReplaceWhenSet(h.boardTouchBefore, hooks.boardTouchBefore);
    engine::ReplaceWhenSet(h.setupTutorial, hooks.setupTutorial);
    engine::ReplaceWhenSet(h.isTutorialActive, hooks.isTutorialActive);
    engine::ReplaceWhenSet(h.subscribeTutorialSkip, hooks.subscribeTutorialSkip);
    engine::ReplaceWhenSet(h.unsubscribeTutorialSkip, hooks.unsubscribeTutorialSkip);
    engine::ReplaceWhenSet(h.setTutorialStep, hooks.setTutorialStep);
    engine::ReplaceWhenSet(h.isCheckInShownToday, hooks.isCheckInShownToday);
    engine::ReplaceWhenSet(h.recordCheckInShown, hooks.recordCheckInShown);
    engine::ReplaceWhenSet(h.isOnline, hooks.isOnline);
    engine::ReplaceWhenSet(h.autoLogin, hooks.autoLogin);
    engine::ReplaceWhenSet(h.preloadRankings, hooks.preloadRankings);
    engine::ReplaceWhenSet(h.startCompetition, hooks.startCompetition);
    engine::ReplaceWhenSet(h.hideCompetition, hooks.hideCompetition);
    engine::ReplaceWhenSet(h.competitionView, hooks.competitionView);
    engine::ReplaceWhenSet(h.raiseCompetitionTopScore, hooks.raiseCompetitionTopScore);
    engine::ReplaceWhenSet(h.updateCompetitionIcon, hooks.updateCompetitionIcon);
    engine::ReplaceWhenSet(h.bannerHeightInPixel, hooks.bannerHeightInPixel);
    engine::ReplaceWhenSet(h.closeFloatingReward, hooks.closeFloatingReward);
    engine::ReplaceWhenSet(h.subscribeWallet, hooks.subscribeWallet);
    engine::ReplaceWhenSet(h.unsubscribeWallet, hooks.unsubscribeWallet);
    engine::ReplaceWhenSet(h.statsEvent, hooks.statsEvent);
    engine::ReplaceWhenSet(h.dressQuestButton, hooks.dressQuestButton);
}

// Assigning a fresh Hooks empties all the functions at once, which puts each method back on its
// default.
void PlaySceneServices::Reset() { Current() = Hooks{}; }

void PlaySceneServices::RefreshBoosters() {
    // Returning the hook's void result ends the method here, so Missing is reached only when the
    // hook is empty. The other forwarding methods use the same form.
    if (Current().refreshBoosters) return Current().refreshBoosters();
    Missing("booster bar");
}

void PlaySceneServices::RestoreTrainButton() {
    if (Current().restoreTrainButton) return Current().restoreTrainButton();
    Missing("booster bar");
}

void PlaySceneServices::ProcessPropsClick(int type) {
    if (Current().processPropsClick) return Current().processPropsClick(type);
    Missing("booster effects");
}

void PlaySceneServices::BoardTouchBefore(void* tile, int type) {
    if (Current().boardTouchBefore) return Current().boardTouchBefore(tile, type);
    Missing("booster effects");
}

bool PlaySceneServices::SetupTutorial(Tavlor& tavlor) {
    if (Current().setupTutorial) return Current().setupTutorial(tavlor);
    Missing("tutorial");
    return false;
}

// Answers false without a log line, unlike SetupTutorial, which reports the missing tutorial.
bool PlaySceneServices::IsTutorialActive() {
    if (Current().isTutorialActive) return Current().isTutorialActive();
    return false;
}

// Without a tutorial onSkip is discarded and will not be called; the 0 returned stands for no
// subscription.
int PlaySceneServices::SubscribeTutorialSkip(std::function<void()> onSkip) {
    if (Current().subscribeTutorialSkip) return Current().subscribeTutorialSkip(std::move(onSkip));
    Missing("tutorial");
    return 0;
}

void PlaySceneServices::UnsubscribeTutorialSkip(int token) {
    if (Current().unsubscribeTutorialSkip) Current().unsubscribeTutorialSkip(token);
}

void PlaySceneServices::SetTutorialStep(int step) {
    if (Current().setTutorialStep) return Current().setTutorialStep(step);
    Missing("tutorial");
}

bool PlaySceneServices::IsCheckInShownToday() {
    // Without the progression (gameplay tests) there is no check-in to offer.
    return !Current().isCheckInShownToday || Current().isCheckInShownToday();
}

void PlaySceneServices::RecordCheckInShown() {
    if (Current().recordCheckInShown) Current().recordCheckInShown();
}

bool PlaySceneServices::IsOnline() {
    if (Current().isOnline) return Current().isOnline();
    Missing("network state");
    return false;
}

// Without a login service done(false) runs before this method returns, so a caller must have its
// state ready before calling. An empty done is allowed on this path.
void PlaySceneServices::AutoLogin(std::function<void(bool)> done) {
    if (Current().autoLogin) return Current().autoLogin(std::move(done));
    Missing("account login");
    if (done) done(false);
}

void PlaySceneServices::PreloadRankings() {
    if (Current().preloadRankings) return Current().preloadRankings();
    Missing("leaderboard");
}

// Follows AutoLogin: with no competition installed, done(false) comes back inside the call itself,
// so the caller does not wait for an answer that cannot come.
void PlaySceneServices::StartCompetition(std::function<void(bool)> done) {
    if (Current().startCompetition) return Current().startCompetition(std::move(done));
    Missing("competition");
    if (done) done(false);
}

void PlaySceneServices::HideCompetition() {
    if (Current().hideCompetition) return Current().hideCompetition();
    Missing("competition");
}

// An empty optional means there is no competition to draw, which differs from a view with no
// runners.
std::optional<PlaySceneServices::CompetitionView> PlaySceneServices::GetCompetitionView(int second) {
    if (Current().competitionView) return Current().competitionView(second);
    Missing("competition");
    return std::nullopt;
}

void PlaySceneServices::RaiseCompetitionTopScore(int score) {
    if (Current().raiseCompetitionTopScore) return Current().raiseCompetitionTopScore(score);
    Missing("competition");
}

void PlaySceneServices::UpdateCompetitionIcon(engine::SceneObject& icon, const std::string& country, bool isMe) {
    if (Current().updateCompetitionIcon) Current().updateCompetitionIcon(icon, country, isMe);
}

int PlaySceneServices::BannerHeightInPixel() {
    return Current().bannerHeightInPixel ? Current().bannerHeightInPixel() : 0;
}

void PlaySceneServices::CloseFloatingReward() {
    if (Current().closeFloatingReward) Current().closeFloatingReward();
}

// With no wallet hook the listener is dropped and 0 is returned, without a log line.
int PlaySceneServices::SubscribeWallet(std::function<void()> onChanged) {
    if (Current().subscribeWallet) return Current().subscribeWallet(std::move(onChanged));
    return 0;
}

void PlaySceneServices::UnsubscribeWallet(int token) {
    if (Current().unsubscribeWallet) Current().unsubscribeWallet(token);
}

void PlaySceneServices::StatsEvent(const std::string& name) {
    if (Current().statsEvent) return Current().statsEvent(name);
    Missing("statistics channel");
}

void PlaySceneServices::DressQuestButton(engine::SceneObject& button) {
    if (Current().dressQuestButton) return Current().dressQuestButton(button);
    Missing("quests button badge");
}

}  // namespace Vantrel
