#include "board_fixture.h"

#include "engine/render/Camera.h"
#include "shell/Scene.h"

namespace board_test {
namespace {

using BoardStarsBase = BoardFixture;

class BoardStars : public BoardStarsBase {
protected:
    void SetUp() override
    {
        BoardStarsBase::SetUp();
        token = Board::OnArrivedStarPoint.Add([this] {
            ++arrived;
            countsAtArrival.push_back(board->StarAnimCount());
        });
    }
    void TearDown() override
    {
        Board::OnArrivedStarPoint.Remove(token);
        BoardStarsBase::TearDown();
    }

    int token = 0;
    int arrived = 0;
    std::vector<int> countsAtArrival;
};

TEST_F(BoardStars, StarAnimCountHoldsUntilTheFirstArrivalAndReturnsToZero)
{
    board->GenerateBoard(8, 8);
    FillRow(0);
    for (const int c : {0, 3, 7}) {
        Fill(c, 0, true);
    }
    board->CheckAndRemoveEachLines();
    EXPECT_EQ(board->StarAnimCount(), 3);

    // The earliest star leaves at once and flies at least 1.2 s.
    runtime.AdvanceSeconds(1.15);
    EXPECT_EQ(board->StarAnimCount(), 3);
    EXPECT_EQ(arrived, 0);
    EXPECT_EQ(LentStars(), 3);

    // The last leaves at 0.35 s, waits at most 0.1 s and flies at most 1.5 s.
    runtime.AdvanceSeconds(0.85 + 0.05);
    EXPECT_EQ(board->StarAnimCount(), 0);
    EXPECT_EQ(arrived, 3);
    EXPECT_EQ(countsAtArrival, (std::vector<int>{3, 2, 1})) << "the event is raised before the count drops";

    // Each star fades and goes back to the pool 2 s after it arrived.
    runtime.AdvanceSeconds(2.1);
    EXPECT_EQ(Vantrel::VTPool::GetUsingItems(Board::STAR_POOL_NAME).size(), 0u);
}

TEST_F(BoardStars, TutorialStepTwoStaggersEachFurtherStar)
{
    tutorial->step = 2;
    board->GenerateBoard(8, 8);
    FillRow(0);
    for (const int c : {0, 1, 2}) {
        Fill(c, 0, true);
    }
    board->CheckAndRemoveEachLines();
    // Sent at 0, 0.05 and 0.1 s; each starts 0.5 to 0.6 s late; flights of 1.2-1.5 s plus
    // 0, 0.5 and 1.0 s: arrivals in [1.7, 2.1], [2.25, 2.65] and [2.8, 3.2].
    runtime.AdvanceSeconds(1.65);
    EXPECT_EQ(board->StarAnimCount(), 3);
    runtime.AdvanceSeconds(2.18 - 1.65);
    EXPECT_EQ(board->StarAnimCount(), 2);
    runtime.AdvanceSeconds(2.72 - 2.18);
    EXPECT_EQ(board->StarAnimCount(), 1);
    runtime.AdvanceSeconds(3.25 - 2.72);
    EXPECT_EQ(board->StarAnimCount(), 0);
    EXPECT_FLOAT_EQ(board->StarSequence(), 1.5f);
}

TEST_F(BoardStars, OtherStepsFlyTheNormalSchedule)
{
    tutorial->step = 3;
    board->GenerateBoard(8, 8);
    FillRow(0, {}, true);
    board->CheckAndRemoveEachLines();
    runtime.AdvanceSeconds(0.35 + 0.1 + 1.5 + 0.05);
    EXPECT_EQ(board->StarAnimCount(), 0);
    EXPECT_EQ(arrived, 8);
    EXPECT_FLOAT_EQ(board->StarSequence(), 0.0f);
}

TEST_F(BoardStars, AStarIsPutIntoTheGameCameraSpaceInFrontOfTheGauge)
{
    // The current scene of the scene manager sees the board through its camera "cam".
    engine::SceneObject* scenes = engine::World::Create(Vantrel::Scene::kGameSceneName);
    engine::World::Create(Vantrel::Scene::kPopupWndName);
    engine::World::Create(Vantrel::Scene::kUIOverlayName);
    engine::SceneObject* playScene = engine::World::Create("PlayScene", scenes);
    engine::SceneObject* sceneCameraObject = engine::World::Create(Vantrel::Scene::kCameraChildName, playScene);
    sceneCameraObject->AddComponent<engine::Camera>()->SetOrthographicSize(5.0f);
    ASSERT_TRUE(Vantrel::Scene::ChangeTo("PlayScene"));
    runtime.AdvanceSeconds(2.0);
    ASSERT_EQ(Vantrel::Scene::CurrentScene(), playScene);

    engine::SceneObject* gameCameraObject = engine::World::Create("gameCamera");
    gameCameraObject->transform().SetPosition({100.0f, 50.0f, 0.0f});
    auto* gameCamera = gameCameraObject->AddComponent<engine::Camera>();
    gameCamera->SetOrthographicSize(10.0f);
    board->cam = gameCamera;

    board->GenerateBoard(8, 8);
    FillRow(1);
    Fill(0, 1, true);
    const engine::Vec3 cell = Cell(0, 1).transform().position();
    board->CheckAndRemoveEachLines();
    const auto stars = Vantrel::VTPool::GetUsingItems(Board::STAR_POOL_NAME);
    ASSERT_EQ(stars.size(), 1u);
    // Same screen point: the game camera sees twice the area around its own centre.
    const engine::Vec3 start = stars.front()->transform().position();
    EXPECT_NEAR(start.x, 100.0f + 2.0f * cell.x, 1e-3f);
    EXPECT_NEAR(start.y, 50.0f + 2.0f * cell.y, 1e-3f);
    EXPECT_FLOAT_EQ(start.z, 0.0f - 5.0f - 2.0f);

    runtime.AdvanceSeconds(1.7);
    const engine::Vec3 end = stars.front()->transform().position();
    EXPECT_NEAR(end.x, 3.0f, 1e-3f);
    EXPECT_NEAR(end.y, 9.0f, 1e-3f);
    EXPECT_NEAR(end.z, -5.0f, 1e-3f);
    EXPECT_EQ(board->StarAnimCount(), 0);
}

TEST_F(BoardStars, StarsOfAnEarlierGridDoNotCountAgainstANewOne)
{
    board->GenerateBoard(8, 8);
    FillRow(0, {}, true);
    board->CheckAndRemoveEachLines();
    runtime.AdvanceSeconds(0.5);
    board->AbandonAllTiles();
    board->GenerateBoard(8, 8);
    EXPECT_EQ(board->StarAnimCount(), 0);
    FillRow(0);
    Fill(4, 0, true);
    board->CheckAndRemoveEachLines();
    EXPECT_EQ(board->StarAnimCount(), 1);
    runtime.AdvanceSeconds(1.2);
    // The old stars have landed, the new one is still in the air.
    EXPECT_GE(arrived, 1);
    EXPECT_EQ(board->StarAnimCount(), 1);
    runtime.AdvanceSeconds(1.0);
    EXPECT_EQ(board->StarAnimCount(), 0);
    EXPECT_EQ(arrived, 9);
}

} // namespace
} // namespace board_test
