// The orientation observer: the portrait test, the design resolution it puts on the UI camera,
// the lock, and the change notice that waits for the screen's pixels to turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "shell/OrientationObserver.h"
#include "shell/UICamera.h"

namespace {

using engine::Screen;
using engine::ScreenOrientation;
using engine::Vec2;
using Vantrel::OrientationObserver;
using Vantrel::UICamera;

// Runs each test in its own headless world and resets the static screen settings afterwards, so a
// turned screen does not reach the next test.
class OrientationTest : public ::testing::Test {
protected:
    ~OrientationTest() override { Screen::Reset(); }

    // The tag is what makes the object the main camera, which is where UpdateCamResolution looks
    // for a UICamera. Tests that leave this call out have no main camera at all.
    static UICamera* MakeMainCamera() {
        engine::SceneObject* object = engine::World::Create("Main Camera");
        object->SetTag(engine::Camera::kMainCameraTag);
        object->AddComponent<engine::Camera>();
        return object->AddComponent<UICamera>();
    }

    // Frames of the headless clock.
    void Step(int frames = 1) { runtime.StepFrames(frames); }

    engine::HeadlessRuntime runtime;
};

TEST_F(OrientationTest, PortraitTestOnEveryReading) {
    struct Case {
        ScreenOrientation orientation;
        bool landscapeLeftAllowed;
        bool landscapeRightAllowed;
        bool portrait;
    };
    // The landscape permissions count only for AutoRotation, where a single allowed landscape side
    // is enough to make the answer false. The first three rows allow both sides and still read as
    // portrait, because the orientation itself decides there.
    const Case cases[] = {
        {ScreenOrientation::Unknown, true, true, true},
        {ScreenOrientation::Portrait, true, true, true},
        {ScreenOrientation::PortraitUpsideDown, true, true, true},
        {ScreenOrientation::LandscapeLeft, true, true, false},
        {ScreenOrientation::LandscapeRight, true, true, false},
        {ScreenOrientation::AutoRotation, true, false, false},
        {ScreenOrientation::AutoRotation, false, true, false},
        {ScreenOrientation::AutoRotation, false, false, true},
    };
    for (const Case& c : cases) {
        Screen::SetAutorotate(true, true, c.landscapeLeftAllowed, c.landscapeRightAllowed);
        EXPECT_EQ(OrientationObserver::IsPortrate(c.orientation), c.portrait)
            << static_cast<int>(c.orientation) << " " << c.landscapeLeftAllowed << c.landscapeRightAllowed;
    }
}

TEST_F(OrientationTest, WideDesktopWindowCountsAsLandscapeLeft) {
    EXPECT_EQ(OrientationObserver::CurrentScreenOrientation(), ScreenOrientation::Portrait);
    // The reported orientation is still Portrait; the window being wider than tall is what changes
    // the answer.
    Screen::SetSize(960, 640);
    EXPECT_EQ(OrientationObserver::CurrentScreenOrientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_FALSE(OrientationObserver::IsPortrate());
    // The window is still 960 × 640, so this shows that the size is consulted only for some
    // reported orientations.
    Screen::SetOrientation(ScreenOrientation::PortraitUpsideDown);
    EXPECT_EQ(OrientationObserver::CurrentScreenOrientation(), ScreenOrientation::PortraitUpsideDown)
        << "a device that reports a turn is believed";
}

TEST_F(OrientationTest, AndroidLockAlwaysCountsAsPortraitAndRefusesUnlocking) {
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    OrientationObserver::SetAndroidLock(true);
    // Portrait is the answer although the screen reports LandscapeLeft.
    EXPECT_TRUE(OrientationObserver::IsPortrate());
    // An unlock that went through would switch the screen to AutoRotation, so the unchanged
    // orientation shows the refusal. Locking is still carried out below.
    OrientationObserver::OrientationLock(false);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft) << "unlocking refused";
    OrientationObserver::OrientationLock(true);
    EXPECT_FALSE(Screen::autorotateToPortrait());
    EXPECT_FALSE(Screen::autorotateToLandscapeRight());
    // The lock is static and Screen::Reset belongs to another class, so the test puts it back
    // itself.
    OrientationObserver::SetAndroidLock(false);
}

TEST_F(OrientationTest, UnlockingAllowsEveryTurnAndAutoRotates) {
    // Locking first clears the permissions, so the true values further down can only come from the
    // unlock.
    OrientationObserver::OrientationLock(true);
    EXPECT_FALSE(Screen::autorotateToPortraitUpsideDown());
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    OrientationObserver::OrientationLock(false);
    EXPECT_TRUE(Screen::autorotateToPortrait());
    EXPECT_TRUE(Screen::autorotateToPortraitUpsideDown());
    EXPECT_TRUE(Screen::autorotateToLandscapeLeft());
    EXPECT_TRUE(Screen::autorotateToLandscapeRight());
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::AutoRotation);
}

TEST_F(OrientationTest, CameraResolutionFollowsPortraitAndLandscapeLeftOnly) {
    UICamera* kit = MakeMainCamera();
    OrientationObserver::UpdateCamResolution(ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(kit->nativeResolution, Vec2(960, 640));
    // Half the native height at 100 pixels a unit: 640 / 2 / 100 = 3.2, and 960 / 2 / 100 = 4.8
    // for portrait below.
    EXPECT_FLOAT_EQ(kit->camera()->orthographicSize(), 3.2f) << "the projection follows";
    OrientationObserver::UpdateCamResolution(ScreenOrientation::LandscapeRight);
    // Following this one would bring back 640 × 960, so the unchanged value shows that it is
    // ignored.
    OrientationObserver::UpdateCamResolution(ScreenOrientation::PortraitUpsideDown);
    EXPECT_EQ(kit->nativeResolution, Vec2(960, 640));
    OrientationObserver::UpdateCamResolution(ScreenOrientation::Portrait);
    EXPECT_EQ(kit->nativeResolution, Vec2(640, 960));
    EXPECT_FLOAT_EQ(kit->camera()->orthographicSize(), 4.8f);
}

TEST_F(OrientationTest, CameraResolutionGoesToTheInheritedSettings) {
    UICamera* kit = MakeMainCamera();
    UICamera* shared = engine::World::Create("settings")->AddComponent<UICamera>();
    kit->inheritConfig = shared;
    OrientationObserver::UpdateCamResolution(ScreenOrientation::LandscapeLeft);
    // The new resolution is written to the shared settings and the camera's own value stays as it
    // was. The projection still becomes 3.2, because it is computed from the inherited value.
    EXPECT_EQ(shared->nativeResolution, Vec2(960, 640));
    EXPECT_EQ(kit->nativeResolution, Vec2(640, 960));
    EXPECT_FLOAT_EQ(kit->camera()->orthographicSize(), 3.2f);
}

TEST_F(OrientationTest, CameraResolutionWithoutUiCameraOrMainCameraChangesNothing) {
    // There is no main camera at this point. The second call finds one that has no UICamera, and
    // its size must keep the initial 5.
    OrientationObserver::UpdateCamResolution(ScreenOrientation::LandscapeLeft);
    engine::SceneObject* plain = engine::World::Create("Main Camera");
    plain->SetTag(engine::Camera::kMainCameraTag);
    auto* camera = plain->AddComponent<engine::Camera>();
    OrientationObserver::UpdateCamResolution(ScreenOrientation::LandscapeLeft);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.0f);
}

// Adds a running observer and records what it reports through its two static hooks, the change
// callback and the broadcaster.
class ObserverTest : public OrientationTest {
protected:
    ObserverTest() {
        kit = MakeMainCamera();
        // Both hooks and the camera are in place before the observer is created, so nothing it
        // reports can be missed.
        OrientationObserver::SetOnChange([this](ScreenOrientation o) { heard.push_back(o); });
        OrientationObserver::SetBroadcaster([this](const char* message, ScreenOrientation) { sent.push_back(message); });
        engine::World::Create("observer")->AddComponent<OrientationObserver>();
    }
    ~ObserverTest() override {
        // The hooks are static and capture this fixture, so they must be cleared before the
        // recording vectors are destroyed.
        OrientationObserver::SetOnChange(nullptr);
        OrientationObserver::SetBroadcaster(nullptr);
    }

    UICamera* kit = nullptr;
    std::vector<ScreenOrientation> heard;
    std::vector<std::string> sent;
};

TEST_F(ObserverTest, TurnIsAppliedAtOnceAndToldOneFrameAfterThePixelsTurn) {
    ASSERT_EQ(OrientationObserver::Orientation(), ScreenOrientation::Portrait);
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    // The first frame takes over the new orientation and the camera resolution. The notice is held
    // back separately until the width and height have turned too.
    Step();
    EXPECT_EQ(OrientationObserver::Orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(kit->nativeResolution, Vec2(960, 640));
    Step(5);
    EXPECT_TRUE(heard.empty()) << "the screen's pixels are still portrait";

    Screen::SetSize(960, 640);
    Step();
    EXPECT_TRUE(heard.empty()) << "never in the frame the pixels turn";
    Step();
    EXPECT_EQ(heard, std::vector<ScreenOrientation>{ScreenOrientation::LandscapeLeft});
    EXPECT_EQ(sent, std::vector<std::string>{OrientationObserver::kChangedMessage});
    // More frames with the same state must not repeat the notice.
    Step(3);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(ObserverTest, UpsideDownStaysPortraitAndLandscapeRightIsReportedAsLeft) {
    Screen::SetOrientation(ScreenOrientation::PortraitUpsideDown);
    // Three frames are enough for a notice to arrive, so the empty list means that upside down is
    // not treated as a change.
    Step(3);
    EXPECT_EQ(OrientationObserver::Orientation(), ScreenOrientation::Portrait);
    EXPECT_TRUE(heard.empty());

    Screen::SetOrientation(ScreenOrientation::LandscapeRight);
    // Pixels and orientation turn together here, so the notice does not have to wait for a later
    // size change.
    Screen::SetSize(960, 640);
    Step(3);
    EXPECT_EQ(OrientationObserver::Orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(heard, std::vector<ScreenOrientation>{ScreenOrientation::LandscapeLeft});
}

TEST_F(ObserverTest, ATurnBackBeforeThePixelsFollowedIsTheOnlyOneTold) {
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    Step(2);
    // The LandscapeLeft notice is still waiting, as the pixels are 640 × 960. They already fit
    // Portrait, so the newer turn replaces the waiting one and is told by itself.
    Screen::SetOrientation(ScreenOrientation::Portrait);
    Step(3);
    EXPECT_EQ(heard, std::vector<ScreenOrientation>{ScreenOrientation::Portrait});
    Screen::SetSize(960, 640);  // the old turn's pixels arrive late: nobody waits for them now
    // With Portrait reported, the wide window would count as LandscapeLeft and start a new turn.
    // Upside down is taken as reported and keeps the observer at Portrait.
    Screen::SetOrientation(ScreenOrientation::PortraitUpsideDown);
    Step(3);
    EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
