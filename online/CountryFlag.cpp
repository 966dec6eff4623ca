/*
 * Checks a country code and turns an accepted one into the path of its flag sprite.
 */
#include "online/CountryFlag.h"

#include <algorithm>

namespace Vantrel {
namespace {

constexpr std::size_t kShortestCode = 2;
constexpr std::size_t kLongestCode = 3;

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

} // namespace

bool CountryFlag::IsCountryCode(std::string_view code)
{
    // "US" and "usa" pass; an empty code, "U1" and "ABCD" do not.
    return code.size() >= kShortestCode && code.size() <= kLongestCode
        && std::all_of(code.begin(), code.end(), IsAsciiLetter);
}

std::optional<std::string> CountryFlag::SpritePath(std::string_view code)
{
    if (!IsCountryCode(code))
        return std::nullopt;
    // The letters' case is kept: "US" gives "Image/countryflag/US".
    return std::string(kSpriteFolder) + std::string(code);
}

} // namespace Vantrel
