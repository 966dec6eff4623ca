/*
 * Checks which country codes are turned into a sprite path and which give no path at all.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "online/CountryFlag.h"

namespace Vantrel {
namespace {

TEST(CountryFlagTest, OnlyTwoOrThreeAsciiLettersBecomeASpritePath)
{
    struct Case {
        std::string code;
        std::optional<std::string> path;
    };
    // Case is kept, so "us" stays lower case. The last two rows are three bytes long like "GBR"
    // but contain a zero byte or non-ASCII bytes, so checking the length alone would let them
    // through.
    const Case cases[] = {
        { "KR", "Image/countryflag/KR" },
        { "us", "Image/countryflag/us" },
        { "GBR", "Image/countryflag/GBR" },
        { "", std::nullopt },
        { "K", std::nullopt },
        { "KORE", std::nullopt },
        { "../", std::nullopt },
        { "K/", std::nullopt },
        { "K1", std::nullopt },
        { "K R", std::nullopt },
        { std::string("K\0R", 3), std::nullopt },
        { "\xC3\x9C" "S", std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(CountryFlag::SpritePath(c.code), c.path);
    }
}

} // namespace
} // namespace Vantrel
