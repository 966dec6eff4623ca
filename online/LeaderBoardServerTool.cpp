/*
 * Turns the two leaderboard calls into HTTP requests run as routines on this component. Without a
 * login the callback is answered inside the call and nothing is sent. Otherwise the reply is first
 * put through its response module and then reported to the callback.
 */
#include "online/LeaderBoardServerTool.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/routine/Routines.h"
#include "online/AuthHeaders.h"
#include "online/GameServerConfig.h"
#include "online/GetRankingRespModule.h"
#include "online/PlayerInfoCache.h"
#include "online/ServerRequestTool.h"
#include "online/UploadScoreRespModule.h"

namespace Vantrel {
namespace {

// Reported as maxScore when there is no login or the upload failed; read it together with `ok`.
constexpr int kNoMaxScore = -1;

} // namespace

void LeaderBoardServerTool::GetRanking(std::string dateType, std::string locateType, RankingCallback callback)
{
    if (!PlayerInfoCache::INSTANCE().isLogin()) {
        if (callback)
            callback(dateType, locateType, false);
        return;
    }
    // The names cross over: locateType travels as rankingType and dateType as periodType. The
    // reply handler keeps its own copies of both strings, as it runs after this call has returned.
    engine::QueryPairs query = { { "rankingType", locateType }, { "periodType", dateType } };
    auto onReply = [dateType, locateType, callback](bool ok, const std::optional<std::string>&,
                       const std::optional<nlohmann::json>& result) {
        // Done before the callback and for failed replies too, so a callback that reads the cache
        // sees this reply's effect.
        GetRankingRespModule(dateType, locateType, result);
        if (callback)
            callback(dateType, locateType, ok);
    };
    engine::Routines::Start(this,
        ServerRequestTool::Instance().Get(GameServerConfig::Url(kRankingPath), std::move(query),
            AuthHeaders::WithJsonContent(), std::move(onReply)));
}

void LeaderBoardServerTool::UploadScore(bool originMaxScore, int score, UploadCallback callback)
{
    if (!PlayerInfoCache::INSTANCE().isLogin()) {
        if (callback)
            callback(false, kNoMaxScore);
        return;
    }
    // The ordered variant keeps insertion order, so score is written before timestamp.
    nlohmann::ordered_json body;
    body["score"] = score;
    body["timestamp"] = UploadTimestamp(originMaxScore);
    auto onReply = [callback](bool ok, const std::optional<std::string>&, const std::optional<nlohmann::json>& result) {
        if (callback)
            callback(ok, ok ? UploadScoreRespModule::FromResult(result).max_score : kNoMaxScore);
    };
    engine::Routines::Start(this,
        ServerRequestTool::Instance().Post(GameServerConfig::Url(kUploadScorePath), body.dump(),
            AuthHeaders::WithJsonContent(), std::move(onReply)));
}

std::int64_t LeaderBoardServerTool::UploadTimestamp(bool originMaxScore)
{
    const auto sinceEpoch = engine::Time::UtcNow().time_since_epoch();
    const std::int64_t seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch).count();
    if (!originMaxScore)
        return seconds;
    // Near 1.7 billion a float steps by 128, so 1700000050 less 1209600 is 1698790450 and comes
    // out as 1698790400.
    return static_cast<std::int64_t>(static_cast<float>(seconds - kResendAgeSeconds));
}

} // namespace Vantrel
