// Reports scores and achievement progress to the games service, with an offline re-send
// queue in the preference store: a report made while signed out, or refused, is kept under
// "sync_lb_" or "sync_ac_" followed by the games-service key it was made for (one entry per
// key, the newest value) until a later report of that key succeeds. The re-send passes walk
// the social platform's tables, map each id to its games-service key and re-send the entry
// kept under that same key. Scores are kept as 64-bit integers (as text), so no score loses
// digits. The social platform is reached through Context. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Vantrel {

class SocialInfoReporter {
public:
    static constexpr const char* kScoreQueuePrefix = "sync_lb_";
    static constexpr const char* kProgressQueuePrefix = "sync_ac_";

    using Callback = std::function<void(bool ok)>;

    static void ReportScore(std::int64_t score, const std::string& key, Callback callback);
    static void ReportProgress(float progress, const std::string& id, Callback callback);
    static void SyncLeaderBoard();
    static void SyncAchievements();
    // A best score straight to the games service under the key of the game's own board id:
    // not queued, not retried.
    static void ReportDirect(const std::string& leaderboardId, std::int64_t score);
};

} // namespace Vantrel
