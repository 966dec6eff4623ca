/*
 * Passes the popup's outside requests to functions installed at run time and falls back to a fixed
 * default where none is installed. Install merges hooks into one table kept for the process; calls
 * look the table up afresh, so a hook installed late works from the next call on. The caller need
 * not ask whether a subsystem exists: questions get an answer, and login, upload and sign-in get
 * their callback with false. Some defaults log the gap once, others stay silent. The table has no
 * lock, so use it from one thread.
 */
#include "gameplay/ResultPopupServices.h"

#include <set>
#include <string>
#include <utility>

#include "engine/core/HookSet.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/net/Network.h"
#include "framework/Context.h"
#include "framework/PlatformContext.h"

namespace Vantrel {

namespace {

// Created on first use, which avoids depending on the order of static initialisation. The second
// static registers Reset just once, along with the table's creation.
ResultPopupServices::Hooks& Current() {
    static ResultPopupServices::Hooks hooks;
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&ResultPopupServices::Reset);
    return hooks;
}

// One line per missing service for the whole run.
void Missing(const char* name) {
    // Reset does not clear this set, so a name already logged stays quiet afterwards. Calls that
    // share a name, such as the two for the leaderboard cache, share a single line.
    static std::set<std::string> told;
    if (told.insert(name).second) engine::Log::Info(std::string("ResultPopupServices: no ") + name + " installed");
}

}  // namespace

// Subsystems can install their parts separately, in several calls, and a later hook replaces an
// earlier one. A field added to Hooks needs its own line here, or it keeps its default for good.
void ResultPopupServices::Install(Hooks hooks) {
    Hooks& h = Current();
    engine::ReplaceWhenSet(h.isOnline, hooks.isOnline);
    engine::ReplaceWhenSet(h.hasNetwork, hooks.hasNetwork);
    engine::ReplaceWhenSet(h.autoLogin, hooks.autoLogin);
    engine::ReplaceWhenSet(h.uploadScore, hooks.uploadScore);
    engine::ReplaceWhenSet(h.refreshTodayRanking, hooks.refreshTodayRanking);
    engine::ReplaceWhenSet(h.reportCompetition, hooks.reportCompetition);
    engine::ReplaceWhenSet(h.endCompetition, hooks.endCompetition);
    engine::ReplaceWhenSet(h.setAllTimeOwnScore, hooks.setAllTimeOwnScore);
    engine::ReplaceWhenSet(h.raiseTodayOwnScore, hooks.raiseTodayOwnScore);
    engine::ReplaceWhenSet(h.isSocialSignedIn, hooks.isSocialSignedIn);
    engine::ReplaceWhenSet(h.socialSignIn, hooks.socialSignIn);
    engine::ReplaceWhenSet(h.reportLeaderboardScore, hooks.reportLeaderboardScore);
    engine::ReplaceWhenSet(h.syncLeaderBoard, hooks.syncLeaderBoard);
    engine::ReplaceWhenSet(h.showLeaderboardUI, hooks.showLeaderboardUI);
    engine::ReplaceWhenSet(h.isPossibleShowInsertAd, hooks.isPossibleShowInsertAd);
    engine::ReplaceWhenSet(h.showInsertAd, hooks.showInsertAd);
    engine::ReplaceWhenSet(h.openQuests, hooks.openQuests);
    engine::ReplaceWhenSet(h.openCardCollection, hooks.openCardCollection);
    engine::ReplaceWhenSet(h.isGoogleStore, hooks.isGoogleStore);
}

void ResultPopupServices::Reset() { Current() = Hooks{}; }

bool ResultPopupServices::IsOnline() {
    if (Current().isOnline) return Current().isOnline();
    Missing("network state");
    return false;
}

bool ResultPopupServices::HasNetwork() {
    if (Current().hasNetwork) return Current().hasNetwork();
    return engine::Network::IsReachable();
}

// Without a hook the callback runs before this function returns, so the caller must have its state
// ready beforehand. An empty callback is accepted on that path.
void ResultPopupServices::AutoLogin(engine::SceneObject& host, Done done) {
    if (Current().autoLogin) return Current().autoLogin(host, std::move(done));
    Missing("account login");
    if (done) done(false);
}

void ResultPopupServices::UploadScore(engine::SceneObject& host, bool originMaxScore, int score, UploadDone done) {
    if (Current().uploadScore) return Current().uploadScore(host, originMaxScore, score, std::move(done));
    Missing("score upload");
    // Reports failure at once; -1 fills the place of the server's best and is no score to compare
    // with.
    if (done) done(false, -1);
}

void ResultPopupServices::RefreshTodayRanking(engine::SceneObject& host) {
    if (Current().refreshTodayRanking) return Current().refreshTodayRanking(host);
    Missing("leaderboard");
}

void ResultPopupServices::ReportCompetition(engine::SceneObject& host, std::int64_t competitionId, int score,
                                            int ranking, int playTime) {
    if (Current().reportCompetition) return Current().reportCompetition(host, competitionId, score, ranking, playTime);
    Missing("competition report");
}

std::optional<ResultPopupServices::FinishedCompetition> ResultPopupServices::EndCompetition(int score) {
    if (Current().endCompetition) return Current().endCompetition(score);
    Missing("competition");
    // The same answer as for a game without a competition, so the caller needs no extra case.
    return std::nullopt;
}

void ResultPopupServices::SetAllTimeOwnScore(int score) {
    if (Current().setAllTimeOwnScore) return Current().setAllTimeOwnScore(score);
    Missing("leaderboard cache");
}

void ResultPopupServices::RaiseTodayOwnScore(int score) {
    if (Current().raiseTodayOwnScore) return Current().raiseTodayOwnScore(score);
    Missing("leaderboard cache");
}

bool ResultPopupServices::IsSocialSignedIn() {
    // The first test guards the second: calling an empty std::function would throw.
    return Current().isSocialSignedIn && Current().isSocialSignedIn();
}

void ResultPopupServices::SocialSignIn(Done done) {
    if (Current().socialSignIn) return Current().socialSignIn(std::move(done));
    // A sign-in that never answers would leave the scene locked.
    if (done) done(false);
}

void ResultPopupServices::ReportLeaderboardScore(const char* leaderboardId, std::int64_t score) {
    if (Current().reportLeaderboardScore) Current().reportLeaderboardScore(leaderboardId, score);
}

void ResultPopupServices::SyncLeaderBoard() {
    if (Current().syncLeaderBoard) Current().syncLeaderBoard();
}

void ResultPopupServices::ShowLeaderboardUI() {
    if (Current().showLeaderboardUI) Current().showLeaderboardUI();
}

bool ResultPopupServices::IsPossibleShowInsertAd() {
    if (Current().isPossibleShowInsertAd) return Current().isPossibleShowInsertAd();
    Missing("interstitial");
    return false;
}

// Without a hook neither callback runs, so nothing that must happen may wait for onClosed. Ask
// IsPossibleShowInsertAd first; its default is false.
void ResultPopupServices::ShowInsertAd(std::function<void()> onClosed, std::function<void()> onShow) {
    if (Current().showInsertAd) return Current().showInsertAd(std::move(onClosed), std::move(onShow));
    Missing("interstitial");
}

void ResultPopupServices::OpenQuests() {
    if (Current().openQuests) Current().openQuests();
}

void ResultPopupServices::OpenCardCollection() {
    if (Current().openCardCollection) Current().openCardCollection();
}

// The hook decides first, then the platform's store type. With no platform context the answer is
// true, so the Google store is the fallback.
bool ResultPopupServices::IsGoogleStore() {
    if (Current().isGoogleStore) return Current().isGoogleStore();
    const PlatformContext* platform = Context::VTPlatform();
    return !platform || platform->storeType == PlatformContext::StoreType::GoogleStore;
}

}  // namespace Vantrel
