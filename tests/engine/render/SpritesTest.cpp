/*
 * Checks the sprite registry from lookup to replacement: generated art found by name, a
 * placeholder for unknown names, makers that run on first use, and a queue that makes sprites
 * ahead of need. The registry is static, so the fixture resets it around each test. Tests that
 * count warnings open a LogCapture before the lookups they count. The queue test drives painting
 * through FrameLoop::Step, and its makers record their names so that both the order and the number
 * of runs can be read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/render/SpritePainter.h"
#include "engine/render/Sprites.h"
#include "tests/engine/core/LogCapture.h"

namespace engine::testing {
namespace {

// Some tests register makers that hold references to the test's own locals, so no registration may
// be used once its test is over.
class SpritesTest : public ::testing::Test {
protected:
    SpritesTest() { Sprites::Reset(); }
    ~SpritesTest() override { Sprites::Reset(); }
};

TEST_F(SpritesTest, TheGameNamesHaveGeneratedArt) {
    const char* const names[] = {
        "block_blue", "block_green", "block_mint", "block_orange", "block_pink", "block_red", "block_violet",
        "block_gold", "block_star", "block_star_gold", "gray", "shadow", "hint", "star", "gainedStar",
        "txt_good", "txt_cool", "txt_nice", "txt_great", "txt_welldone", "txt_awesome", "txt_amazing", "txt_perfect",
        "text_try", "text_x5", "quest_list_block_bg_01", "quest_list_block_bg_02", "panel", "button_green",
        "icon_train", "icon_barrel", "icon_color", "icon_refresh", "Image/leaderboard/lb_rank_1",
        "Image/leaderboard/lb_loading_4", "Image/leaderboard/lb_date_on", "Image/leaderboard/lb_date_off",
        "Image/leaderboard/lb_local_btn_on",
    };
    LogCapture log;
    for (const char* name : names) {
        EXPECT_TRUE(Sprites::Exists(name)) << name;
        const auto sprite = Sprites::Get(name);
        // Stops the test on a null sprite, since the lines below dereference it.
        ASSERT_TRUE(sprite) << name;
        EXPECT_FALSE(Sprites::IsPlaceholder(sprite)) << name;
        EXPECT_GT(sprite->rect().w, 0) << name;
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(SpritesTest, BlocksAreOpaqueInTheMiddleInTheirTableColour) {
    const auto sprite = Sprites::Get("block_red");
    // Multiplying before dividing keeps the integer result exact: a 100 by 100 sprite would be
    // read at (50, 75).
    const Rgba8 centre = sprite->image().GetPixel(sprite->rect().w / 2, sprite->rect().h * 3 / 4);
    EXPECT_EQ(centre.a, 255);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 60);
    EXPECT_EQ(sprite->image().GetPixel(0, 0).a, 0) << "rounded corner";
}

TEST_F(SpritesTest, UnknownNameGivesThePlaceholderAndOneWarning) {
    LogCapture log;
    const auto first = Sprites::Get("no_such_sprite");
    const auto second = Sprites::Get("no_such_sprite");
    Sprites::Get("another_missing");
    EXPECT_TRUE(Sprites::IsPlaceholder(first));
    EXPECT_EQ(first, second);
    EXPECT_FALSE(Sprites::Exists("no_such_sprite"));
    // The repeated name warns once and the other name once, which makes two.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no_such_sprite"));
    const Rgba8 corner = first->image().GetPixel(0, 0);
    EXPECT_EQ(corner, (Rgba8{255, 0, 255, 255})) << "magenta checker";
}

TEST_F(SpritesTest, RegisterMakesLazilyAndReplacing) {
    int made = 0;
    Sprites::Register("game_sprite", [&made] {
        ++made;
        SpritePainter painter(8, 4);
        painter.Clear(Color::White());
        // At 8 pixels a unit, the 8 by 4 image measures 1.0 by 0.5 units, as checked below.
        return Sprite::FromImage(painter.Take(), 8);
    });
    EXPECT_EQ(made, 0);
    // Read after Register, so the rise checked later cannot come from that first registration.
    const uint64_t generation = Sprites::Generation();
    const auto sprite = Sprites::Get("game_sprite");
    Sprites::Get("game_sprite");
    EXPECT_EQ(made, 1);
    EXPECT_FLOAT_EQ(sprite->size().x, 1.0f);
    EXPECT_FLOAT_EQ(sprite->size().y, 0.5f);
    Sprites::RegisterImage("game_sprite", Image(2, 2, 0xffffffffu));
    EXPECT_GT(Sprites::Generation(), generation);
    // The first sprite is still held here, so its id can be compared with its replacement's.
    EXPECT_NE(Sprites::Get("game_sprite")->id(), sprite->id());
    EXPECT_EQ(Sprites::Get("game_sprite")->rect().w, 2);
}

TEST_F(SpritesTest, UnknownNameRegisteredLaterStopsBeingAPlaceholder) {
    LogCapture log;
    EXPECT_TRUE(Sprites::IsPlaceholder(Sprites::Get("late")));
    Sprites::RegisterImage("late", Image(2, 2, 0xffffffffu));
    EXPECT_FALSE(Sprites::IsPlaceholder(Sprites::Get("late")));
}

// Sprites queued to be painted ahead come one a frame, in order; a name made already, or
// never registered, costs no frame and no warning.
TEST_F(SpritesTest, PaintAheadPaintsOneQueuedSpriteAFrame) {
    std::vector<std::string> made;
    const auto tile = [&made](const std::string& name) {
        // The name is captured by value because the parameter is gone when the maker runs; the
        // list is captured by reference so that all makers append to one record.
        return [&made, name] {
            made.push_back(name);
            return Sprite::FromImage(Image(2, 2, 0xffffffffu), 2);
        };
    };
    Sprites::Register("first", tile("first"));
    Sprites::Register("second", tile("second"));
    Sprites::Register("shown", tile("shown"));
    Sprites::Get("shown");
    LogCapture log;
    // Frame one passes over "shown", already made, and paints "first". Frame two passes over
    // "unknown" and paints "second". Frame three finds only the repeated "first" and paints
    // nothing.
    for (const char* name : {"shown", "first", "unknown", "second", "first"}) Sprites::PaintAhead(name);
    const std::vector<std::vector<std::string>> expectedAfterFrame = {
        {"shown", "first"}, {"shown", "first", "second"}, {"shown", "first", "second"}};
    for (const auto& expected : expectedAfterFrame) {
        FrameLoop::Step();
        EXPECT_EQ(made, expected);
    }
    // False means that the queue has nothing left to paint.
    EXPECT_FALSE(Sprites::PaintNextAhead());
    Sprites::Get("first");
    EXPECT_EQ(made.size(), 3u) << "a sprite painted ahead is the one shown later";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace engine::testing
