// A face set to one size and outline after others draws the same text as a face opened at
// that size and outline, and a face read from the font file in memory draws what one that
// reads the file does.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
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

// The pixels of text drawn by font, row by row.
std::vector<uint32_t> Drawn(TTF_Font* font, const char* text) {
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
    std::vector<uint32_t> pixels;
    if (!surface) return pixels;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        pixels.insert(pixels.end(), row, row + surface->w);
    }
    pixels.push_back(static_cast<uint32_t>(surface->w));
    SDL_FreeSurface(surface);
    return pixels;
}

TEST(FontsTest, AFaceReadFromMemoryDrawsAsOneReadingTheFile) {
    const char* text = "Best 12,480 · Wg|y";
    for (const auto& [pixelSize, bold] : std::vector<std::pair<int, bool>>{{14, false}, {35, true}, {52, false}}) {
        Fonts::Shutdown();
        TTF_Font* mapped = Fonts::Get(pixelSize, bold);
        ASSERT_NE(mapped, nullptr);
        const std::string path = std::string("/usr/share/fonts/truetype/dejavu/") +
                                 (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
        TTF_Font* file = TTF_OpenFont(path.c_str(), pixelSize);
        ASSERT_NE(file, nullptr);
        TTF_SetFontHinting(file, TTF_HINTING_LIGHT);
        EXPECT_EQ(Drawn(mapped, text), Drawn(file, text)) << pixelSize << " px";
        TTF_CloseFont(file);
    }
    // A folder without the files gives no face, with an error, and the next good one works.
    Fonts::SetDirectory("/nonexistent/fonts");
    EXPECT_EQ(Fonts::Get(20, false), nullptr);
    Fonts::SetDirectory("/usr/share/fonts/truetype/dejavu");
    EXPECT_NE(Fonts::Get(20, false), nullptr);
}

}  // namespace
}  // namespace engine
