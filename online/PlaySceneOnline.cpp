/*
 * Plugs online behaviour into the hook tables of the play scene and the pause popup, so that
 * gameplay code can call it without knowing the server tools. Calls that start requests first find
 * the live scene's object through Host and then obtain their server tool on that object. The
 * remaining hooks read or change what CompetitionManager, LeaderBoardCache and PlayerInfoCache
 * hold, and so need no scene. Nothing here keeps state of its own, and the hooks take effect once
 * Install has run.
 */
#include "online/PlaySceneOnline.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "engine/core/World.h"
#include "engine/net/Network.h"
#include "gameplay/PausePopupServices.h"
#include "gameplay/PlaySceneHandler.h"
#include "online/LeaderBoardCache.h"
#include "online/AccountServerTool.h"
#include "online/CompetitionManager.h"
#include "online/CompetitionServerTool.h"
#include "online/LeaderBoardContants.h"
#include "online/LeaderBoardPopupLayout.h"
#include "online/CompetitionIconHandler.h"
#include "online/CompetitionPopupLayout.h"
#include "online/LeaderBoardServerTool.h"
#include "online/OnlineTools.h"
#include "online/PlayerInfoCache.h"

namespace Vantrel {
namespace {

// One pair of ranking filters, period and region, passed to the leaderboard tool as they stand.
struct RankingView {
    const char* dateType;
    const char* locateType;
};

// The order in which the play scene fills the leaderboard cache on entry.
constexpr std::array<RankingView, 4> kPreloadedViews { {
    { LeaderBoardContants::DateType::TODAY, LeaderBoardContants::LocateType::GLOBAL },
    { LeaderBoardContants::DateType::TODAY, LeaderBoardContants::LocateType::COUNTRY },
    { LeaderBoardContants::DateType::TOTAL, LeaderBoardContants::LocateType::GLOBAL },
    { LeaderBoardContants::DateType::TOTAL, LeaderBoardContants::LocateType::COUNTRY },
} };

// Gives the negative answer before the caller returns, so code that passes a callback must be
// ready for it to run inside the call. The test is needed because invoking an empty std::function
// throws.
void Refuse(const std::function<void(bool)>& done)
{
    if (done)
        done(false);
}

} // namespace

engine::SceneObject* PlaySceneOnline::Host()
{
    // Looked up again on every call instead of being cached, so a handler from an earlier scene is
    // never used after that scene has gone.
    PlaySceneHandler* scene = engine::World::FindObjectOfType<PlaySceneHandler>(true);
    return scene ? scene->sceneObject() : nullptr;
}

void PlaySceneOnline::AutoLogin(Done done)
{
    engine::SceneObject* host = Host();
    // The scene is tested first because the tool below needs an object to live on. Both refusals
    // happen before `done` is moved, so the callback is still intact when Refuse runs it.
    if (!host || !OnlineTools::IsOnline())
        return Refuse(done);
    OnlineTools::On<AccountServerTool>(*host).autoLogin(std::move(done));
}

void PlaySceneOnline::PreloadRankings()
{
    engine::SceneObject* host = Host();
    // There is no callback to answer here, so without a scene the preload is simply skipped.
    if (!host)
        return;
    LeaderBoardServerTool& tool = OnlineTools::On<LeaderBoardServerTool>(*host);
    for (const RankingView& view : kPreloadedViews)
        tool.GetRanking(view.dateType, view.locateType, {});
}

void PlaySceneOnline::StartCompetition(Done done)
{
    engine::SceneObject* host = Host();
    if (!host || !OnlineTools::IsOnline())
        return Refuse(done);
    OnlineTools::On<CompetitionServerTool>(*host).StartPlay(std::move(done));
}

// Clearing the current competition also makes CompetitionAt return nothing and
// RaiseCompetitionTopScore do nothing until a new one is set.
void PlaySceneOnline::HideCompetition() { CompetitionManager::INSTANCE().setCurrentCompetitionBean(nullptr); }

std::optional<PlaySceneServices::CompetitionView> PlaySceneOnline::CompetitionAt(int second)
{
    const std::shared_ptr<CompetitionBean>& competition = CompetitionManager::INSTANCE().currentCompetitionBean();
    // No current competition is an ordinary state, reported as an empty optional so the caller can
    // tell it from a competition without runners.
    if (!competition)
        return std::nullopt;
    PlaySceneServices::CompetitionView view;
    view.topScore = competition->top_score;
    // Every competitor is scored at the same `second`, and the runners keep the order of the
    // competition's list: list entry 0 becomes runner 0.
    for (const CompetitionPlayerBean& competitor : competition->list)
        view.runners.push_back({ competitor.country, CompetitionManager::GetCurrentCompetitionScore(competitor, second) });
    // The player is not taken from the competitor list; the country comes from the stored account
    // and may be empty.
    view.playerCountry = PlayerInfoCache::INSTANCE().Country();
    return view;
}

void PlaySceneOnline::RaiseCompetitionTopScore(int score)
{
    // The top score can only rise: with 120 stored, a score of 90 leaves 120 and a score of 150
    // makes it 150.
    if (const std::shared_ptr<CompetitionBean>& competition = CompetitionManager::INSTANCE().currentCompetitionBean())
        competition->top_score = std::max(competition->top_score, score);
}

int PlaySceneOnline::OwnWorldScore(const char* dateType)
{
    const LeaderBoardCache::RankRow row =
        LeaderBoardCache::INSTANCE().getTargetMyRank(dateType, LeaderBoardContants::LocateType::GLOBAL);
    // A player without a row in this view is shown as 0, the same as a row whose score is 0.
    return row ? row->score : 0;
}

void PlaySceneOnline::Install()
{
    PlaySceneServices::Hooks hooks;
    // The scene asks this for its check-in popup and booster videos, which need a network but
    // no game server.
    hooks.isOnline = &engine::Network::IsReachable;
    hooks.autoLogin = &AutoLogin;
    hooks.preloadRankings = &PreloadRankings;
    hooks.startCompetition = &StartCompetition;
    hooks.hideCompetition = &HideCompetition;
    hooks.competitionView = &CompetitionAt;
    hooks.raiseCompetitionTopScore = &RaiseCompetitionTopScore;
    // The icon object may lack the handler component, in which case it is left as it is.
    hooks.updateCompetitionIcon = [](engine::SceneObject& icon, const std::string& country, bool isMe) {
        if (auto* runner = icon.GetComponent<CompetitionIconHandler>()) {
            runner->UpdateContent(country, isMe);
            runner->UpdateText(isMe);
        }
    };
    PlaySceneServices::Install(std::move(hooks));

    // The pause popup shows the player's own rows of the world rankings as last known.
    PausePopupServices::Hooks pause;
    // The lambdas look the row up each time they are called, so a ranking that reaches the cache
    // after Install is still seen.
    pause.todayScore = [] { return OwnWorldScore(LeaderBoardContants::DateType::TODAY); };
    pause.totalScore = [] { return OwnWorldScore(LeaderBoardContants::DateType::TOTAL); };
    PausePopupServices::Install(std::move(pause));
    LeaderBoardPopupLayout::Register();
    CompetitionPopupLayout::Register();
}

} // namespace Vantrel
