/*
 * Checks the transitions that cover a change of scene: the fading veil, the plain delay, the
 * growing spotlight and the interstitial ad. A change has two halves, and the current scene is
 * swapped between them, so the tests advance the clock to just before and just after the expected
 * moments. The chosen transition is looked up by name and applies to the changes that follow.
 * Transitions are also driven by hand through their routines, where a false result from Step means
 * the routine has ended.
 */
#include <cmath>

#include "engine/core/Templates.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "framework/Context.h"
#include "framework/IAdManager.h"
#include "scene_fixture.h"
#include "shell/DelayTransition.h"
#include "shell/GUISceneFader.h"
#include "shell/GUISceneSpotlight.h"
#include "shell/InterstitialTransition.h"

using Vantrel::GUISceneFader;
using Vantrel::GUISceneSpotlight;
using Vantrel::Scene;
using namespace scenetest;

namespace {

class TransitionTest : public SceneFixture {
protected:
    // The spotlight template is the one some tests here register themselves.
    void TearDown() override { engine::Templates::Unregister(GUISceneSpotlight::kTemplateName); }

    // Needs an existing fader, since the instance is used without a null check; the tests call it
    // after a scene has been entered.
    static float VeilAlpha() { return GUISceneFader::Instance()->fadeColor().a; }
};

// There is no earlier scene to cover, so only the clearing half runs. It starts at 0.3 instead of
// 1 and is over by 0.51 s.
TEST_F(TransitionTest, TheFirstEntryFadesInFromAThirtyPercentVeil) {
    BuildStandardScreens();
    Scene::ChangeTo("A");
    EXPECT_FLOAT_EQ(VeilAlpha(), 0.3f);
    runtime.AdvanceSeconds(0.25);
    EXPECT_GT(VeilAlpha(), 0.0f);
    EXPECT_LT(VeilAlpha(), 0.3f);
    runtime.AdvanceSeconds(0.26);
    EXPECT_FLOAT_EQ(VeilAlpha(), 0.0f);
}

// The clock stops at 0.25, 0.47, 0.51, 0.76 and 1.02 s. The old scene must last until the veil is
// all but opaque, and the swap falls between 0.47 and 0.51 s. Both halves run ahead of a straight
// line: halfway through the first the veil is past 0.5, and halfway through the second already
// below it.
TEST_F(TransitionTest, AChangeDarkensToOpaqueThenClearsOverTheNewScene) {
    EnterA();
    Scene::ChangeTo("B");
    runtime.AdvanceSeconds(0.25);
    EXPECT_GT(VeilAlpha(), 0.5f);
    EXPECT_LT(VeilAlpha(), 1.0f);
    EXPECT_EQ(Scene::CurrentScene(), Root("A"));
    runtime.AdvanceSeconds(0.22);
    EXPECT_GT(VeilAlpha(), 0.95f);
    EXPECT_EQ(Scene::CurrentScene(), Root("A"));
    runtime.AdvanceSeconds(0.04);
    EXPECT_EQ(Scene::CurrentScene(), Root("B"));
    EXPECT_TRUE(Root("B")->activeSelf());
    runtime.AdvanceSeconds(0.25);
    EXPECT_GT(VeilAlpha(), 0.0f);
    EXPECT_LT(VeilAlpha(), 0.5f);
    runtime.AdvanceSeconds(0.26);
    EXPECT_FLOAT_EQ(VeilAlpha(), 0.0f);
}

TEST_F(TransitionTest, WithNoChangeTimeEachHalfTakesOneFrame) {
    EnterA();
    // A negative time is raised to 0. The change still takes two frames, one that swaps the scene
    // and one that clears the veil.
    Scene::SetSceneChangeTime(-3);
    EXPECT_FLOAT_EQ(Scene::SceneChangeTime(), 0.0f);
    Scene::ChangeTo("B");
    runtime.StepFrames(1);
    EXPECT_EQ(Scene::CurrentScene(), Root("B"));
    runtime.StepFrames(1);
    EXPECT_FALSE(Scene::IsChangingScene());
    EXPECT_FLOAT_EQ(VeilAlpha(), 0.0f);
}

TEST_F(TransitionTest, DelayWithoutDurationEndsAtOnce) {
    Vantrel::DelayTransition delay;
    engine::Routine in = delay.CoTransitionIn(0);
    // No frame is spent waiting: the very first step reports the end.
    EXPECT_FALSE(in.Step());
    engine::Routine out = delay.CoTransitionOut(0);
    EXPECT_FALSE(out.Step());
}

TEST_F(TransitionTest, TheDefaultTransitionCanBeSwitchedOnlyToAKnownKind) {
    EXPECT_EQ(Scene::TransitionName(), "Fade");
    // Emptied so that the next check sees only what choosing the current name again logs, which
    // must be nothing.
    infos.clear();
    Scene::SetTransitionName("Fade");
    EXPECT_FALSE(Logged("New transition name - Fade"));
    // A name that matches no known kind is refused and the earlier choice stays.
    Scene::SetTransitionName("../Fade");
    EXPECT_EQ(Scene::TransitionName(), "Fade");
    Scene::SetTransitionName("Delay");
    EXPECT_TRUE(Logged("New transition name - Delay"));
    // Compares addresses: the transition handed out is the registered object itself, so state set
    // on it is shared between uses.
    EXPECT_EQ(&Scene::CreateTransition("A", true), Scene::FindTransition("Delay"));
    for (const char* kind : {"Spotlight", "StarSpotlight", "HexagonSpotlight", "Custom", "Interstitial"}) {
        ASSERT_NE(Scene::FindTransition(kind), nullptr) << kind;
        EXPECT_EQ(Scene::FindTransition(kind)->Name(), kind);
    }
}

float RadiusOf(const engine::Vec3& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

TEST_F(TransitionTest, SpotShapesAreFansTurningClockwiseFromStraightUp) {
    struct Shape {
        std::shared_ptr<engine::Mesh> mesh;
        std::size_t vertices;
        float secondRadius;
    };
    // Vertex counts include the centre: 30, 10 and 6 rim points plus one. The star alternates
    // between outer and inner points, which is why its second point lies at half the radius.
    const Shape shapes[] = {{GUISceneSpotlight::CircleMesh(), 31, 1.0f},
                            {GUISceneSpotlight::StarMesh(), 11, 0.5f},
                            {GUISceneSpotlight::HexagonMesh(), 7, 1.0f}};
    for (const Shape& shape : shapes) {
        const auto& v = shape.mesh->vertices();
        ASSERT_EQ(v.size(), shape.vertices);
        const std::size_t points = shape.vertices - 1;
        // One triangle for each rim point, as the fan goes all the way round.
        EXPECT_EQ(shape.mesh->triangles().size(), points * 3);
        EXPECT_NEAR(v[1].x, 0.0f, 1e-6);
        EXPECT_NEAR(v[1].y, 1.0f, 1e-6);
        EXPECT_GT(v[2].x, 0.0f);  // clockwise: the second point lies to the right
        EXPECT_NEAR(RadiusOf(v[2]), shape.secondRadius, 1e-5);
        const auto& t = shape.mesh->triangles();
        // The last triangle joins the final rim point back to the first; for the hexagon it is 0,
        // 6, 1. Without it the shape would have a gap.
        EXPECT_EQ((std::vector<int>{t[t.size() - 3], t[t.size() - 2], t[t.size() - 1]}),
                  (std::vector<int>{0, static_cast<int>(points), 1}));
    }
}

void RegisterSpotlightTemplate() {
    engine::Templates::Register(GUISceneSpotlight::kTemplateName, [](engine::SceneObject& root) {
        engine::World::Create("plane", &root);
        // The spot has a renderer but no mesh yet; the chosen spotlight kind supplies its shape.
        engine::World::Create("spot", &root)->AddComponent<engine::MeshRenderer>();
        auto* cam = engine::World::Create("cam", &root)->AddComponent<engine::Camera>();
        // A half height of 4 gives a view 8 high and 8 * 0.75 = 6 wide. Its diagonal is 10, so the
        // spot has to grow to 20.
        cam->SetOrthographicSize(4);
        cam->SetAspect(0.75f);
    });
}

TEST_F(TransitionTest, ASpotlightChangeGrowsTheSpotThenHidesTheRig) {
    RegisterSpotlightTemplate();
    EnterA();
    Scene::SetTransitionName("StarSpotlight");
    Scene::ChangeTo("B");
    engine::SceneObject* rig = GUISceneSpotlight::Rig();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->name(), GUISceneSpotlight::kSpotlightTag);
    EXPECT_TRUE(rig->activeSelf());
    // View 6 x 8: twice the diagonal.
    EXPECT_NEAR(GUISceneSpotlight::amount(), 20.0f, 1e-4);
    // Eleven vertices identify the star, so the kind's own shape was put on the spot.
    EXPECT_EQ(GUISceneSpotlight::Spot()->GetComponent<engine::MeshRenderer>()->mesh()->vertices().size(), 11u);
    // Just past the first half, when the spot has reached its full size.
    runtime.AdvanceSeconds(kHalf + 0.05);
    EXPECT_NEAR(GUISceneSpotlight::Spot()->transform().localScale().x, 20.0f, 1e-3);
    // Past the second half the rig is hidden and the spot is back at scale 0, ready to grow again.
    runtime.AdvanceSeconds(0.2 + kHalf + 0.05);
    EXPECT_FALSE(rig->activeSelf());
    EXPECT_FLOAT_EQ(GUISceneSpotlight::Spot()->transform().localScale().x, 0.0f);
    EXPECT_EQ(Scene::CurrentScene(), Root("B"));
}

// A missing template is reported as an error, but it must not leave the game stuck halfway through
// a change.
TEST_F(TransitionTest, WithoutTheSpotlightTemplateTheChangeStillCompletes) {
    EnterA();
    Scene::SetTransitionName("Spotlight");
    Scene::ChangeTo("B");
    runtime.AdvanceSeconds(2.0);
    EXPECT_EQ(Scene::CurrentScene(), Root("B"));
    EXPECT_FALSE(errors.empty());
}

// Stands in for the ad service: it records each request and holds the close callback, so a test
// decides when the ad ends.
class FakeAdManager : public engine::Component, public Vantrel::IAdManager {
public:
    bool VideoAdShown() const override { return false; }
    void SetVideoAdShown(bool) override {}
    void ShowInterstitial(const std::string& zone, bool isEnter, std::function<void(bool)> onClose) override {
        asked.push_back(zone + (isEnter ? ":enter" : ":leave"));
        close = std::move(onClose);
    }
    std::vector<std::string> asked;
    std::function<void(bool)> close;
};

TEST_F(TransitionTest, TheInterstitialKindAsksForTheZonesAdAndDoesNotWaitForIt) {
    auto* ads = engine::World::Create("ads")->AddComponent<FakeAdManager>();
    Vantrel::Context::SetAdManager(ads);
    auto* interstitial = dynamic_cast<Vantrel::InterstitialTransition*>(Scene::FindTransition("Interstitial"));
    ASSERT_NE(interstitial, nullptr);
    interstitial->SetCond("PlayScene", true);
    EXPECT_FALSE(interstitial->needLock);
    // The requested 5 seconds are not waited out; the routine ends on its second step while the ad
    // is still open.
    engine::Routine out = interstitial->CoTransitionOut(5);
    EXPECT_TRUE(out.Step());  // asks, then waits one frame only
    EXPECT_EQ(ads->asked, (std::vector<std::string>{"PlayScene:enter"}));
    EXPECT_FALSE(out.Step());
    // The ad closes after the routine has ended, so the callback must still work then. Afterwards
    // the scene name is empty.
    ads->close(true);
    EXPECT_TRUE(interstitial->sceneName.empty());
}

}  // namespace
