/*
 * Renders small scenes into the headless window and checks pixels, renderer lists and counters
 * against values worked out by hand. The drawing tests build objects in the world, let the runtime
 * step frames so that the cameras draw, then read the window's frame. Points are given with the
 * origin at the bottom-left, while images keep their top row first, so ExpectPixels and
 * ScreenPixel flip y. A change to the scene reaches the window only with another step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpritePainter.h"
#include "engine/render/Sprites.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Veil.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

// Half values may round either way: 0.5 of 255 is 127.5, and the tests expect 128 for the
// background but 127 for the veiled red.
constexpr int kTolerance = 2;
constexpr int kOverlayLayer = 8;

// World camera (depth 0) and overlay camera (depth 1) over the same view: 10 units high,
// 96 pixels a unit, the origin at the screen centre (320, 480).
class RenderPipelineTest : public RenderFixture {
protected:
    // Places the squares so that single points tell the draw order apart. Red covers screen x 224
    // to 416 and blue 320 to 512, so at y 480 x 300 shows red alone, 350 the overlap and 480 blue
    // alone. Yellow lies around (128, 816). Nothing is drawn until the caller steps a frame.
    void BuildScene() {
        world = MakeCamera("world", 5, 0);
        world->SetBackgroundColor({0, 0.5f, 0, 1});
        world->SetCullingMask(Camera::kEverything & ~(1u << kOverlayLayer));
        overlay = MakeCamera("overlay", 5, 1);
        // Keeps the colours already drawn; a colour clear here, at the higher depth, would wipe
        // the world camera's picture.
        overlay->SetClearFlags(CameraClearFlags::DepthOnly);
        overlay->SetCullingMask(1u << kOverlayLayer);

        red = MakeSprite("white", {0, 0, 0}, 2);
        red->SetColor({1, 0, 0, 1});
        // Farther away, but a higher order in the layer: drawn over the red one.
        blue = MakeSprite("white", {1, 0, 5}, 2);
        blue->SetColor({0, 0, 1, 1});
        blue->SetSortingOrder(1);
        yellow = MakeSprite("white", {-2, 3.5f, 0}, 1);
        yellow->SetColor({1, 1, 0, 1});
        yellow->sceneObject()->SetLayer(kOverlayLayer);
    }

    Camera* world = nullptr;
    Camera* overlay = nullptr;
    SpriteRenderer* red = nullptr;
    SpriteRenderer* blue = nullptr;
    SpriteRenderer* yellow = nullptr;
};

struct PixelCase {
    const char* what;
    int x, y;  // screen point
    Rgba8 colour;
};

void ExpectPixels(const Image& frame, const std::vector<PixelCase>& cases) {
    for (const PixelCase& c : cases) {
        const Rgba8 actual = frame.GetPixel(c.x, frame.height() - 1 - c.y);
        EXPECT_TRUE(actual.Near(c.colour, kTolerance)) << c.what << ": " << actual << " instead of " << c.colour;
    }
}

// The black veil at half alpha halves what was drawn before it: the green background goes from 128
// to 64, red from 255 to 127. Yellow comes from the overlay camera at depth 1, after the veil, and
// keeps its full 255.
TEST_F(RenderPipelineTest, CamerasByDepthSortingOrderCullingMaskAndVeil) {
    BuildScene();
    auto* veil = World::Create("veil")->AddComponent<Veil>();
    veil->SetColor({0, 0, 0, 0.5f});
    veil->SetDepth(0.5f);  // between the two cameras
    runtime.StepFrames(1);

    ExpectPixels(Window::frame(), {
                                      {"background under the veil", 20, 20, {0, 64, 0, 255}},
                                      {"red sprite under the veil", 300, 480, {127, 0, 0, 255}},
                                      {"blue over red by its order", 350, 480, {0, 0, 127, 255}},
                                      {"blue alone", 480, 480, {0, 0, 127, 255}},
                                      {"overlay camera above the veil", 128, 816, {255, 255, 0, 255}},
                                  });
    // The veil takes a place in the depth order but does not count as a camera.
    EXPECT_EQ(RenderPipeline::lastFrameStats().cameras, 2);
}

// Renderers go from the registry in any order, the rest stay in the order they were made, and
// of those with the same layer, order and depth the one made last still draws on top.
TEST_F(RenderPipelineTest, RenderersDestroyedInAnyOrderLeaveTheRestDrawnInCreationOrder) {
    MakeCamera("world", 5, 0);
    const std::vector<Color> colours = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {1, 0, 1, 1}};
    std::vector<SpriteRenderer*> sprites;
    for (const Color& colour : colours) {
        sprites.push_back(MakeSprite("white", {0, 0, 0}, 2));
        sprites.back()->SetColor(colour);
    }
    const std::size_t before = Renderer::registered().size();
    struct Case {
        const char* what;
        std::size_t destroyed;
        Rgba8 onTop;
    };
    // The cases build on each other, so their order matters. Of red, green, blue, yellow and
    // magenta, 0 goes and magenta stays on top; 4 goes and yellow shows; 2 goes from beneath it; 3
    // goes and green alone is left.
    const Case cases[] = {
        {"the first made goes", 0, {255, 0, 255, 255}},
        {"the last made goes: the one before it shows", 4, {255, 255, 0, 255}},
        {"one from the middle goes", 2, {255, 255, 0, 255}},
        {"the one on top goes", 3, {0, 255, 0, 255}},
    };
    std::size_t gone = 0;
    for (const Case& c : cases) {
        // The slot becomes null so that the loop over the living skips it. Once the object is
        // destroyed, the pointer kept here serves only as an address to search for.
        SpriteRenderer* sprite = std::exchange(sprites[c.destroyed], nullptr);
        World::Destroy(sprite->sceneObject());
        ++gone;
        // Gone at the end of the first frame, drawn without it in the second.
        runtime.StepFrames(2);
        const std::vector<Renderer*>& registered = Renderer::registered();
        EXPECT_EQ(registered.size(), before - gone) << c.what;
        for (SpriteRenderer* alive : sprites) {
            if (alive) {
                EXPECT_EQ(std::count(registered.begin(), registered.end(), alive), 1) << c.what;
            }
        }
        EXPECT_EQ(std::count(registered.begin(), registered.end(), sprite), 0) << c.what;
        // Checks the whole list, as the pixel shows just the topmost sprite and would miss two
        // lower ones that had changed places.
        EXPECT_TRUE(std::is_sorted(registered.begin(), registered.end(),
                                   [](const Renderer* a, const Renderer* b) { return a->sequence() < b->sequence(); }))
            << c.what;
        ExpectPixels(Window::frame(), {{c.what, 320, 480, c.onTop}});
    }
}

// The frame draws the renderers enabled on active objects, however they come and go: the
// list of live ones keeps in step with every way a renderer leaves the scene or comes back.
TEST_F(RenderPipelineTest, OnlyRenderersEnabledOnActiveObjectsAreLiveAndDrawn) {
    MakeCamera("world", 5, 0);
    SpriteRenderer* bottom = MakeSprite("white", {0, 0, 0}, 2);
    bottom->SetColor({1, 0, 0, 1});
    SpriteRenderer* middle = MakeSprite("white", {0, 0, 0}, 2);
    middle->SetColor({0, 1, 0, 1});
    middle->SetSortingOrder(1);
    SceneObject* holder = World::Create("holder");
    SpriteRenderer* top = MakeSprite("white", {0, 0, 0}, 2);
    top->SetColor({0, 0, 1, 1});
    top->SetSortingOrder(2);
    top->transform().SetParent(&holder->transform());
    const Rgba8 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    // Each step starts from the state the last one left. Showing the holder again brings back blue
    // while the middle one is still disabled, so hiding the top object then gives red, not green.
    // The middle one is destroyed only after the last step that uses its pointer.
    const struct {
        const char* what;
        std::function<void()> step;
        Rgba8 onTop;
    } cases[] = {
        {"all three", [] {}, blue},
        {"the top one's holder hidden", [&] { holder->SetActive(false); }, green},
        {"the middle one disabled", [&] { middle->SetEnabled(false); }, red},
        {"the holder shown again", [&] { holder->SetActive(true); }, blue},
        {"the top one's object hidden", [&] { top->sceneObject()->SetActive(false); }, red},
        {"the middle one enabled again", [&] { middle->SetEnabled(true); }, green},
        {"the middle one destroyed", [&] { World::Destroy(middle->sceneObject()); }, red},
        {"the top one shown again", [&] { top->sceneObject()->SetActive(true); }, blue},
    };
    for (const auto& c : cases) {
        c.step();
        runtime.StepFrames(2);
        std::vector<Renderer*> want;
        for (Renderer* r : Renderer::registered()) {
            if (r->isActiveAndEnabled()) want.push_back(r);
        }
        std::vector<Renderer*> live = Renderer::live();
        // Sorted by address because the two lists are compared as sets; the order within live() is
        // not tested here.
        std::sort(want.begin(), want.end());
        std::sort(live.begin(), live.end());
        EXPECT_EQ(live, want) << c.what;
        ExpectPixels(Window::frame(), {{c.what, 320, 480, c.onTop}});
    }
}

// The base fill goes only where the first camera does not clear: outside its viewport the
// frame is opaque black, also after the viewport shrinks over what was drawn there before.
TEST_F(RenderPipelineTest, OutsideTheFirstCamerasViewportTheFrameIsBlack) {
    const Rgba8 green{0, 128, 0, 255};
    const Rgba8 black{0, 0, 0, 255};
    const struct {
        const char* what;
        Rect rect;
        CameraClearFlags clear;
        Rgba8 bottomLeft, centre, topRight;
    } cases[] = {
        {"whole frame", {0, 0, 1, 1}, CameraClearFlags::SolidColor, green, green, green},
        {"band above a bar", {0, 0.1f, 1, 0.9f}, CameraClearFlags::SolidColor, black, green, green},
        {"box in the middle", {0.25f, 0.25f, 0.5f, 0.5f}, CameraClearFlags::SolidColor, black, green, black},
        {"right half", {0.5f, 0, 0.5f, 1}, CameraClearFlags::SolidColor, black, green, green},
        {"left half", {0, 0, 0.5f, 1}, CameraClearFlags::SolidColor, green, black, black},
        {"no clear of its own", {0, 0, 1, 1}, CameraClearFlags::DepthOnly, black, black, black},
    };
    Camera* camera = MakeCamera("world", 5, 0);
    camera->SetBackgroundColor({0, 0.5f, 0, 1});
    for (const auto& c : cases) {
        camera->SetRect(c.rect);
        // In the last case the viewport is the whole frame but the camera clears no colour, so the
        // base fill has to cover the green left half of the case before.
        camera->SetClearFlags(c.clear);
        runtime.StepFrames(1);
        const Image& frame = Window::frame();
        ExpectPixels(frame, {
                                {c.what, 2, 2, c.bottomLeft},
                                {c.what, frame.width() / 2, frame.height() / 2, c.centre},
                                {c.what, frame.width() - 3, frame.height() - 3, c.topRight},
                            });
    }
}

TEST_F(RenderPipelineTest, HeadlessScreenshotHoldsTheFrame) {
    BuildScene();
    runtime.StepFrames(1);
    const std::string path = (std::filesystem::temp_directory_path() / "render_pipeline_test.png").string();
    ASSERT_TRUE(Screenshot::Write(path));
    const Image png = Image::LoadFile(path);
    // Removed before the checks below, as a failing ASSERT returns from the test at once.
    std::filesystem::remove(path);
    ASSERT_EQ(png.width(), Screen::width());
    ASSERT_EQ(png.height(), Screen::height());
    ExpectPixels(png, {
                          {"background", 20, 20, {0, 128, 0, 255}},
                          {"red", 300, 480, {255, 0, 0, 255}},
                          {"blue", 350, 480, {0, 0, 255, 255}},
                          {"yellow", 128, 816, {255, 255, 0, 255}},
                          {"yellow is not drawn by the world camera", 200, 816, {0, 128, 0, 255}},
                      });
}

// The capture must exist before the write to see its error. The fixture's destructor calls
// Window::Close again, so closing has to work with no window open.
TEST_F(RenderPipelineTest, ScreenshotWithoutWindowFails) {
    LogCapture log;
    Window::Close();
    EXPECT_FALSE(Screenshot::Write((std::filesystem::temp_directory_path() / "never.png").string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no window"));
}

// The snapshot view is centred on x -0.5. Red covers x -1 to 1 and blue starts at 0, so the centre
// texel of the 64 by 64 texture shows red alone.
TEST_F(RenderPipelineTest, RenderTextureCameraDrawsOnlyIntoItsTexture) {
    BuildScene();
    Camera* snapshot = MakeCamera("snapshot", 1, -5);
    snapshot->SetTargetTexture(std::make_shared<RenderTexture>(64, 64));
    snapshot->SetBackgroundColor({1, 1, 1, 1});
    snapshot->sceneObject()->transform().SetPosition({-0.5f, 0, -10});  // sees red only
    runtime.StepFrames(1);
    EXPECT_TRUE(snapshot->targetTexture()->GetPixel(32, 32).Near({255, 0, 0, 255}, kTolerance));
    // Rendering on demand while disabled, as a snapshot component does.
    snapshot->SetEnabled(false);
    red->SetColor({0, 1, 0, 1});
    // No frame is stepped after the colour change, so green can reach the texture only through
    // this call.
    snapshot->Render();
    EXPECT_TRUE(snapshot->targetTexture()->ReadPixels().GetPixel(32, 32).Near({0, 255, 0, 255}, kTolerance));
    // The screen still shows the world camera's view.
    EXPECT_TRUE(ScreenPixel(20, 20).Near({0, 128, 0, 255}, kTolerance));
}

// Three frames without a change share one build; the new colour and the new scale then cost one
// each. At scale 1 red covers only x 272 to 368, so x 240 falls back to the background.
TEST_F(RenderPipelineTest, CachedLookIsRebuiltOnlyWhenItChanges) {
    BuildScene();
    runtime.StepFrames(3);
    EXPECT_EQ(red->lookBuilds(), 1);
    red->SetColor({1, 0, 1, 1});
    runtime.StepFrames(1);
    EXPECT_EQ(red->lookBuilds(), 2);
    EXPECT_TRUE(ScreenPixel(300, 480).Near({255, 0, 255, 255}, kTolerance));
    red->transform().SetLocalScale({1, 1, 1});
    runtime.StepFrames(1);
    EXPECT_EQ(red->lookBuilds(), 3);
    EXPECT_TRUE(ScreenPixel(240, 480).Near({0, 128, 0, 255}, kTolerance)) << "the smaller sprite no longer covers it";
}

// Once turned, the bar covers x 296 to 344 and y 288 to 672. The point 150 above the centre is
// inside and the one 150 to the right outside; without the rotation it would be the other way
// round.
TEST_F(RenderPipelineTest, RotatedSpriteCoversItsTurnedShape) {
    Camera* camera = MakeCamera("cam", 5, 0);
    camera->SetBackgroundColor({0, 0, 0, 1});
    SpriteRenderer* bar = MakeSprite("white", {0, 0, 0}, 1);
    bar->transform().SetLocalScale({4, 0.5f, 1});
    bar->transform().SetLocalEulerAngles({0, 0, 90});  // now upright: 0.5 wide, 4 high
    runtime.StepFrames(1);
    EXPECT_TRUE(ScreenPixel(320, 480 + 150).Near({255, 255, 255, 255}, kTolerance));
    EXPECT_TRUE(ScreenPixel(320 + 150, 480).Near({0, 0, 0, 255}, kTolerance));
}

TEST_F(RenderPipelineTest, MeshTextureRepeatsAndScrollsWithItsOffset) {
    Camera* camera = MakeCamera("cam", 5, 0);
    camera->SetBackgroundColor({0, 0, 0, 1});
    SpritePainter painter(2, 1);
    painter.Clear({0, 0, 1, 1});
    painter.RoundedBox(Rect(0, 0, 1, 1), 0, {1, 0, 0, 1});  // left texel red, right texel blue
    Sprites::RegisterImage("test_two_texels", painter.Take());
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    // Going past 1 needs a repeating texture: clamped at its edge, the point at 58, where u is
    // about 1.2, would be blue instead of red.
    mesh->SetUv({{0, 0}, {2, 0}, {2, 1}, {0, 1}});  // the texture twice across
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    auto* renderer = World::Create("mesh")->AddComponent<MeshRenderer>(mesh);
    renderer->SetTexture("test_two_texels");
    runtime.StepFrames(1);
    // The unit square spans screen x 320..416: red, blue, red, blue in 24-pixel bands.
    const Rgba8 red{255, 0, 0, 255}, blueColour{0, 0, 255, 255};
    EXPECT_TRUE(ScreenPixel(320 + 10, 520).Near(red, kTolerance));
    EXPECT_TRUE(ScreenPixel(320 + 34, 520).Near(blueColour, kTolerance));
    EXPECT_TRUE(ScreenPixel(320 + 58, 520).Near(red, kTolerance));
    EXPECT_TRUE(ScreenPixel(320 + 82, 520).Near(blueColour, kTolerance));
    // Red now covers 0 to 12 and 36 to 60 with blue between. A shift to the right would give blue,
    // red, blue at the three points below.
    renderer->SetTextureOffset({0.25f, 0});  // half a texel: bands move 12 pixels left
    runtime.StepFrames(1);
    EXPECT_TRUE(ScreenPixel(320 + 4, 520).Near(red, kTolerance));
    EXPECT_TRUE(ScreenPixel(320 + 16, 520).Near(blueColour, kTolerance));
    EXPECT_TRUE(ScreenPixel(320 + 40, 520).Near(red, kTolerance));
}

// Sorts each bright pixel by whether its centre lies within the text's bounds. More than 200
// inside proves that text was drawn at all, without which zero outside would mean nothing.
TEST_F(RenderPipelineTest, TextDrawsInsideItsBoundsOnly) {
    Camera* camera = MakeCamera("cam", 5, 0);
    camera->SetBackgroundColor({0, 0, 0, 1});
    auto* text = World::Create("text")->AddComponent<TextRenderer>("Score 120");
    text->SetSize(1.0f);
    runtime.StepFrames(1);
    const Rect bounds = text->worldBounds();
    ASSERT_GT(bounds.width, 2.0f);
    int inside = 0, outside = 0;
    const Image& frame = Window::frame();
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            if (frame.GetPixel(x, y).r < 128) continue;
            const Vec3 w = camera->ScreenToWorldPoint({x + 0.5f, frame.height() - y - 0.5f, 0});
            (bounds.Contains({w.x, w.y}) ? inside : outside)++;
        }
    }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
}

// Culling and the changed rectangles ask every renderer's bounds each frame, which are kept
// between frames: they must follow a move up the chain and a new size alike.
TEST_F(RenderPipelineTest, KeptBoundsFollowTheParentAndTheSize) {
    SceneObject* parent = World::Create("parent");
    SpriteRenderer* sprite = MakeSprite("white", {0, 0, 0});
    sprite->transform().SetParent(&parent->transform(), false);
    sprite->SetDrawMode(SpriteDrawMode::Sliced);
    sprite->SetSize({2, 1});
    const Rect before = sprite->worldBounds();
    parent->transform().SetLocalPosition({3, 0, 0});
    EXPECT_FLOAT_EQ(sprite->worldBounds().x, before.x + 3);
    parent->transform().SetLocalScale({2, 2, 1});
    EXPECT_FLOAT_EQ(sprite->worldBounds().width, 2 * before.width);
    sprite->SetSize({4, 1});
    EXPECT_FLOAT_EQ(sprite->worldBounds().width, 4 * before.width);
}

}  // namespace
}  // namespace engine::testing
