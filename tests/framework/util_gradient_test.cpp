/*
 * Checks that the gradient colours a mesh by vertex height, first on meshes built by hand and then
 * in drawn pixels. The first test calls ModifyMesh directly and reads the colours back. The second
 * steps one frame and reads the headless window, which is opened before the runtime starts and
 * closed after the runtime is gone.
 */
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/Mesh.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/render/UIImage.h"
#include "engine/render/Window.h"
#include "framework/Gradient.h"

#include <gtest/gtest.h>

namespace {

using engine::Rgba8;

TEST(GradientTest, ColoursFollowTheHeight)
{
    engine::HeadlessRuntime runtime;
    auto* gradient = engine::World::Create("g")->AddComponent<VTCommon::Gradient>();
    gradient->bottomColor = {255, 0, 0, 255};
    gradient->topColor = {0, 0, 255, 255};
    engine::Mesh mesh;
    // The heights run from -1 to 3, so the last vertex at 1 lies (1 + 1) / 4 = 0.5 of the way up
    // and gets half of each colour.
    mesh.SetVertices({{0, -1, 0}, {1, -1, 0}, {0, 3, 0}, {1, 1, 0}});
    gradient->ModifyMesh(mesh);
    ASSERT_EQ(mesh.colors().size(), 4u);
    EXPECT_EQ(mesh.colors()[0], engine::Color(1, 0, 0, 1));
    EXPECT_EQ(mesh.colors()[2], engine::Color(0, 0, 1, 1));
    EXPECT_EQ(mesh.colors()[3], engine::Color(0.5f, 0, 0.5f, 1));

    engine::Mesh flat;
    flat.SetVertices({{0, 2, 0}, {1, 2, 0}});
    gradient->ModifyMesh(flat);
    EXPECT_EQ(flat.colors()[1], engine::Color(1, 0, 0, 1)) << "no height: the bottom colour, no division";

    gradient->SetEnabled(false);
    engine::Mesh untouched;
    untouched.SetVertices({{0, 0, 0}});
    gradient->ModifyMesh(untouched);
    EXPECT_TRUE(untouched.colors().empty());
}

TEST(GradientTest, AnImageIsDrawnInTheGradient)
{
    engine::Window::Open({.width = engine::Screen::kDesignWidth, .height = engine::Screen::kDesignHeight, .headless = true});
    {
        engine::HeadlessRuntime runtime;
        engine::SceneObject* root = engine::World::Create("canvas");
        root->AddComponent<engine::Canvas>();
        engine::SceneObject* object = engine::World::Create("image", root);
        auto* rect = object->AddComponent<engine::RectTransform>();
        // Anchors and pivot at the lower left corner put the image over 100 to 200 on both axes,
        // which the probes below rely on.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({100, 100});
        rect->SetAnchoredPosition({100, 100});
        object->AddComponent<engine::UIImage>("white");
        auto* gradient = object->AddComponent<VTCommon::Gradient>();
        gradient->bottomColor = {255, 0, 0, 255};
        gradient->topColor = {0, 0, 255, 255};
        runtime.StepFrames(1);
        const engine::Image& frame = engine::Window::frame();
        // Rect coordinates count up from the bottom while image rows count from the top, so y = 0
        // must read row height - 1.
        const auto at = [&](int x, int y) { return frame.GetPixel(x, frame.height() - 1 - y); };
        // About 2.5 of 100 units up, red is still near 249 and blue near 6, hence the loose
        // bounds.
        const Rgba8 low = at(150, 102);
        const Rgba8 high = at(150, 197);
        EXPECT_GT(low.r, 240);
        EXPECT_LT(low.b, 15);
        EXPECT_GT(high.b, 240);
        EXPECT_LT(high.r, 15);
        EXPECT_EQ(at(250, 150), (Rgba8{0, 0, 0, 255})) << "nothing outside the image";
    }
    engine::Window::Close();
    engine::Screen::Reset();
}

} // namespace
