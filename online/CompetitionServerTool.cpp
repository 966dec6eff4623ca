/*
 * Sends the two competition requests to the game server as routines on this component: a GET that
 * finds a match and a POST that reports the result. StartPlay parses the reply and hands the
 * competition to CompetitionManager; ReportPlay takes its id and results from the caller and does
 * not consult the manager's competition.
 */
#include "online/CompetitionServerTool.h"

#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/routine/Routines.h"
#include "framework/LogAndroidGridge.h"
#include "online/AuthHeaders.h"
#include "online/CompetitionManager.h"
#include "online/GameServerConfig.h"
#include "online/LeaderBoardContants.h"
#include "online/PlayerInfoCache.h"
#include "online/ServerRequestTool.h"

namespace Vantrel {

void CompetitionServerTool::StartPlay(Callback callback)
{
    if (!PlayerInfoCache::INSTANCE().isLogin()) {
        if (callback)
            callback(false);
        return;
    }
    // Comes after the login check, so a logged-out call leaves the manager untouched.
    CompetitionManager::INSTANCE().ClearErrorCompetition();
    auto onReply = [callback](bool ok, const std::optional<std::string>&, const std::optional<nlohmann::json>& result) {
        bool started = false;
        if (ok && result) {
            // The parser takes text, so the JSON is written back to a string first. If it yields
            // nothing, started stays false and the callback reports that.
            if (auto competition = CompetitionManager::ParseCompetition(result->dump())) {
                CompetitionManager::INSTANCE().StartCompetition(std::move(*competition));
                started = true;
            }
        } else if (ok) {
            // Reached when the request succeeded but carried no result; a failed request goes
            // straight to the callback with false.
            LogAndroidGridge::d(true, LeaderBoardContants::TAG, "StartPlay - the match reply has no competition");
        }
        if (callback)
            callback(started);
    };
    engine::Routines::Start(this,
        ServerRequestTool::Instance().Get(GameServerConfig::Url(kMatchPath), std::nullopt,
            AuthHeaders::WithJsonContent(), std::move(onReply)));
}

void CompetitionServerTool::ReportPlay(std::int64_t competitionId, int score, int ranking, int playTime)
{
    if (!PlayerInfoCache::INSTANCE().isLogin())
        return;
    // The ordered type keeps the fields in the order they are added here.
    nlohmann::ordered_json body;
    body["score"] = score;
    body["timestamp"] = ReportTimestamp();
    body["ranking"] = ranking;
    body["competition_id"] = competitionId;
    body["play_time"] = playTime;
    auto ignoreReply = [](bool, const std::optional<std::string>&, const std::optional<nlohmann::json>&) {};
    engine::Routines::Start(this,
        ServerRequestTool::Instance().Post(GameServerConfig::Url(kReportPath), body.dump(),
            AuthHeaders::WithJsonContent(), std::move(ignoreReply)));
}

std::int64_t CompetitionServerTool::ReportTimestamp()
{
    const std::chrono::duration<double> sinceEpoch = engine::Time::LocalNow().time_since_epoch();
    // Halves round up for times after 1970: 1000.4 gives 1000 and 1000.5 gives 1001.
    return std::llround(sinceEpoch.count());
}

} // namespace Vantrel
