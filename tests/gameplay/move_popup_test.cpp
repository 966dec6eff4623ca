#include "controller_fixture.h"

#include "shell/Scene.h"

namespace controller_test {
namespace {

class MovePopup : public ControllerFixture {};

// A popup opened while a piece is lifted: the release places nothing and the piece goes home
// with every collider of the hand on again.
TEST_F(MovePopup, AReleaseWhileAPopupIsOpenReturnsThePieceToItsSeat)
{
    Deal({Shape::T2_2, Shape::T1_1, Shape::T1_1});
    Block* piece = Seat(0);
    const engine::Vec3 seat = piece->transform().position();
    engine::SceneObject* popup = engine::World::Create("TestPopup");
    ASSERT_TRUE(Vantrel::Scene::RegistPopup(*popup));
    DragOnto(*piece, 2, 2, false);
    ASSERT_TRUE(Vantrel::Scene::ShowPopup("TestPopup"));
    runtime.StepFrames(2);
    ASSERT_TRUE(Vantrel::Scene::IsPopupOpen());

    engine::ScriptedInput::Release(Screen(Cell(2, 2).transform().position()));
    runtime.AdvanceSeconds(0.5);

    EXPECT_EQ(FilledCount(), 0);
    EXPECT_EQ(root->instantSaveData->placedBlockCount, 0);
    EXPECT_EQ(tavlor->SelectedBlock(), nullptr);
    EXPECT_NEAR(piece->transform().position().x, seat.x, 0.01f);
    EXPECT_NEAR(piece->transform().position().y, seat.y, 0.01f);
    for (int i = 1; i < 3; ++i) {
        EXPECT_TRUE(Seat(i)->sceneObject()->GetComponent<engine::BoxCollider>()->enabled()) << i;
    }
}

} // namespace
} // namespace controller_test
