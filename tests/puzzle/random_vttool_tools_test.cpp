/*
 * Checks conversions between pixels, millimetres and world lengths, the screen values they rest
 * on, and helpers that create, flatten and merge images. The conversion tests share a camera and a
 * screen reset to known values, so the expected numbers can be worked out by hand. The image tests
 * work on in-memory pixels and need neither.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Pixel.h"
#include "engine/render/Screen.h"
#include "puzzle/VTTool.h"

using VTCommon::VTTool;

namespace {

class ToolConversions : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Screen::Reset(); // 640 x 960 at 160 dpi
        camera_ = engine::World::Create("Camera")->AddComponent<engine::Camera>();
        camera_->SetOrthographicSize(5.0f); // 10 world units over 960 pixels
    }
    // The camera belongs to the world, so camera_ must not be used after this reset.
    void TearDown() override { engine::World::Reset(); }

    engine::Camera* camera_ = nullptr;
};

engine::Rgba8 Straight(const engine::Image& image, int x, int y)
{
    return image.GetPixel(x, y);
}

} // namespace

TEST_F(ToolConversions, PixelsMillimetresAndWorldLengths)
{
    // The factor is the visible height over the pixel height: 96 * 10 / 960 is 1.
    EXPECT_FLOAT_EQ(VTTool::ConvertPixelToWorldLength(camera_, 96.0f), 1.0f);
    // 25.4 mm at 160 dpi is 160 pixels.
    EXPECT_FLOAT_EQ(VTTool::ConvertMillimeterToWorldLength(camera_, 25.4f), 160.0f * 10.0f / 960.0f);
    // The same inch the other way round: 160 pixels at 160 dpi make 25.4 mm.
    EXPECT_FLOAT_EQ(VTTool::ConvertPixelToMillimeter(camera_, 160.0f), 25.4f);

    // A camera drawing on the lower half of the screen sees its 10 units over 480 pixels.
    camera_->SetRect(engine::Rect(0, 0, 1, 0.5f));
    // Now 48 * 10 / 480 is 1, so the conversion has to use the height of the camera's own
    // rectangle and not that of the screen.
    EXPECT_FLOAT_EQ(VTTool::ConvertPixelToWorldLength(camera_, 48.0f), 1.0f);
}

TEST_F(ToolConversions, NoCameraGivesMinusOne)
{
    // Without a camera the result is -1, which no positive length converts to, so callers can test
    // for it before using the value.
    EXPECT_EQ(VTTool::ConvertPixelToWorldLength(nullptr, 10.0f), -1.0f);
    EXPECT_EQ(VTTool::ConvertMillimeterToWorldLength(nullptr, 10.0f), -1.0f);
    EXPECT_EQ(VTTool::ConvertPixelToMillimeter(nullptr, 10.0f), -1.0f);
}

TEST_F(ToolConversions, DensityComesFromTheScreen)
{
    // A device that reports no density is taken as 160 dpi.
    const struct {
        float reported, used;
    } cases[] = {{0.0f, 160.0f}, {96.0f, 96.0f}, {320.0f, 320.0f}};
    for (const auto& c : cases) {
        engine::Screen::SetDpi(c.reported);
        EXPECT_FLOAT_EQ(VTTool::GetScreenDPI(), c.used) << c.reported;
        // 25.4 mm is one inch, so it covers as many pixels as the density in use: at 320 dpi that
        // is 320 * 10 / 960, about 3.33 units.
        EXPECT_FLOAT_EQ(VTTool::ConvertMillimeterToWorldLength(camera_, 25.4f), c.used * 10.0f / 960.0f) << c.reported;
    }
}

TEST_F(ToolConversions, CanvasRateAndScreenSize)
{
    auto* canvas = engine::World::Create("Canvas")->AddComponent<engine::Canvas>();
    struct Case {
        int width, height;
        float rate;
    };
    // The rates follow the width alone, as width / 640. The landscape case proves it: 1920 / 640
    // is 3, while the height would give 1080 / 960.
    for (const Case c : {Case{640, 960, 1.0f}, Case{1280, 1920, 2.0f}, Case{1920, 1080, 3.0f}}) {
        engine::Screen::SetSize(c.width, c.height);
        EXPECT_FLOAT_EQ(VTTool::GetRateCanvasPixel(*canvas), c.rate) << c.width << "x" << c.height;
        EXPECT_EQ(VTTool::GetScreenPixelSize().x, static_cast<float>(c.width));
        EXPECT_EQ(VTTool::GetScreenPixelSize().y, static_cast<float>(c.height));
    }
}

TEST(ToolImages, DummyTextureAndOpaqueCopy)
{
    const engine::Image dummy = VTTool::CreateDummyTexture(3, 2, engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(dummy.width(), 3);
    EXPECT_EQ(dummy.height(), 2);
    EXPECT_EQ(Straight(dummy, 2, 1), (engine::Rgba8{255, 0, 0, 255}));

    engine::Image shot(2, 1);
    // Half-transparent green must come out as full green, not darkened, with a tolerance of 1 for
    // 8-bit rounding. The second pixel is never set and must turn opaque black.
    shot.At(0, 0) = engine::Pixel::FromStraight(0.0f, 1.0f, 0.0f, 0.5f);
    VTTool::ConvertToNonTransparent(shot);
    EXPECT_TRUE(Straight(shot, 0, 0).Near(engine::Rgba8{0, 255, 0, 255}, 1));
    EXPECT_EQ(Straight(shot, 1, 0), (engine::Rgba8{0, 0, 0, 255}));
}

TEST(ToolImages, MergeTilesTexturesLeftToRightTopRowFirst)
{
    const uint32_t red = engine::Pixel::Pack(255, 0, 0, 255);
    const uint32_t blue = engine::Pixel::Pack(0, 0, 255, 255);
    const uint32_t white = engine::Pixel::Pack(255, 255, 255, 255);
    const engine::Image solidRed(1, 1, red);
    // Top row blue, bottom row white: the vertical order must survive the scaling.
    engine::Image split(1, 2);
    split.At(0, 0) = blue;
    split.At(0, 1) = white;

    engine::Image target(2, 4, white);
    // One column and two rows split the 2 x 4 target into 2 x 2 cells, and each source is
    // stretched to fill its cell. The third texture has no cell left and is ignored.
    VTTool::MergeTexture2D(target, {&solidRed, &split, &solidRed}, 1, 2);
    for (int x = 0; x < 2; ++x) {
        EXPECT_EQ(target.At(x, 0), red);
        EXPECT_EQ(target.At(x, 1), red);
        EXPECT_EQ(target.At(x, 2), blue);
        EXPECT_EQ(target.At(x, 3), white);
    }

    // A third cell column of a 3-wide target is left over: it stays transparent.
    engine::Image wide(3, 1, white);
    // Two columns over three pixels make cells one pixel wide. The second cell has no texture, so
    // it too ends up transparent: the white the target started with is cleared and does not show
    // through.
    VTTool::MergeTexture2D(wide, {&solidRed}, 2, 1);
    EXPECT_EQ(wide.At(0, 0), red);
    EXPECT_EQ(wide.At(1, 0), 0u);
    EXPECT_EQ(wide.At(2, 0), 0u);

    // Counts of zero or less leave no cells to draw, yet the target is still cleared.
    for (const int count : {0, -1}) {
        engine::Image none(2, 2, white);
        VTTool::MergeTexture2D(none, {&solidRed}, count, count);
        EXPECT_EQ(none.At(1, 1), 0u) << count;
    }
}
