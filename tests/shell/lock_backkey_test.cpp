/*
 * Tests how the shell locks the screen and how the Android back key reaches scenes and popups.
 * Recording scenes and popups write their callbacks to a shared trace, and many cases compare the
 * whole trace, so an extra callback fails as well as a missing one. The busy indicator and the
 * message block are checked as objects in the world, by active state, scale and position. The back
 * key cases feed a scripted key and step the headless clock, because the release frame and the
 * time between releases decide whether a press is delivered.
 */
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/UIText.h"
#include "scene_fixture.h"
#include "shell/BackKeyCheck.h"
#include "shell/IndicatorWithMessage.h"
#include "shell/MessageBlock.h"
#include "shell/NativeActivityIndicator.h"
#include "shell/UICamera.h"

using Vantrel::IndicatorWithMessage;
using Vantrel::NativeActivityIndicator;
using Vantrel::Scene;
using namespace scenetest;

namespace {

class LockTest : public SceneFixture {};

TEST_F(LockTest, WithAPopupOpenOnlyThePopupsCurtainIsSwitched) {
    EnterA();
    Scene::ShowPopup("P");
    // Drops what entering the scene and opening the popup recorded, so the comparison below sees
    // the lock's own callbacks alone.
    TakeTrace();
    Scene::Lock();
    EXPECT_EQ(TakeTrace(), (Trace{"P.OnCurtainActive(true)"}));
    EXPECT_TRUE(Scene::IsLocked());
    Scene::Unlock();
    EXPECT_EQ(TakeTrace(), (Trace{"P.OnCurtainActive(false)"}));
    // The scene under an open popup keeps its curtain on. The unlock must not lift it, since the
    // lock switched only the popup's.
    EXPECT_TRUE(CurtainOn("A"));
    EXPECT_FALSE(Scene::IsLocked());
}

TEST_F(LockTest, WithOnlyASceneItsCurtainIsSwitched) {
    EnterA();
    Scene::Lock();
    EXPECT_EQ(TakeTrace(), (Trace{"A.OnCurtainActive(true)"}));
    Scene::Unlock();
    EXPECT_EQ(TakeTrace(), (Trace{"A.OnCurtainActive(false)"}));
}

TEST_F(LockTest, BeforeAnySceneOnlyTheFlagChanges) {
    Scene::Lock();
    EXPECT_TRUE(Scene::IsLocked());
    Scene::Unlock();
    EXPECT_FALSE(Scene::IsLocked());
    EXPECT_TRUE(TakeTrace().empty());
}

TEST_F(LockTest, ALockWithAMessageShowsTheBusyIndicatorAndTheUnlockHidesIt) {
    Scene::Lock("Loading");
    IndicatorWithMessage* indicator = IndicatorWithMessage::instance();
    ASSERT_NE(indicator, nullptr);
    EXPECT_TRUE(indicator->sceneObject()->activeSelf());
    EXPECT_EQ(indicator->Text(), "Loading");
    EXPECT_TRUE(NativeActivityIndicator::IsRunning());
    Scene::Unlock();
    EXPECT_FALSE(indicator->sceneObject()->activeSelf());
    EXPECT_FALSE(NativeActivityIndicator::IsRunning());
    // A second unlock with nothing locked changes nothing: the indicator stays the same object and
    // the flag stays off.
    Scene::Unlock();
    EXPECT_EQ(IndicatorWithMessage::instance(), indicator);
    EXPECT_FALSE(Scene::IsLocked());
}

TEST_F(LockTest, TheBusyIndicatorIsMadeOnceAndHideBeforeShowLeavesItOff) {
    // Hide without an earlier Show already makes the indicator, so instance() is not null
    // afterwards, but its object stays inactive and the native spinner does not run.
    IndicatorWithMessage::Hide();
    IndicatorWithMessage* indicator = IndicatorWithMessage::instance();
    ASSERT_NE(indicator, nullptr);
    EXPECT_FALSE(indicator->sceneObject()->activeSelf());
    EXPECT_FALSE(NativeActivityIndicator::IsRunning());
    IndicatorWithMessage::Show("Loading...");
    IndicatorWithMessage::Show("Loading...");
    // Searches the whole world by name, because comparing instance() alone would not reveal a
    // stray second object.
    EXPECT_EQ(engine::World::FindAll([](const engine::SceneObject& o) {
                  return o.name() == IndicatorWithMessage::kObjectName;
              }).size(),
              1u);
    EXPECT_EQ(IndicatorWithMessage::instance()->Text(), "Loading...");
}

// Locks do not nest: the unlock that ends a change half ends a lock taken during the change.
TEST_F(LockTest, OneUnlockEndsEveryLock) {
    Scene::Lock();
    // A lock taken with true instead of a text shows the default message. Two locks have been
    // taken by now, yet one unlock clears the flag.
    Scene::Lock(true);
    EXPECT_EQ(IndicatorWithMessage::instance()->Text(), Scene::kDefaultLockMessage);
    Scene::Unlock();
    EXPECT_FALSE(Scene::IsLocked());

    EnterA();
    Scene::ChangeTo("B");
    Scene::Lock();
    // Runs 0.05 s past the first half of the change. The next kHalf brings the total to 2 * kHalf
    // + 0.05, past the end of the whole change.
    runtime.AdvanceSeconds(kHalf + 0.05);
    EXPECT_TRUE(Scene::IsLocked());  // the enter half locks again
    runtime.AdvanceSeconds(kHalf);
    EXPECT_FALSE(Scene::IsLocked());
}

TEST_F(LockTest, TheMessageBlockCoversTheViewOfACameraWithoutTheSpriteKit) {
    engine::SceneObject* camObject = engine::World::Create("cam");
    auto* cam = camObject->AddComponent<engine::Camera>();
    // The orthographic size is half the view's height: 8 gives a view 16 high, and the aspect of
    // 0.5 makes it 16 * 0.5 = 8 wide. The plane must be scaled to exactly that 8 by 16.
    cam->SetOrthographicSize(8);
    cam->SetAspect(0.5f);
    engine::SceneObject* blockObject = engine::World::Create("block");
    auto* block = blockObject->AddComponent<Vantrel::MessageBlock>();
    block->circle = engine::World::Create("circle", blockObject);
    block->message = engine::World::Create("text", blockObject);
    block->plane = engine::World::Create("plane", blockObject);
    block->Show(*cam);
    EXPECT_EQ(blockObject->transform().parent(), &camObject->transform());
    const engine::Vec3 plane = block->plane->transform().localScale();
    EXPECT_FLOAT_EQ(plane.x, 8.0f);
    EXPECT_FLOAT_EQ(plane.y, 16.0f);
    EXPECT_FLOAT_EQ(block->circle->transform().localScale().x, 8.0f);
    EXPECT_FLOAT_EQ(block->message->transform().localScale().x, 8.0f * Vantrel::MessageBlock::kTextScale);
    EXPECT_FLOAT_EQ(block->message->transform().localPosition().y, -1.2f);
    block->Hide();
    runtime.StepFrames(30);
    EXPECT_TRUE(blockObject->activeSelf());  // only its user switches it off
}

TEST_F(LockTest, OnASpriteKitCameraTheMessageBlockSitsInTheMiddleOfTheView) {
    using Origin = Vantrel::UICamera::OrthographicOrigin;
    struct Case {
        Origin origin;
        engine::Vec3 position;
        float viewLeft;
    };
    // 640 x 960 design at 100 pixels a unit, height kept, aspect 0.5: a 4.8 x 9.6 view.
    const Case cases[] = {
        {Origin::Center, {0.0f, 0.0f, 1.0f}, -2.4f},
        {Origin::BottomLeft, {2.4f, 4.8f, 1.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.origin == Origin::Center ? "centre" : "bottom-left");
        engine::SceneObject* camObject = engine::World::Create("kitcam");
        auto* cam = camObject->AddComponent<engine::Camera>();
        cam->SetAspect(0.5f);
        auto* kit = camObject->AddComponent<Vantrel::UICamera>();
        kit->orthographicOrigin = c.origin;
        // No frame is stepped in this test, so the camera is brought up to date by hand before its
        // view is read and the block is placed in it.
        kit->UpdateCameraMatrices();
        EXPECT_NEAR(cam->viewRect().x, c.viewLeft, 1e-5);
        engine::SceneObject* blockObject = engine::World::Create("block");
        auto* block = blockObject->AddComponent<Vantrel::MessageBlock>();
        // Circle and message are not assigned here, so Show has to work with the plane alone.
        block->plane = engine::World::Create("plane", blockObject);
        block->Show(*cam);
        const engine::Vec3 at = blockObject->transform().localPosition();
        EXPECT_NEAR(at.x, c.position.x, 1e-5);
        EXPECT_NEAR(at.y, c.position.y, 1e-5);
        EXPECT_NEAR(at.z, c.position.z, 1e-5);
        EXPECT_NEAR(block->plane->transform().localScale().x, 4.8f, 1e-5);
        EXPECT_NEAR(block->plane->transform().localScale().y, 9.6f, 1e-5);
    }
}

class BackKeyTest : public SceneFixture {
protected:
    // Escape down and, a frame later, up: the release frame is where the key counts.
    void PressBack() {
        engine::ScriptedInput::Back();
        runtime.StepFrames(2);
    }
    // Counting drains the trace, so each call sees only the escapes since the trace was last
    // taken. The whole line must match, which keeps other roots and callbacks out of the count.
    int Escapes(const std::string& root) {
        int count = 0;
        for (const std::string& line : TakeTrace()) count += line == root + ".OnEscape" ? 1 : 0;
        return count;
    }
};

TEST_F(BackKeyTest, ReleasesLessThanASecondApartAreIgnored) {
    EnterA();
    Scene::SetEnableAndroidEscapeEvent(true);
    runtime.AdvanceSeconds(1.1);
    PressBack();
    EXPECT_EQ(Escapes("A"), 1);
    // PressBack itself takes two frames, so they are subtracted here to put the release 0.5 s
    // after the previous one. The third release comes 0.7 s after the ignored one and still
    // counts, which shows that an ignored release does not restart the wait.
    runtime.AdvanceSeconds(0.5 - 2 * engine::HeadlessRuntime::kFrameSeconds);
    PressBack();  // 0.5 s after the first
    EXPECT_EQ(Escapes("A"), 0);
    runtime.AdvanceSeconds(0.7 - 2 * engine::HeadlessRuntime::kFrameSeconds);
    PressBack();  // 1.2 s after the first
    EXPECT_EQ(Escapes("A"), 1);
}

TEST_F(BackKeyTest, TheBackKeyGoesToTheTopPopupBeforeTheScene) {
    EnterA();
    Scene::SetEnableAndroidEscapeEvent(true);
    Scene::ShowPopup("P");
    // Waits out the first second after enabling, during which a release would be ignored.
    runtime.AdvanceSeconds(1.1);
    TakeTrace();
    PressBack();
    EXPECT_EQ(TakeTrace(), (Trace{"P.OnEscape"}));
}

// A press while a popup slides is delivered like any other: during its show to the popup,
// during the close of the last one to the scene below.
TEST_F(BackKeyTest, APressWhileAPopupSlidesIsDelivered) {
    EnterA();
    Scene::SetEnableAndroidEscapeEvent(true);
    runtime.AdvanceSeconds(1.1);
    Scene::ShowPopup("Slow");
    runtime.AdvanceSeconds(0.1);
    ASSERT_TRUE(Scene::IsPopupShowing());
    TakeTrace();
    PressBack();
    EXPECT_EQ(TakeTrace(), (Trace{"Slow.OnEscape"}));
    // Lets the show finish and also puts more than a second between the two releases; otherwise
    // the second press would be dropped for coming too soon.
    runtime.AdvanceSeconds(1.0);
    ASSERT_FALSE(Scene::IsPopupShowing());
    ASSERT_TRUE(Scene::ClosePopup("Slow"));
    runtime.AdvanceSeconds(0.1);
    ASSERT_TRUE(Scene::IsPopupClosing());
    TakeTrace();
    PressBack();
    EXPECT_EQ(TakeTrace(), (Trace{"A.OnEscape"}));
}

TEST_F(BackKeyTest, WhileLockedItIsIgnoredButTimeKeepsCounting) {
    EnterA();
    Scene::SetEnableAndroidEscapeEvent(true);
    Scene::Lock();
    // The locked release falls at about 0.63 s and the last one at about 1.27 s. The last one gets
    // through only if the clock ran during the lock and the locked press did not restart it.
    runtime.AdvanceSeconds(0.6);
    PressBack();
    runtime.AdvanceSeconds(0.6);
    EXPECT_EQ(Escapes("A"), 0);
    Scene::Unlock();
    PressBack();  // more than a second has passed since the check started
    EXPECT_EQ(Escapes("A"), 1);
}

TEST_F(BackKeyTest, EnablingTwiceStillDeliversEachPressOnce) {
    EnterA();
    Scene::SetEnableAndroidEscapeEvent(true);
    Scene::SetEnableAndroidEscapeEvent(true);
    runtime.AdvanceSeconds(1.1);
    PressBack();
    EXPECT_EQ(Escapes("A"), 1);
    Scene::SetEnableAndroidEscapeEvent(false);
    // The wait rules out the one-second limit as the reason for the silence: only the disabling
    // can explain it.
    runtime.AdvanceSeconds(1.1);
    PressBack();
    EXPECT_EQ(Escapes("A"), 0);
}

TEST_F(BackKeyTest, EscapeWithNothingCurrentOnlyWarns) {
    Scene::Escape();
    EXPECT_TRUE(Warned("Escape : Does not response any scene or popup."));
}

}  // namespace
