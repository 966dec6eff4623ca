#include "gameplay/PlaySceneServices.h"

#include <set>
#include <utility>

#include "engine/core/Log.h"

namespace Vantrel {

namespace {

PlaySceneServices::Hooks& Current() {
    static PlaySceneServices::Hooks hooks;
    return hooks;
}

// One line per missing service for the whole run.
void Missing(const char* name) {
    static std::set<std::string> told;
    if (told.insert(name).second) engine::Log::Info(std::string("PlaySceneServices: no ") + name + " installed");
}

template <class F>
void Take(F& into, F& from) {
    if (from) into = std::move(from);
}

}  // namespace

void PlaySceneServices::Install(Hooks hooks) {
    Hooks& h = Current();
    Take(h.refreshBoosters, hooks.refreshBoosters);
    Take(h.restoreTrainButton, hooks.restoreTrainButton);
    Take(h.processPropsClick, hooks.processPropsClick);
    Take(h.boardTouchBefore, hooks.boardTouchBefore);
    Take(h.setupTutorial, hooks.setupTutorial);
    Take(h.isTutorialActive, hooks.isTutorialActive);
    Take(h.subscribeTutorialSkip, hooks.subscribeTutorialSkip);
    Take(h.unsubscribeTutorialSkip, hooks.unsubscribeTutorialSkip);
    Take(h.setTutorialStep, hooks.setTutorialStep);
    Take(h.isCheckInShownToday, hooks.isCheckInShownToday);
    Take(h.recordCheckInShown, hooks.recordCheckInShown);
    Take(h.isOnline, hooks.isOnline);
    Take(h.autoLogin, hooks.autoLogin);
    Take(h.preloadRankings, hooks.preloadRankings);
    Take(h.startCompetition, hooks.startCompetition);
    Take(h.hideCompetition, hooks.hideCompetition);
    Take(h.competitionView, hooks.competitionView);
    Take(h.raiseCompetitionTopScore, hooks.raiseCompetitionTopScore);
    Take(h.updateCompetitionIcon, hooks.updateCompetitionIcon);
    Take(h.bannerHeightInPixel, hooks.bannerHeightInPixel);
    Take(h.closeFloatingReward, hooks.closeFloatingReward);
    Take(h.subscribeWallet, hooks.subscribeWallet);
    Take(h.unsubscribeWallet, hooks.unsubscribeWallet);
    Take(h.statsEvent, hooks.statsEvent);
}

void PlaySceneServices::Reset() { Current() = Hooks{}; }

void PlaySceneServices::RefreshBoosters() {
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

bool PlaySceneServices::IsTutorialActive() {
    if (Current().isTutorialActive) return Current().isTutorialActive();
    return false;
}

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
    if (Current().isCheckInShownToday) return Current().isCheckInShownToday();
    Missing("check-in");
    return true;
}

void PlaySceneServices::RecordCheckInShown() {
    if (Current().recordCheckInShown) return Current().recordCheckInShown();
    Missing("check-in");
}

bool PlaySceneServices::IsOnline() {
    if (Current().isOnline) return Current().isOnline();
    Missing("network state");
    return false;
}

void PlaySceneServices::AutoLogin(std::function<void(bool)> done) {
    if (Current().autoLogin) return Current().autoLogin(std::move(done));
    Missing("account login");
    if (done) done(false);
}

void PlaySceneServices::PreloadRankings() {
    if (Current().preloadRankings) return Current().preloadRankings();
    Missing("leaderboard");
}

void PlaySceneServices::StartCompetition(std::function<void(bool)> done) {
    if (Current().startCompetition) return Current().startCompetition(std::move(done));
    Missing("competition");
    if (done) done(false);
}

void PlaySceneServices::HideCompetition() {
    if (Current().hideCompetition) return Current().hideCompetition();
    Missing("competition");
}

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
    if (Current().updateCompetitionIcon) return Current().updateCompetitionIcon(icon, country, isMe);
    Missing("competition icon");
}

int PlaySceneServices::BannerHeightInPixel() {
    if (Current().bannerHeightInPixel) return Current().bannerHeightInPixel();
    Missing("banner");
    return 0;
}

void PlaySceneServices::CloseFloatingReward() {
    if (Current().closeFloatingReward) return Current().closeFloatingReward();
    Missing("floating reward box");
}

int PlaySceneServices::SubscribeWallet(std::function<void()> onChanged) {
    if (Current().subscribeWallet) return Current().subscribeWallet(std::move(onChanged));
    Missing("wallet");
    return 0;
}

void PlaySceneServices::UnsubscribeWallet(int token) {
    if (Current().unsubscribeWallet) Current().unsubscribeWallet(token);
}

void PlaySceneServices::StatsEvent(const std::string& name) {
    if (Current().statsEvent) return Current().statsEvent(name);
    Missing("statistics channel");
}

}  // namespace Vantrel
