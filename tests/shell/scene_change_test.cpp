/*
 * Checks how Scene moves from one scene to the next: the leave half, the enter half, the lock
 * around them, the history and the refused changes. Tests start a change, advance the runtime by
 * halves of the change time, and compare the callbacks recorded in a shared trace. Further tests
 * cover popups that stay open across a change, typed messages, the size of the curtain and the
 * boot time. The last one replaces a whole engine scene, after which the registry is built again
 * from the new one.
 */
#include "engine/core/EngineScenes.h"
#include "engine/input/BoxCollider.h"
#include "engine/storage/Preferences.h"
#include "scene_fixture.h"
#include "shell/ScreenRegistry.h"
#include "shell/UICamera.h"

using Vantrel::Scene;
using namespace scenetest;

namespace {

class SceneChangeTest : public SceneFixture {};

TEST_F(SceneChangeTest, FirstChangeBuildsTheRegistryAndEntersWithoutALeaveHalf) {
    BuildStandardScreens();
    ASSERT_TRUE(Scene::ChangeTo("A", std::string("start")));

    // The first steps run inside the call: every registered root is off but the entered one.
    EXPECT_EQ(TakeTrace(), (Trace{"A.DoDataExchange", "A.OnEnterScene(start)"}));
    EXPECT_TRUE(Root("A")->activeSelf());
    for (const char* name : {"B", "P", "Q", "Slow"}) EXPECT_FALSE(Root(name)->activeSelf()) << name;
    EXPECT_EQ(Scene::CurrentScene(), Root("A"));
    EXPECT_TRUE(Scene::IsLocked());
    EXPECT_EQ(pageViews, (std::vector<std::string>{"A"}));

    // Stops 0.05 seconds before the half ends, where nothing may be heard yet; the next step of
    // 0.1 crosses the end.
    runtime.AdvanceSeconds(kHalf - 0.05);
    EXPECT_TRUE(TakeTrace().empty());
    runtime.AdvanceSeconds(0.1);
    // The curtain goes off twice, once for the finished entry and once for the unlock, so a
    // handler must bear the repeated call.
    EXPECT_EQ(TakeTrace(), (Trace{"A.OnDidEnterScene", "A.OnCurtainActive(false)", "A.OnCurtainActive(false)"}));
    EXPECT_FALSE(Scene::IsLocked());
    // The first change leaves no scene behind, so there is nothing to go back to.
    EXPECT_TRUE(Scene::History().Empty());
}

TEST_F(SceneChangeTest, ChangeFromAToBRunsTheLeaveThenTheEnterHalf) {
    EnterA();
    ASSERT_TRUE(Scene::ChangeTo("B", 7));
    // Lock and leave start both switch A's curtain on.
    EXPECT_EQ(TakeTrace(), (Trace{"A.OnCurtainActive(true)", "A.OnCurtainActive(true)", "A.OnWillLeaveScene"}));
    // A stays current for the whole leave half. Code that asks for the current scene right after
    // ChangeTo still gets the old one.
    EXPECT_EQ(Scene::CurrentScene(), Root("A"));

    runtime.AdvanceSeconds(kHalf + 0.01);
    // A is left and switched off (so its unlock reaches nobody); B is entered in the same step.
    EXPECT_EQ(TakeTrace(), (Trace{"A.OnLeaveScene", "B.DoDataExchange", "B.OnEnterScene(7)"}));
    EXPECT_FALSE(Root("A")->activeSelf());
    EXPECT_TRUE(Root("B")->activeSelf());
    EXPECT_EQ(Scene::CurrentScene(), Root("B"));
    EXPECT_TRUE(Scene::IsLocked());

    // The second half starts in the step that left A, so one more half completes the change.
    runtime.AdvanceSeconds(kHalf);
    EXPECT_EQ(TakeTrace(), (Trace{"B.OnDidEnterScene", "B.OnCurtainActive(false)", "B.OnCurtainActive(false)"}));
    EXPECT_FALSE(Scene::IsLocked());
    // The count is asserted before the entry is read, so a missing entry stops the test instead of
    // reading out of range.
    ASSERT_EQ(Scene::History().Count(), 1u);
    ASSERT_FALSE(Scene::History().Empty());
    EXPECT_EQ(Scene::History()[0], "A");
}

TEST_F(SceneChangeTest, ChangingToTheCurrentSceneLeavesAndReentersTheSameRoot) {
    EnterA();
    Scene::ChangeTo("A");
    // Both halves and a little more, so the trace holds the complete change.
    runtime.AdvanceSeconds(2 * kHalf + 0.1);
    const Trace trace = TakeTrace();
    const auto leave = std::find(trace.begin(), trace.end(), "A.OnLeaveScene");
    const auto enter = std::find(trace.begin(), trace.end(), "A.DoDataExchange");
    ASSERT_NE(leave, trace.end());
    ASSERT_NE(enter, trace.end());
    // Both iterators point into the same trace, so comparing them compares the order: the scene is
    // left before it is entered again.
    EXPECT_LT(leave, enter);
    EXPECT_NE(std::find(enter, trace.end(), "A.OnEnterScene(root)"), trace.end());
    EXPECT_TRUE(Root("A")->activeSelf());
    ASSERT_EQ(Scene::History().Count(), 1u);
    ASSERT_FALSE(Scene::History().Empty());
    // A change to the same scene is recorded like any other, so going back from here would lead to
    // A again.
    EXPECT_EQ(Scene::History()[0], "A");
}

TEST_F(SceneChangeTest, AnUnregisteredSceneNameChangesNothing) {
    EnterA();
    EXPECT_FALSE(Scene::ChangeTo("../Nowhere"));
    runtime.AdvanceSeconds(2 * kHalf);
    EXPECT_TRUE(TakeTrace().empty());
    EXPECT_EQ(Scene::CurrentScene(), Root("A"));
    // The refusal leaves no change marked as running, which would hold up the next one. The error
    // log is what tells of it.
    EXPECT_FALSE(Scene::IsChangingScene());
    EXPECT_FALSE(errors.empty());
}

TEST_F(SceneChangeTest, AMissingContainerRefusesTheFirstChange) {
    AddScene("A");
    engine::World::Create(Scene::kGameSceneName);  // no popup or overlay container
    // The scene itself is built properly, so the missing containers are the only reason for the
    // refusal.
    Vantrel::ScreenCatalog::BuildScreen(*engine::World::Find(Scene::kGameSceneName), "A", {}, {});
    EXPECT_FALSE(Scene::ChangeTo("A"));
    EXPECT_EQ(Scene::CurrentScene(), nullptr);
    EXPECT_FALSE(Scene::IsChangingScene());
}

// Two changes asked in the same frame used to run side by side and leave both new scenes on.
TEST_F(SceneChangeTest, ASecondChangeWaitsForTheRunningOneSoOnlyOneSceneIsEverOn) {
    AddScene("C");
    EnterA();
    Scene::ChangeTo("B");
    // Asked while A is still being left. The call is kept and runs after B has been entered.
    Scene::ChangeTo("C");
    // Each frame is checked and not just the end, because two scenes could be on together for a
    // single frame only.
    for (int frame = 0; frame < 200; ++frame) {
        runtime.StepFrames(1);
        int active = 0;
        for (const char* name : {"A", "B", "C"}) active += Root(name)->activeSelf() ? 1 : 0;
        // Zero is allowed as well as one; the rule is only that two are never on together.
        ASSERT_LE(active, 1) << "frame " << frame;
    }
    EXPECT_EQ(Scene::CurrentScene(), Root("C"));
    EXPECT_TRUE(Root("C")->activeSelf());
    EXPECT_FALSE(Scene::IsChangingScene());
    EXPECT_FALSE(Scene::IsLocked());
    // B is in the history too, which shows that it was fully entered and left on the way to C and
    // not skipped.
    ASSERT_EQ(Scene::History().Count(), 2u);
    ASSERT_FALSE(Scene::History().Empty());
    EXPECT_EQ(Scene::History()[0], "A");
    EXPECT_EQ(Scene::History()[1], "B");
}

TEST_F(SceneChangeTest, EnteringWithAPopupOpenKeepsTheSceneCurtainOn) {
    EnterA();
    Scene::ShowPopup("P");
    Scene::ChangeTo("B");
    runtime.AdvanceSeconds(4 * kHalf);
    EXPECT_EQ(Scene::CurrentScene(), Root("B"));
    // The popup stays open across the change, so the new scene has to start covered, or input
    // would reach it beneath the popup.
    EXPECT_TRUE(CurtainOn("B"));
    EXPECT_FALSE(CurtainOn("P"));
    EXPECT_EQ(Scene::CurrentPopup(), Root("P"));
}

TEST_F(SceneChangeTest, PopupBaseDepthLiesAboveTheHighestSceneCameraAndRisesOnARebuild) {
    AddScene("A", 0);
    AddScene("B", 2.5f);
    Vantrel::ScreenCatalog::BuildContainers();
    ASSERT_TRUE(Vantrel::ScreenRegistry::Build());
    // With the highest scene camera at 2.5 the base is 3. Building again gives 4 and not 3 once
    // more, so depths should be compared with the current base and not with a stored one.
    EXPECT_FLOAT_EQ(Scene::popupBaseDepth(), 3.0f);
    ASSERT_TRUE(Vantrel::ScreenRegistry::Build());
    EXPECT_FLOAT_EQ(Scene::popupBaseDepth(), 4.0f);
}

TEST_F(SceneChangeTest, HistoryKeepsTheTenNewestAndBackReturnsToTheNewest) {
    // With nothing in the history there is nowhere to go, and the call reports false.
    EXPECT_FALSE(Scene::Back({}));
    for (int i = 0; i < 12; ++i) Scene::AddHistory("S" + std::to_string(i));
    ASSERT_EQ(Scene::History().Count(), 10u);
    ASSERT_FALSE(Scene::History().Empty());
    // Of S0 to S11 the two oldest, S0 and S1, have dropped out, and index 0 holds the oldest one
    // left.
    EXPECT_EQ(Scene::History()[0], "S2");

    // The made-up names are not registered scenes, so they are removed before Back is used for a
    // real return.
    Scene::ClearHistory();
    EnterA();
    Scene::ChangeTo("B");
    runtime.AdvanceSeconds(4 * kHalf);
    ASSERT_TRUE(Scene::Back(std::string("back")));
    runtime.AdvanceSeconds(4 * kHalf);
    EXPECT_EQ(Scene::CurrentScene(), Root("A"));
    // Going back records nothing.
    EXPECT_TRUE(Scene::History().Empty());
}

TEST_F(SceneChangeTest, BootTimeIsRecordedAtTheFirstSceneEntryOnly) {
    BuildStandardScreens();
    runtime.AdvanceSeconds(1.0);
    Scene::ChangeTo("A");
    // The time is taken at the end of the entry and not when the change is asked for.
    EXPECT_FALSE(Scene::hasEnteredFirstScene());
    runtime.AdvanceSeconds(kHalf + 0.05);
    ASSERT_TRUE(Scene::hasEnteredFirstScene());
    const float bootTime = engine::Preferences::GetFloat(Scene::kBootTimeKey, 0);
    // One second of waiting and the enter half of about 0.5 give 1.5.
    EXPECT_NEAR(bootTime, 1.5, 0.05);
    ASSERT_EQ(events.size(), 1u);
    // A search from the end limited to position 0 matches only there, so this asks whether the
    // event starts with the text.
    EXPECT_EQ(events[0].rfind("BootTime|", 0), 0u);
    ASSERT_FALSE(events[0].empty());
    EXPECT_EQ(events[0].back(), '|');  // the second value is empty

    Scene::ChangeTo("B");
    runtime.AdvanceSeconds(4 * kHalf);
    EXPECT_EQ(events.size(), 1u);
    // The stored value must stay as it was, although the second entry happened much later.
    EXPECT_FLOAT_EQ(engine::Preferences::GetFloat(Scene::kBootTimeKey, 0), bootTime);
}

// A component that answers one named message by writing its object's name to the shared trace, so
// the order of the entries shows who was reached and when.
class TypedTarget : public engine::Component {
public:
    TypedTarget() {
        Answer("SaveGame", [this] { SharedTrace().push_back(sceneObject()->name() + ".SaveGame"); });
    }
};

TEST_F(SceneChangeTest, TypedMessagesReachTheSceneThenTheOpenPopupsCarryingTheType) {
    // No scene has been entered yet, so there is no one to answer and the call returns false.
    EXPECT_FALSE(Scene::SendMessage<TypedTarget>("SaveGame"));
    EnterA();
    Scene::ShowPopup("P");
    Scene::ShowPopup("Q");
    Root("A")->AddComponent<TypedTarget>();
    Root("P")->AddComponent<TypedTarget>();
    TakeTrace();
    // Q is open and on top but has no TypedTarget, so it is passed over and the message still
    // reaches P below it.
    EXPECT_TRUE(Scene::SendMessage<TypedTarget>("SaveGame"));
    EXPECT_EQ(TakeTrace(), (Trace{"A.SaveGame", "P.SaveGame"}));
    // The popups in stack order, the top one first.
    Root("Q")->AddComponent<TypedTarget>();
    EXPECT_TRUE(Scene::SendMessage<TypedTarget>("SaveGame"));
    EXPECT_EQ(TakeTrace(), (Trace{"A.SaveGame", "Q.SaveGame", "P.SaveGame"}));
}

TEST_F(SceneChangeTest, SwitchingACurtainOnSizesItOverTheCameraView) {
    engine::SceneObject* root = engine::World::Create("Plain");
    engine::SceneObject* cam = engine::World::Create("cam", root);
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5);
    camera->SetAspect(0.5f);
    engine::SceneObject* curtain = engine::World::Create("curtain", root);
    auto* box = curtain->AddComponent<engine::BoxCollider>();
    // Starts switched off, so that finding it active later proves that SetCurtain did it.
    curtain->SetActive(false);

    Scene::SetCurtain(root, true);
    EXPECT_TRUE(curtain->activeSelf());
    const engine::Vec3 size = box->size();
    // The orthographic size is half the height, so the view is 10 high and, at aspect 0.5, 5 wide.
    // The curtain is 1.2 times that, 6 x 12, and so reaches past every edge.
    EXPECT_NEAR(size.x, 6.0f, 1e-5);
    EXPECT_NEAR(size.y, 12.0f, 1e-5);
    EXPECT_NEAR(size.z, 1.2f, 1e-5);
    Scene::SetCurtain(root, false);
    EXPECT_FALSE(curtain->activeSelf());
}

TEST_F(SceneChangeTest, ACurtainOverASpriteKitCameraWithItsOriginBottomLeftIsCentredOnTheView) {
    using Origin = Vantrel::UICamera::OrthographicOrigin;
    struct Case {
        Origin origin;
        engine::Vec3 centre;
    };
    // 640 x 960 design at 100 pixels a unit, height kept, aspect 0.5: a 4.8 x 9.6 view.
    const Case cases[] = {
        {Origin::Center, {0.0f, 0.0f, 0.0f}},
        {Origin::BottomLeft, {2.4f, 4.8f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.origin == Origin::Center ? "centre" : "bottom-left");
        engine::SceneObject* root = engine::World::Create("Plain");
        engine::SceneObject* cam = engine::World::Create("cam", root);
        cam->AddComponent<engine::Camera>()->SetAspect(0.5f);
        auto* kit = cam->AddComponent<Vantrel::UICamera>();
        // The origin is set before the matrices are updated, so that the view the curtain is laid
        // over already uses it.
        kit->orthographicOrigin = c.origin;
        kit->UpdateCameraMatrices();
        engine::SceneObject* curtain = engine::World::Create("curtain", root);
        auto* box = curtain->AddComponent<engine::BoxCollider>();
        curtain->SetActive(false);

        Scene::SetCurtain(root, true);
        EXPECT_NEAR(box->size().x, 4.8f * 1.2f, 1e-5);
        EXPECT_NEAR(box->size().y, 9.6f * 1.2f, 1e-5);
        // With the origin at the bottom left the view runs from 0 to 4.8 and 0 to 9.6, so its
        // middle is at (2.4, 4.8). A curtain centred on the camera would leave part of the view
        // open to input.
        EXPECT_NEAR(box->center().x, c.centre.x, 1e-5);
        EXPECT_NEAR(box->center().y, c.centre.y, 1e-5);
        EXPECT_NEAR(box->center().z, c.centre.z, 1e-5);
        // The next row builds another root of the same name, so this one is switched off first.
        root->SetActive(false);
    }
}

// Two engine scenes, each with its own screens; the automation path moves from one to the other.
TEST_F(SceneChangeTest, AnEngineSceneChangeHoldsTheNewSceneThenRebuildsTheRegistryFromIt) {
    AddScene("A");
    // Each engine scene brings its own three containers, since the registry refuses a change when
    // one is missing.
    engine::EngineScenes::Register("First", [] {
        engine::SceneObject* scenes = engine::World::Create(Scene::kGameSceneName);
        Vantrel::ScreenCatalog::BuildScreen(*scenes, "A", [](engine::SceneObject& r) { r.AddComponent<RecordingScene>(); },
                                            {});
        engine::World::Create(Scene::kPopupWndName);
        engine::World::Create(Scene::kUIOverlayName);
    });
    engine::EngineScenes::Register("Second", [] {
        engine::SceneObject* scenes = engine::World::Create(Scene::kGameSceneName);
        Vantrel::ScreenCatalog::BuildScreen(*scenes, "C", [](engine::SceneObject& r) { r.AddComponent<RecordingScene>(); },
                                            {});
        engine::World::Create(Scene::kPopupWndName);
        engine::World::Create(Scene::kUIOverlayName);
    });
    engine::EngineScenes::Load("First");
    runtime.StepFrames(1);
    Scene::ChangeTo("A");
    runtime.AdvanceSeconds(2 * kHalf);
    TakeTrace();

    // An unknown engine scene is refused at once and leaves nothing running, so the real change
    // can start on the next line.
    EXPECT_FALSE(Scene::ChangeEmberScene("NoSuchScene", "C", {}, Scene::kSkipLoadingScene));
    ASSERT_TRUE(Scene::ChangeEmberScene("Second", "C", std::string("auto"), Scene::kSkipLoadingScene));
    // The activation is held until nine tenths of twice the change time have passed.
    runtime.AdvanceSeconds(1.7);
    // At 1.7 seconds the new scene is loaded but held, so it has no roots yet and the progress
    // stays just short of 1.
    EXPECT_EQ(engine::EngineScenes::GetByName("Second").rootCount(), 0);
    EXPECT_GT(Scene::LoadingProgress(), 0.9f);
    EXPECT_LT(Scene::LoadingProgress(), 1.0f);
    runtime.AdvanceSeconds(2.0);
    // The old engine scene is gone by now, together with the roots in it, so pointers to its
    // screens must not be kept across such a change.
    EXPECT_FALSE(engine::EngineScenes::GetByName("First").IsValid());
    // Guards the call to name() on the next line against a null scene.
    ASSERT_NE(Scene::CurrentScene(), nullptr);
    EXPECT_EQ(Scene::CurrentScene()->name(), "C");
    const Trace trace = TakeTrace();
    EXPECT_NE(std::find(trace.begin(), trace.end(), "A.OnLeaveScene"), trace.end());
    // The parameter given at the start survives the reload and reaches the screen in the new
    // engine scene.
    EXPECT_NE(std::find(trace.begin(), trace.end(), "C.OnEnterScene(auto)"), trace.end());
}

}  // namespace
