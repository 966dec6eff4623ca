/*
 * Checks that a GUI texture made by VTTool gets the right scale and place, then renders one frame
 * and reads pixels on both sides of its edges.
 */
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "engine/render/GUITexture.h"
#include "engine/render/Image.h"
#include "engine/render/Pixel.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "puzzle/VTTool.h"

#include <gtest/gtest.h>

namespace {

using engine::Rgba8;

TEST(VTToolGuiTextureTest, ShowsTheTextureAtTheBottomLeftAtItsAspect)
{
    engine::Window::Open({.width = engine::Screen::kDesignWidth, .height = engine::Screen::kDesignHeight, .headless = true});
    {
        // The inner block destroys the runtime before the window is closed below.
        engine::HeadlessRuntime runtime;
        const engine::Image texture(2, 1, engine::Pixel::FromStraight(1, 0, 0, 1));
        engine::GUITexture* gui = VTCommon::VTTool::MakeGUITexture(texture, 0.25f);
        ASSERT_NE(gui, nullptr);
        EXPECT_EQ(gui->sceneObject()->name(), "GUITexture");
        // 960 / 640 x 2 / 1 x 0.25 wide, 0.25 high.
        EXPECT_TRUE(engine::Vec3::Approximately(gui->transform().localScale(), {0.75f, 0.25f, 1}));
        // The position is the centre, half the size on each axis, which puts the lower left corner
        // at 0.
        EXPECT_TRUE(engine::Vec3::Approximately(gui->transform().position(), {0.375f, 0.125f, 0.5f}));
        runtime.StepFrames(1);
        const engine::Image& frame = engine::Window::frame();
        // Flips y, so that the checks count rows from the bottom.
        const auto at = [&](int x, int y) { return frame.GetPixel(x, frame.height() - 1 - y); };
        EXPECT_EQ(at(10, 10), (Rgba8{255, 0, 0, 255}));
        // The picture covers 0.75 × 640 = 480 by 0.25 × 960 = 240 pixels.
        EXPECT_EQ(at(470, 230), (Rgba8{255, 0, 0, 255}));
        EXPECT_NE(at(10, 250), (Rgba8{255, 0, 0, 255}));
        EXPECT_NE(at(490, 10), (Rgba8{255, 0, 0, 255}));
    }
    engine::Window::Close();
    engine::Screen::Reset();
}

} // namespace
