// Frame animations on the headless clock, squash and stretch, the shine's turn, spins,
// anchored boxes, camera snapshots and widgets made by type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/UIImage.h"
#include "shell/AnimBoxHandler.h"
#include "shell/AnimateShine.h"
#include "shell/ImageAnimation.h"
#include "shell/PropsMaskHandler.h"
#include "shell/PuddingAnimation.h"
#include "shell/RenderTextureCamera.h"
#include "shell/RotateBehaviourScript.h"
#include "shell/Widget.h"

namespace {

using engine::Vec3;
using Vantrel::ImageAnimation;

constexpr float kTolerance = 1e-4f;

// Shared fixture: it keeps the headless runtime alive for the test and collects log lines. The
// subscription is made in the constructor body, after every member exists, so a message arriving
// at once already finds the vector ready.
class WidgetEffectsTest : public ::testing::Test {
protected:
    WidgetEffectsTest() {
        logId = engine::Log::Subscribe([this](engine::LogLevel level, const std::string& text) {
            // Error is the one level marked "E "; every other level gets "I ". Expected lines in
            // the tests must carry this prefix.
            log.push_back((level == engine::LogLevel::Error ? "E " : "I ") + text);
        });
    }
    ~WidgetEffectsTest() override {
        // The callback holds this and appends to log, so it has to be detached here, before the
        // members are destroyed after the body.
        engine::Log::Unsubscribe(logId);
        // The snapshot size test changes the process-wide screen size; resetting it keeps 720 x
        // 1280 from reaching a later test.
        engine::Screen::Reset();
    }

    // Matches a whole entry, prefix included; part of a line does not count.
    bool Logged(const std::string& line) const {
        for (const std::string& l : log) {
            if (l == line) return true;
        }
        return false;
    }

    engine::HeadlessRuntime runtime;
    std::vector<std::string> log;
    int logId = 0;
};

// ---- frame animation ----

class ImageAnimationTest : public WidgetEffectsTest {
protected:
    // Twelve sprites at twelve per second make one full cycle last 60 steps, which puts the wrap
    // at step 60.
    static constexpr int kSprites = 12;

    // Also stores the image in the fixture, so it must run before Shown, which reads that pointer.
    // Settings are filled in after the component is added but before the first step.
    ImageAnimation* Make(ImageAnimation::Style style) {
        engine::SceneObject* object = engine::World::Create("flip");
        image = object->AddComponent<engine::UIImage>();
        auto* animation = object->AddComponent<ImageAnimation>();
        animation->condition = style;
        animation->frame = 12;
        for (int i = 0; i < kSprites; ++i) animation->sprites.push_back("frame" + std::to_string(i));
        return animation;
    }

    // The sprite shown after each of `frames` frames of 1/60 s.
    std::vector<std::string> Shown(int frames) {
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            runtime.StepFrames(1);
            shown.push_back(image->spriteName());
        }
        return shown;
    }

    // Frame numbers (from 1) at which the shown sprite changed, with the sprite shown then.
    static std::vector<std::pair<int, std::string>> Changes(const std::vector<std::string>& shown) {
        std::vector<std::pair<int, std::string>> changes;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            // The first sample always counts as a change. Four samples of frame0 followed by
            // frame1 give {1, frame0}, {5, frame1}.
            if (i == 0 || shown[i] != shown[i - 1]) changes.emplace_back(static_cast<int>(i) + 1, shown[i]);
        }
        return changes;
    }

    engine::UIImage* image = nullptr;
};

TEST_F(ImageAnimationTest, LoopAdvancesEveryTwelfthOfASecondAndWrapsStraightOn) {
    Make(ImageAnimation::Style::Loop);
    // Seventy steps hold 14 advances, at 5, 10 and so on to 70; with the starting entry that makes
    // the 15 expected pairs.
    const auto changes = Changes(Shown(70));
    // One sprite every 5 frames of 1/60 s; sprite 0 from the start.
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "frame0"},   {5, "frame1"},   {10, "frame2"},  {15, "frame3"},  {20, "frame4"},
        {25, "frame5"},  {30, "frame6"},  {35, "frame7"},  {40, "frame8"},  {45, "frame9"},
        {50, "frame10"}, {55, "frame11"}, {60, "frame0"},  {65, "frame1"},  {70, "frame2"},
    };
    EXPECT_EQ(changes, expected);
}

TEST_F(ImageAnimationTest, OnceRestsOneExtraFrameOnTheFirstSprite) {
    auto* animation = Make(ImageAnimation::Style::Once);
    const auto shown = Shown(66);
    const auto changes = Changes(shown);
    // An assertion that stops the test, because entries 12 and 13 are read next. Entries 0 to 11
    // are the twelve sprites, 12 is the return to sprite 0 and 13 the step after it.
    ASSERT_GE(changes.size(), 14u);
    EXPECT_EQ(changes[12], (std::pair<int, std::string>{60, "frame0"}));
    // Sprite 0 is seen in steps 60 to 65. In the Loop test the same change already comes at step
    // 65.
    EXPECT_EQ(changes[13], (std::pair<int, std::string>{66, "frame1"})) << "six frames on sprite 0, not five";
    EXPECT_EQ(animation->playState(), ImageAnimation::State::Playing);
}

TEST_F(ImageAnimationTest, PauseHoldsTheSpriteForOneFrame) {
    auto* animation = Make(ImageAnimation::Style::Loop);
    // One step short of the five a sprite lasts, so the pause lands just before an advance is due.
    runtime.StepFrames(4);
    animation->Pause();
    // Numbering restarts after the pause: entry 6 is step 10 overall, five steps later than the
    // step 5 at which the Loop test sees sprite 1.
    const auto shown = Shown(6);
    // Without the pause sprite 1 would come in the next frame.
    EXPECT_EQ(Changes(shown), (std::vector<std::pair<int, std::string>>{{1, "frame0"}, {6, "frame1"}}));
}

TEST_F(ImageAnimationTest, WithoutSpritesOrImageNothingAdvances) {
    auto* empty = Make(ImageAnimation::Style::Loop);
    empty->sprites.clear();
    engine::SceneObject* bare = engine::World::Create("bare");
    auto* noImage = bare->AddComponent<ImageAnimation>();
    noImage->frame = 12;
    noImage->sprites = {"a", "b"};
    // Enough time for four advances at five steps each, had either animation been able to run.
    runtime.StepFrames(20);
    EXPECT_EQ(empty->index(), 0);
    EXPECT_EQ(noImage->index(), 0);
    EXPECT_EQ(image->spriteName(), "");
}

TEST_F(ImageAnimationTest, InitSpritesKeepsTheIndex) {
    auto* animation = Make(ImageAnimation::Style::Loop);
    runtime.StepFrames(12);
    // Advances fall on steps 5 and 10, so after 12 steps the index is 2.
    ASSERT_EQ(animation->index(), 2);
    animation->InitSprites({"a", "b", "c", "d"});
    // Step 13 is not an advance step; the next would be 15. The new list therefore shows up at the
    // unchanged index 2, which is "c".
    runtime.StepFrames(1);
    EXPECT_EQ(image->spriteName(), "c");
}

// ---- squash and stretch ----

TEST_F(WidgetEffectsTest, PuddingOnceEndsAtTheOriginalScale) {
    engine::SceneObject* badge = engine::World::Create("badge");
    // A scale other than one tells a return to the original apart from a reset to (1, 1, 1).
    badge->transform().SetLocalScale({2, 2, 1});
    auto* pudding = badge->AddComponent<Vantrel::PuddingAnimation>();
    pudding->playOnce = true;
    Vantrel::PuddingAnimation::Do(*badge);
    runtime.AdvanceSeconds(0.3);
    // Checked mid-motion, so the final comparison cannot pass merely because nothing ever moved.
    EXPECT_NE(badge->transform().localScale().x, 2.0f);
    runtime.AdvanceSeconds(2.0);
    EXPECT_TRUE(Vec3::Approximately(badge->transform().localScale(), {2, 2, 1}, kTolerance));
}

TEST_F(WidgetEffectsTest, PuddingSwingsXAndThenYBetweenStartAndTarget) {
    engine::SceneObject* badge = engine::World::Create("badge");
    // Called on an object without the component, Do adds one and returns it; the count below makes
    // sure it is exactly one.
    auto* pudding = Vantrel::PuddingAnimation::Do(*badge);
    ASSERT_EQ(badge->GetComponents<Vantrel::PuddingAnimation>().size(), 1u);
    // Falls inside the 0.1 s before y starts, so only x may have moved.
    runtime.AdvanceSeconds(0.05);
    EXPECT_GT(badge->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(badge->transform().localScale().y, 1.0f) << "the y swing starts 0.1 s later";

    // The starting extremes lie beyond the expected range on the wrong side, so the first sample
    // replaces them all.
    float minX = 2, maxX = 0, minY = 2, maxY = 0;
    // Four seconds sampled at every step. A sample can miss the exact turning point, hence the
    // wider 1e-3 tolerance on the extremes.
    for (int i = 0; i < 240; ++i) {
        runtime.StepFrames(1);
        const Vec3 s = badge->transform().localScale();
        minX = std::min(minX, s.x);
        maxX = std::max(maxX, s.x);
        minY = std::min(minY, s.y);
        maxY = std::max(maxY, s.y);
    }
    // The two axes go opposite ways: x stretches from 1 up to 1.02 while y squashes from 1 down to
    // 0.97.
    EXPECT_NEAR(maxX, 1.02f, 1e-3f);
    EXPECT_NEAR(minX, 1.0f, 1e-3f);
    EXPECT_NEAR(minY, 0.97f, 1e-3f);
    EXPECT_NEAR(maxY, 1.0f, 1e-3f);

    pudding->SetEnabled(false);
    EXPECT_EQ(badge->transform().localScale(), Vec3::One()) << "disabling puts the scale back";
    // More time passes after the disabling to show that no swing still running writes the scale
    // again.
    runtime.AdvanceSeconds(0.5);
    EXPECT_EQ(badge->transform().localScale(), Vec3::One());
}

// ---- turns and places ----

TEST_F(WidgetEffectsTest, ShineTurnsToNinetyDegreesAndStaysThere) {
    engine::SceneObject* shine = engine::World::Create("shine");
    shine->AddComponent<Vantrel::AnimateShine>();
    // Three seconds is partway through the turn; at 6.1 s it has to be finished, and the further
    // seven seconds would reveal a turn that starts over.
    runtime.AdvanceSeconds(3.0);
    const float midway = shine->transform().localEulerAngles().z;
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 90.0f);
    runtime.AdvanceSeconds(3.1);
    EXPECT_NEAR(shine->transform().localEulerAngles().z, 90.0f, kTolerance);
    runtime.AdvanceSeconds(7.0);
    EXPECT_NEAR(shine->transform().localEulerAngles().z, 90.0f, kTolerance);
}

TEST_F(WidgetEffectsTest, SpinGrowsBySpeedTimesFrameTime) {
    engine::SceneObject* wheel = engine::World::Create("wheel");
    wheel->AddComponent<Vantrel::RotateBehaviourScript>();
    runtime.StepFrames(30);
    // Thirty steps are half a second, so 60 degrees means the default speed is 120 degrees per
    // second, or 2 degrees a step.
    EXPECT_NEAR(wheel->transform().localEulerAngles().z, 60.0f, 1e-3f);
}

TEST_F(WidgetEffectsTest, BoxTakesItsAnchorsPlaceWhenEnabled) {
    engine::SceneObject* anchor = engine::World::Create("anchor");
    anchor->transform().SetPosition({3, -2, 7});
    engine::SceneObject* box = engine::World::Create("box");
    // Switched off while the anchor is assigned, so that the later activation is what moves the
    // box with the anchor already known.
    box->SetActive(false);
    box->transform().SetPosition({0, 0, -1});
    box->AddComponent<Vantrel::AnimBoxHandler>()->anchor = anchor;
    box->SetActive(true);
    // x and y come from the anchor, while z stays the box's own -1 rather than the anchor's 7.
    EXPECT_EQ(box->transform().position(), Vec3(3, -2, -1));
}

// ---- camera snapshots ----

TEST_F(WidgetEffectsTest, SnapshotSizeIsTheScreensOnlyWithFullScreen) {
    // Unequal sides, neither of them 256, so swapped dimensions or the wrong case would show.
    engine::Screen::SetSize(720, 1280);
    struct Case {
        bool fullScreen;
        int width;
        int height;
    };
    // The second case sets no width or height, so 256 x 256 is what the component uses by default.
    for (const Case c : {Case{true, 720, 1280}, Case{false, 256, 256}}) {
        engine::SceneObject* object = engine::World::Create("shot");
        auto* camera = object->AddComponent<engine::Camera>();
        {
            engine::World::BuildScope scope;
            // The flag is set while the build scope is still open, so the component is configured
            // by the time the scope closes.
            object->AddComponent<Vantrel::RenderTextureCamera>()->useFullScreen = c.fullScreen;
        }
        // No frame is stepped in this test, so the camera must be off as soon as the scope has
        // closed.
        EXPECT_FALSE(camera->enabled()) << "renders only on demand";
        const engine::Image picture = object->GetComponent<Vantrel::RenderTextureCamera>()->BuildTexture2D();
        EXPECT_EQ(picture.width(), c.width);
        EXPECT_EQ(picture.height(), c.height);
        EXPECT_EQ(camera->targetTexture(), nullptr) << "the temporary target is let go";
    }
}

TEST_F(WidgetEffectsTest, SnapshotOfAClearingCameraShowsTheClearColourAndClearRestoresTheMask) {
    engine::SceneObject* object = engine::World::Create("shot");
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetBackgroundColor(engine::Color::Red());
    // A mask with just bits 0 and 2 set, easy to tell from all layers or none when it is compared
    // at the end.
    camera->SetCullingMask(0x5u);
    auto* shot = object->AddComponent<Vantrel::RenderTextureCamera>();
    shot->width = 8;
    shot->height = 4;
    engine::Image given(4, 4);
    shot->BuildTexture2D(given);
    // The given picture is 4 x 4 while the snapshot is 8 x 4; (3, 3) is the picture's far corner
    // and lies within both.
    EXPECT_EQ(given.GetPixel(3, 3).r, 255);
    EXPECT_EQ(given.GetPixel(3, 3).g, 0);
    shot->Clear();
    EXPECT_EQ(camera->cullingMask(), 0x5u);
}

// ---- widgets by type ----

struct ProbeHandler : engine::Component {};
// No test registers a template for this type, so creating it takes the failure path.
struct UnmadeHandler : engine::Component {};

// A plain test without the fixture, since only names are worked out here. Both "::" and "."
// separate the parts of a type name.
TEST(WidgetName, IsTheTypesLastNameWithoutHandler) {
    EXPECT_EQ(Vantrel::Widget::WidgetName("Vantrel::ToastHandler"), "Toast");
    EXPECT_EQ(Vantrel::Widget::WidgetName("Game.UI.RewardHandler"), "Reward");
    // "Handler" is dropped at the front as well as at the end, which leaves just "Box".
    EXPECT_EQ(Vantrel::Widget::WidgetName("HandlerBoxHandler"), "Box");
    EXPECT_EQ(Vantrel::Widget::WidgetName("Spinner"), "Spinner");
    EXPECT_EQ(Vantrel::Widget::FullTypeName<ProbeHandler>(), "(anonymous namespace)::ProbeHandler");
}

TEST_F(WidgetEffectsTest, WidgetComesFromItsTemplateAtTheOriginAndTheTemplateIsRemembered) {
    int builds = 0;
    // The builder refers to the local counter, so it may run only while this test does. Its name
    // is "widgets/" plus the short name of ProbeHandler.
    engine::Templates::Register("widgets/Probe", [&builds](engine::SceneObject& root) {
        ++builds;
        // Placed and turned away from zero on purpose; the checks below then prove that Create
        // resets the root after the builder has run.
        root.transform().SetPosition({5, 5, 5});
        root.transform().SetLocalEulerAngles({0, 0, 30});
        root.AddComponent<ProbeHandler>();
    });
    ProbeHandler* first = Vantrel::Widget::Create<ProbeHandler>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().position(), Vec3::Zero());
    EXPECT_NEAR(first->transform().eulerAngles().z, 0.0f, kTolerance);
    EXPECT_TRUE(Vantrel::Widget::IsCached("Probe"));

    ProbeHandler* second = Vantrel::Widget::Create<ProbeHandler>();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // What is remembered is the template, not the widget: the second call runs the builder again
    // and yields a separate object.
    EXPECT_EQ(builds, 2);
}

TEST_F(WidgetEffectsTest, MissingWidgetTemplateIsReportedAndGivesNothing) {
    EXPECT_EQ(Vantrel::Widget::Create<UnmadeHandler>(), nullptr);
    // A failed lookup leaves no entry behind under the short name.
    EXPECT_FALSE(Vantrel::Widget::IsCached("Unmade"));
    EXPECT_TRUE(Logged("E Widget.Create: no template widgets/Unmade"));
}

TEST_F(WidgetEffectsTest, PropsMaskNotesTheClosedPage) {
    // The handler is called directly, and the log line is the one effect checked.
    engine::World::Create("mask")->AddComponent<Vantrel::PropsMaskHandler>()->OnClosePage();
    EXPECT_TRUE(Logged("I PropsMaskHandler ===> OnClosePage"));
}

}  // namespace
