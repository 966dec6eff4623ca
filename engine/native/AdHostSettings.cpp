/*
 * Turns text and number settings into a checked AdHostSettings. Load starts from the struct's own
 * member defaults and hands each one to its reader as the fallback, so the defaults stay defined
 * in one place, the header.
 */
#include "engine/native/AdHostSettings.h"

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace engine {
namespace {

// Names match exactly, case included. Keep the array size equal to the number of entries: a spare
// slot would pair an empty name with Earned.
constexpr std::array<std::pair<std::string_view, AdHostOutcome>, 4> kOutcomeNames = { {
    { "earned", AdHostOutcome::Earned },
    { "skipped", AdHostOutcome::Skipped },
    { "neverReady", AdHostOutcome::NeverReady },
    { "neverCallsBack", AdHostOutcome::NeverCallsBack },
} };

double ReadSeconds(const char* key, double fallback)
{
    const double value = Settings::GetDouble(key, fallback);
    // The finite test is needed because NaN compares false with everything, so it would pass both
    // the negative check and the cap below.
    if (!std::isfinite(value) || value < 0.0) {
        Log::Warning(std::string("AdHostSettings: ") + key + " must be 0 or more seconds; using the default");
        return fallback;
    }
    // Too long is capped without a warning: 900 becomes 600.
    return std::min(value, AdHostSettings::MAX_SECONDS);
}

} // namespace

std::optional<AdHostOutcome> AdHostSettings::ParseOutcome(std::string_view text)
{
    for (const auto& [name, outcome] : kOutcomeNames) {
        if (name == text)
            return outcome;
    }
    return std::nullopt;
}

AdHostSettings AdHostSettings::Load()
{
    AdHostSettings settings;
    settings.available = Settings::GetBool(AVAILABLE_SETTING, settings.available);
    settings.loadSeconds = ReadSeconds(LOAD_SECONDS_SETTING, settings.loadSeconds);
    settings.rewardedSeconds = ReadSeconds(REWARDED_SECONDS_SETTING, settings.rewardedSeconds);
    settings.interstitialSeconds = ReadSeconds(INTERSTITIAL_SECONDS_SETTING, settings.interstitialSeconds);
    // Asking Has first keeps an absent setting silent; only a present but unknown word is warned
    // about.
    if (Settings::Has(OUTCOME_SETTING)) {
        const auto outcome = ParseOutcome(Settings::GetString(OUTCOME_SETTING));
        if (outcome)
            settings.outcome = *outcome;
        else
            Log::Warning(std::string("AdHostSettings: unknown ") + OUTCOME_SETTING + "; using \"earned\"");
    }
    return settings;
}

} // namespace engine
