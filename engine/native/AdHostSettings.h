// How the desktop ad host behaves, read from the settings section "adHost": whether the host
// exists at all, how long an ad takes to load, how long a rewarded video and an interstitial
// play, and how a rewarded video ends (earned, skipped, never ready, never calls back). This
// lets a test or a curious player walk every branch of the game's ad flows on a desktop.
// DesktopNative reads it once at install; tests build one directly.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class AdHostOutcome {
    Earned,         // the video plays to its end and the reward is earned
    Skipped,        // the video closes without a reward
    NeverReady,     // no ad ever finishes loading
    NeverCallsBack, // the host takes the request and is never heard of again
};

struct AdHostSettings {
    static constexpr const char* AVAILABLE_SETTING = "adHost.available";
    static constexpr const char* LOAD_SECONDS_SETTING = "adHost.loadSeconds";
    static constexpr const char* REWARDED_SECONDS_SETTING = "adHost.rewardedSeconds";
    static constexpr const char* INTERSTITIAL_SECONDS_SETTING = "adHost.interstitialSeconds";
    static constexpr const char* OUTCOME_SETTING = "adHost.outcome";
    // Durations beyond this are taken as this: a stand-in ad never needs to last longer.
    static constexpr double MAX_SECONDS = 600.0;

    bool available = true;
    double loadSeconds = 2.0;
    double rewardedSeconds = 5.0;
    double interstitialSeconds = 3.0;
    AdHostOutcome outcome = AdHostOutcome::Earned;

    // The settings file's values; a missing or unusable value keeps its default (with a warning).
    static AdHostSettings Load();
    // "earned", "skipped", "neverReady" or "neverCallsBack".
    static std::optional<AdHostOutcome> ParseOutcome(std::string_view text);
};

} // namespace engine
