/*
 * Takes an overlay through opening, being covered by a popup and closing, and checks the lookups
 * that lead from a nested object to its screen. Both tests begin with EnterA, so scene "A" is
 * entered and the trace is empty. Extra screens must be added before that call, because it builds
 * the catalogue's containers.
 */
#include "scene_fixture.h"

using Vantrel::Scene;
using namespace scenetest;

namespace {

class SceneOverlayTest : public SceneFixture {};

TEST_F(SceneOverlayTest, AnOpenOverlayIsCoveredTogetherWithTheScene) {
    AddOverlay("O", 1.5f);
    EnterA();
    EXPECT_FALSE(Root("O")->activeSelf());
    EXPECT_FLOAT_EQ(Scene::popupBaseDepth(), 2.0f);  // above the overlay camera too
    EXPECT_EQ(Scene::TopOverlayCamera(), nullptr);

    // The argument is wrapped in std::string because the trace would show a bare literal as "(?)".
    ASSERT_TRUE(Scene::ShowOverlay("O", std::string("hud")));
    EXPECT_EQ(TakeTrace(), (Trace{"O.DoDataExchange", "O.OnEnterUIOveray(hud)", "O.OnCurtainActive(false)"}));
    EXPECT_EQ(Scene::TopOverlayCamera(), Scene::GetCamera(Root("O")));

    Scene::ShowPopup("P");
    EXPECT_TRUE(CurtainOn("O"));
    EXPECT_TRUE(CurtainOn("A"));
    Scene::ClosePopup("P");
    EXPECT_FALSE(CurtainOn("O"));
    EXPECT_FALSE(CurtainOn("A"));
    // Drops the messages caused by the popup, so the next expectation sees the closing alone.
    TakeTrace();

    ASSERT_TRUE(Scene::CloseOverlay("O"));
    EXPECT_EQ(TakeTrace(), (Trace{"O.OnLeaveUIOveray"}));
    EXPECT_FALSE(Root("O")->activeSelf());
    EXPECT_TRUE(CurtainOn("O"));
    EXPECT_FALSE(Scene::ShowOverlay("Missing"));
    EXPECT_FALSE(Scene::CloseOverlay("Missing"));
}

TEST_F(SceneOverlayTest, LookupsWalkFromAnObjectToItsScreen) {
    EnterA();
    engine::SceneObject* deep = engine::World::Create("deep", engine::World::Create("panel", Root("A")));
    EXPECT_EQ(Scene::FindSceneRoot(deep), Root("A"));
    EXPECT_TRUE(Scene::IsSceneRoot(Root("A")));
    EXPECT_FALSE(Scene::IsSceneRoot(deep));
    EXPECT_EQ(Scene::FindCameraForObject(deep), Scene::GetCamera(Root("A")));
    EXPECT_EQ(Scene::SceneCamera(), Scene::GetCamera(Root("A")));
    EXPECT_EQ(Scene::FindInChildren(Root("A"), "deep"), deep);
    deep->SetActive(false);
    EXPECT_EQ(Scene::FindInChildren(Root("A"), "deep"), nullptr);
    EXPECT_NE(Scene::GetHandler(Root("A")), nullptr);
    EXPECT_EQ(Scene::GetHandler(deep), nullptr);
}

}  // namespace
