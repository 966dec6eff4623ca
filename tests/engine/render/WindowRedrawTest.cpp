// The window draws a frame only when something on screen changed since the last one.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/render/TextRenderer.h"
#include "RenderFixture.h"

namespace engine {
namespace {

// Holds a small scene of one camera, one sprite and one label, and counts the frames drawn as
// tests alter it. The members are public because the change functions in the table reach them
// through a WindowRedrawTest reference, from outside the class itself.
class WindowRedrawTest : public testing::RenderFixture {
public:
    WindowRedrawTest() {
        camera = MakeCamera("camera", 5, 0);
        sprite = MakeSprite("block_red", {0, 0, 0});
        SceneObject* label = World::Create("label");
        text = label->AddComponent<TextRenderer>("12");
        // Draws the new scene once, so that each test starts with no change waiting; otherwise the
        // idle test would count this first draw.
        runtime.StepFrames(1);
    }

    // Frames drawn while stepping n frames.
    uint64_t DrawnOver(int frames) {
        // The window's counter is a running total, so only the difference between two readings
        // belongs to these frames.
        const uint64_t before = Window::framesDrawn();
        runtime.StepFrames(frames);
        return Window::framesDrawn() - before;
    }

    Camera* camera = nullptr;
    SpriteRenderer* sprite = nullptr;
    // The table destroys the label, and with it the sprite that was put under it, so rows after
    // that one must not use this pointer or the sprite's; they use the camera or look objects up
    // by name.
    TextRenderer* text = nullptr;
};

TEST_F(WindowRedrawTest, IdleFramesDrawNothing) {
    EXPECT_EQ(DrawnOver(10), 0u);
}

TEST_F(WindowRedrawTest, AChangeDrawsOnceAndWritingTheSameValueDrawsNothing) {
    struct Case {
        const char* what;
        std::function<void(WindowRedrawTest&)> change;
        // Draws expected over the two frames stepped after the change.
        uint64_t drawn;
    };
    // Each row runs on the scene as the rows before it left it.
    const Case cases[] = {
        {"move a sprite", [](auto& t) { t.sprite->transform().SetPosition({1, 0, 0}); }, 1},
        {"move it to where it is", [](auto& t) { t.sprite->transform().SetPosition({1, 0, 0}); }, 0},
        {"scale it", [](auto& t) { t.sprite->transform().SetLocalScale({2, 2, 1}); }, 1},
        {"turn it", [](auto& t) { t.sprite->transform().SetLocalEulerAngles({0, 0, 30}); }, 1},
        {"tint it", [](auto& t) { t.sprite->SetColor(Color::Black()); }, 1},
        {"tint it the same", [](auto& t) { t.sprite->SetColor(Color::Black()); }, 0},
        {"fade it", [](auto& t) { t.sprite->SetAlpha(0.5f); }, 1},
        {"give it another sprite", [](auto& t) { t.sprite->SetSprite("block_blue"); }, 1},
        {"change the text", [](auto& t) { t.text->SetText("13"); }, 1},
        {"write the same text", [](auto& t) { t.text->SetText("13"); }, 0},
        {"hide the sprite's object", [](auto& t) { t.sprite->sceneObject()->SetActive(false); }, 1},
        {"hide it again", [](auto& t) { t.sprite->sceneObject()->SetActive(false); }, 0},
        {"tint the hidden sprite", [](auto& t) { t.sprite->SetColor(Color::White()); }, 0},
        {"move the hidden sprite", [](auto& t) { t.sprite->transform().SetPosition({0, 1, 0}); }, 0},
        {"show it", [](auto& t) { t.sprite->sceneObject()->SetActive(true); }, 1},
        {"switch the renderer off", [](auto& t) { t.sprite->SetEnabled(false); }, 1},
        {"switch it on", [](auto& t) { t.sprite->SetEnabled(true); }, 1},
        {"put the sprite under the label", [](auto& t) { t.sprite->transform().SetParent(&t.text->transform()); }, 1},
        {"change the background", [](auto& t) { t.camera->SetBackgroundColor(Color::White()); }, 1},
        {"zoom the camera", [](auto& t) { t.camera->SetOrthographicSize(6); }, 1},
        {"add a sprite", [](auto&) { testing::RenderFixture::MakeSprite("star", {2, 2, 0}); }, 1},
        {"destroy the label and the sprite under it", [](auto& t) { World::Destroy(t.text->sceneObject()); }, 1},
        {"a layer", [](auto&) { World::Find("star")->SetLayer(3); }, 1},
        {"several changes in one frame",
         [](auto& t) {
             // Two changes made before a step share one draw, so the row expects 1 and not 2.
             t.camera->SetBackgroundColor(Color::Black());
             t.camera->transform().Translate({1, 0, 0});
         },
         1},
    };
    // Order matters: the hidden sprite's new tint and place draw nothing while it is inactive, and
    // the later row that shows it accounts for them in its single draw.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(*this);
        // Two frames: a destroy takes effect at the end of the frame, so the next one shows it.
        EXPECT_EQ(DrawnOver(2), c.drawn);
        // The change must be used up by now; a draw here would mean that it keeps marking the
        // screen as changed, and it would also blur the next row's count.
        EXPECT_EQ(DrawnOver(3), 0u);
    }
}

TEST_F(WindowRedrawTest, TheDrawnFrameShowsTheChange) {
    camera->SetBackgroundColor(Color::White());
    runtime.StepFrames(1);
    // The sprite and the label sit at the middle of the view, so the corner shows the background
    // alone.
    const Rgba8 corner = ScreenPixel(0, 0);
    EXPECT_EQ(corner.r, 255);
    EXPECT_EQ(corner.g, 255);
    EXPECT_EQ(corner.a, 255);
}

TEST_F(WindowRedrawTest, AReopenedWindowDrawsItsFirstFrame) {
    Window::Close();
    Window::Open({.width = Screen::kDesignWidth, .height = Screen::kDesignHeight, .headless = true});
    // The scene itself did not change, so this one draw comes from the window being new.
    EXPECT_EQ(DrawnOver(1), 1u);
    EXPECT_EQ(DrawnOver(2), 0u);
}

TEST_F(WindowRedrawTest, ARunThatDrawsOnDemandDrawsOnlyForAScreenshot) {
    Window::Close();
    Window::Open({.width = Screen::kDesignWidth, .height = Screen::kDesignHeight, .headless = true, .drawOnDemand = true});
    // Leaves a change waiting in addition to the newly opened window's first frame; stepping must
    // draw neither.
    sprite->SetColor(Color::Black());
    EXPECT_EQ(DrawnOver(3), 0u);
    // The first call draws what the three steps left waiting, and the second finds nothing changed
    // since.
    EXPECT_TRUE(Window::DrawIfChanged());
    EXPECT_FALSE(Window::DrawIfChanged());
}

}  // namespace
}  // namespace engine
