// A face set to one size and outline after others draws the same text as a face opened at
// that size and outline.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Fonts.h"
#include "engine/render/TextImage.h"

namespace engine {
namespace {

TextImage::Look LookOf(int pixelSize, bool bold, int outline) {
    TextImage::Look look;
    look.pixelSize = pixelSize;
    look.bold = bold;
    look.outline = outline;
    look.outlineColour = 0xff102030u;
    return look;
}

TEST(FontsTest, AFaceReusedAtAnotherSizeAndOutlineDrawsAsAFreshOne) {
    struct Case {
        int pixelSize;
        bool bold;
        int outline;
    };
    // More sizes of each kind (plain or outlined) than faces are kept of it.
    const std::vector<Case> cases = {{20, false, 0}, {33, true, 2}, {13, true, 1}, {20, false, 3}, {47, false, 0},
                                     {9, false, 0},  {28, false, 0}, {18, true, 2}, {25, true, 3}, {40, true, 1},
                                     {61, false, 0}};
    const std::string text = "Quest 12: Wg|y\nsecond line";
    std::vector<Image> fresh;
    for (const Case& c : cases) {
        Fonts::Shutdown();
        fresh.push_back(TextImage::Render(text, LookOf(c.pixelSize, c.bold, c.outline)));
        ASSERT_FALSE(fresh.back().empty());
    }
    Fonts::Shutdown();
    // Every case after every other, each drawn by a face last set for another.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[(i * 3 + static_cast<std::size_t>(pass)) % cases.size()];
            const std::size_t at = static_cast<std::size_t>(&c - cases.data());
            const Image again = TextImage::Render(text, LookOf(c.pixelSize, c.bold, c.outline));
            EXPECT_EQ(again.pixels(), fresh[at].pixels()) << c.pixelSize << " px, outline " << c.outline;
        }
    }
}

}  // namespace
}  // namespace engine
