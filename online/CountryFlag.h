// The sprite of a country's flag ("Image/countryflag/" and the code). Country codes come
// from the server, so one becomes part of a sprite path only when it is two or three ASCII
// letters. Read by the leaderboard and competition screens.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Vantrel {

class CountryFlag {
public:
    static constexpr std::string_view kSpriteFolder = "Image/countryflag/";

    static bool IsCountryCode(std::string_view code);
    // None for a code that is not a country code.
    static std::optional<std::string> SpritePath(std::string_view code);
};

} // namespace Vantrel
