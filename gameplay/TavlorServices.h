// TavlorServices is what the game controller needs of subsystems that sit above it or are not
// built yet: rewarded videos and ad preloads, analytics and attribution, quests and timed
// reward shapes, the leaderboard, the floating reward box, the booster bar and vibration
// (which the device itself answers unless a hook replaces it).
// The leaderboard hook is filled by the online subsystem; without it a report goes nowhere.
// Each call goes through a replaceable function; until a subsystem installs its own, the
// default does nothing (and says so once in the log) and the video question answers that no
// video is ready. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Vantrel {

class TavlorServices {
public:
    struct Hooks {
        // Ads: online and a rewarded video ready; show one. Its outcome is decided once, on the
        // main thread: onEarned when the reward counts, then onClosed; a reward reported after
        // the close has been handled is dropped. earnedEvent (may be empty) goes to the native
        // statistics channel as the reward arrives.
        std::function<bool()> isOnline;
        std::function<bool()> canShowRewardAd;
        std::function<void(std::function<void()> onEarned, std::function<void()> onClosed, const std::string& earnedEvent)>
            showRewardAd;
        std::function<void()> preloadAds;
        std::function<void()> loadBannerAd;
        // Analytics and attribution.
        std::function<void(const std::string& name)> statsEvent;
        std::function<void(const std::string& name, const std::string& a, const std::string& b)> logEvent;
        std::function<void(const std::string& stage)> startStage;
        // "d3_returned" asks for the three-day return check; any other name is an event sent
        // with its one value. Without a hook nothing is sent.
        std::function<void(const std::string& name, const std::string& key, const std::string& value)> attribution;
        // Quests: switch off timed reward shapes watched three hours ago or earlier.
        std::function<void()> expireTimedRewards;
        // The games service's leaderboard: a new best score under the game's own board id.
        std::function<void(const std::string& leaderboardId, std::int64_t score)> reportLeaderboard;
        // Floating reward box after three or more lines; booster bar bounce.
        std::function<void(int lines)> showFloatingReward;
        std::function<void()> resetBoosterBounce;
        std::function<bool(int emptyCells)> tryBoosterBounce;
        // Device vibration after three or more lines; by default the device's own vibration.
        std::function<void()> vibrate;
    };

    // Installs the hooks that are set; the others keep their defaults.
    static void Install(Hooks hooks);
    // Back to the defaults (tests).
    static void Reset();

    static bool IsOnline();
    static bool CanShowRewardAd();
    static void ShowRewardAd(std::function<void()> onEarned, std::function<void()> onClosed,
                             const std::string& earnedEvent = {});
    static void PreloadAds();
    static void LoadBannerAd();
    static void StatsEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::string& a, const std::string& b);
    static void StartStage(const std::string& stage);
    static void Attribution(const std::string& name, const std::string& key, const std::string& value);
    static void ExpireTimedRewards();
    static void ReportLeaderboard(const std::string& leaderboardId, std::int64_t score);
    static void ShowFloatingReward(int lines);
    static void ResetBoosterBounce();
    static bool TryBoosterBounce(int emptyCells);
    static void Vibrate();
};

} // namespace Vantrel
