// The kinds of ad the framework's scheduler knows, and the mode bits of its Run (Banner 1,
// Interstitial 16, Video 256; 273 is all three). Shared by the configuration, the placements
// and the manager.
#pragma once

#include <span>
#include <string_view>

#include "puzzle/JsonEnumName.h"

namespace Vantrel::Promotion {

enum class AdType : int { NONE = 0, INTERSTITIAL = 1, BANNER = 2, VIDEO = 3 };

inline constexpr puzzle::JsonEnumName<AdType> kAdTypeNames[] = {
    {AdType::NONE, "NONE"}, {AdType::INTERSTITIAL, "INTERSTITIAL"}, {AdType::BANNER, "BANNER"}, {AdType::VIDEO, "VIDEO"}};
constexpr std::span<const puzzle::JsonEnumName<AdType>> JsonEnumNames(AdType) { return kAdTypeNames; }

struct AdManagerMode {
    static constexpr int Banner = 1;
    static constexpr int Interstitial = 16;
    static constexpr int Video = 256;
    static constexpr int All = Banner | Interstitial | Video;
};

}  // namespace Vantrel::Promotion
