/*
 * Hands the gameplay a set of small functions, so that popup and score code can start server work
 * without knowing the online classes. Those that reach the server look up their tool on the host
 * given at call time; the others work on the shared competition manager and leaderboard cache. Two
 * further functions run the other way and give online code a place to store today's best and a
 * source for the running game's score.
 */
#include "online/ResultPopupOnline.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "gameplay/ResultPopupServices.h"
#include "gameplay/ScoreUtil.h"
#include "gameplay/Tavlor.h"
#include "online/AccountServerTool.h"
#include "online/CompetitionManager.h"
#include "online/CompetitionServerTool.h"
#include "online/GameplayHooks.h"
#include "online/LeaderBoardCache.h"
#include "online/LeaderBoardContants.h"
#include "online/LeaderBoardServerTool.h"
#include "online/OnlineTools.h"

namespace Vantrel {

void ResultPopupOnline::InstallGameplayValues()
{
    GameplayHooks::SetTodayBestScoreSink([](int score) { ScoreUtil::INSTANCE().UpdateTodayBestScore(score); });
    // No controller between games of different scenes: the entry then has no score yet.
    GameplayHooks::SetCurrentScoreSource([] {
        // Looked up on each call instead of captured, because the live controller changes with the
        // scene.
        const Tavlor* game = Tavlor::Live();
        return game ? game->CurrentScore() : 0;
    });
}

void ResultPopupOnline::Install()
{
    // The score sink and source go in first, then the popup's own hooks.
    InstallGameplayValues();

    ResultPopupServices::Hooks hooks;
    hooks.isOnline = &OnlineTools::IsOnline;
    hooks.autoLogin = [](engine::SceneObject& host, ResultPopupServices::Done done) {
        OnlineTools::On<AccountServerTool>(host).autoLogin(std::move(done));
    };
    hooks.uploadScore = [](engine::SceneObject& host, bool originMaxScore, int score,
                            ResultPopupServices::UploadDone done) {
        OnlineTools::On<LeaderBoardServerTool>(host).UploadScore(originMaxScore, score, std::move(done));
    };
    hooks.refreshTodayRanking = [](engine::SceneObject& host) {
        OnlineTools::On<LeaderBoardServerTool>(host).GetRanking(
            LeaderBoardContants::DateType::TODAY, LeaderBoardContants::LocateType::GLOBAL, {});
    };
    hooks.reportCompetition = [](engine::SceneObject& host, std::int64_t competitionId, int score, int ranking,
                                  int playTime) {
        OnlineTools::On<CompetitionServerTool>(host).ReportPlay(competitionId, score, ranking, playTime);
    };
    hooks.endCompetition = [](int score) -> std::optional<ResultPopupServices::FinishedCompetition> {
        // Ending happens here, on the local manager; telling the server is the separate
        // reportCompetition hook.
        const std::shared_ptr<CompetitionBean> competition = CompetitionManager::INSTANCE().EndCompetition(score);
        // The emptiness test also protects front() below. A competition without entries therefore
        // looks to the popup like no competition at all.
        if (!competition || competition->list.empty())
            return std::nullopt;
        return ResultPopupServices::FinishedCompetition {
            competition->competition_id, competition->top_score, competition->list.front().play_time };
    };
    // Overwrites without comparing, so the caller must already know that this score is the new
    // best.
    hooks.setAllTimeOwnScore = [](int score) {
        LeaderBoardCache::INSTANCE()
            .getTargetMyRank(LeaderBoardContants::DateType::TOTAL, LeaderBoardContants::LocateType::GLOBAL)
            ->score
            = score;
    };
    hooks.raiseTodayOwnScore = [](int score) {
        const LeaderBoardCache::RankRow row = LeaderBoardCache::INSTANCE().getTargetMyRank(
            LeaderBoardContants::DateType::TODAY, LeaderBoardContants::LocateType::GLOBAL);
        // Only ever raises the row: 900 with a new score of 1200 becomes 1200, while 1200 with a
        // new 900 stays. No row means nothing to do.
        if (row && row->score < score)
            row->score = score;
    };
    ResultPopupServices::Install(std::move(hooks));
}

} // namespace Vantrel
