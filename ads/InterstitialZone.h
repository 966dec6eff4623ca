// One entry of the ad configuration's zone list: a named moment of the app (a screen's name or
// an event such as "resume"), whether it is asked on entering or on leaving, and the least
// time in seconds between the close of the last full-screen ad and a new interstitial there.
// Read from the "InterstitialZone" resource or its stored copy by Configuration.
#pragma once

#include <span>
#include <string>

#include "puzzle/JsonEnumName.h"
#include "puzzle/JsonFields.h"

namespace Vantrel::Promotion {

class InterstitialZone {
public:
    enum class WHEN : int { NONE = 0, IN = 1, OUT = 2 };

    std::string Name;
    WHEN When = WHEN::NONE;
    int Interval = 0;

    std::string ToString() const;
    bool IsStatusMatch(const std::string& name, WHEN when) const { return Name == name && When == when; }

    static const puzzle::JsonFields<InterstitialZone>& Fields();
};

inline constexpr puzzle::JsonEnumName<InterstitialZone::WHEN> kWhenNames[] = {
    {InterstitialZone::WHEN::NONE, "NONE"}, {InterstitialZone::WHEN::IN, "IN"}, {InterstitialZone::WHEN::OUT, "OUT"}};
constexpr std::span<const puzzle::JsonEnumName<InterstitialZone::WHEN>> JsonEnumNames(InterstitialZone::WHEN)
{
    return kWhenNames;
}

}  // namespace Vantrel::Promotion
