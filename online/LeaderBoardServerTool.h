// The scene component that uploads the player's score and queries one leaderboard view at a
// time; every reply fills LeaderBoardCache, whoever asked. Both need a login and answer
// false at once without one. Requests run on this component and end without a callback when
// its object goes away. Held by the play scene, the result popup and the leaderboard panel;
// main thread. Callbacks are optional.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace Vantrel {

class LeaderBoardServerTool : public engine::Component {
public:
    using RankingCallback = std::function<void(const std::string& dateType, const std::string& locateType, bool ok)>;
    using UploadCallback = std::function<void(bool ok, int maxScore)>;

    static constexpr const char* kRankingPath = "/game-app/kestavo/ranking";
    static constexpr const char* kUploadScorePath = "/game-app/kestavo/upload-score";
    // A re-sent stored best is dated this far back.
    static constexpr std::int64_t kResendAgeSeconds = 14 * 24 * 60 * 60;

    void GetRanking(std::string dateType, std::string locateType, RankingCallback callback);
    // `originMaxScore`: the caller re-sends the stored best rather than a new score.
    void UploadScore(bool originMaxScore, int score, UploadCallback callback);

    // The upload's timestamp: whole UTC seconds since 1970; for a re-sent best 14 days
    // earlier and rounded through a single-precision float, as the server has always seen it.
    static std::int64_t UploadTimestamp(bool originMaxScore);
};

} // namespace Vantrel
