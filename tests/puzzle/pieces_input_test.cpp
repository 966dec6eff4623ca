/*
 * Plays scripted pointer input against one pooled piece under a headless runtime, and checks the
 * static events the piece raises along with its shine, glow, video badge, snap and indicator. The
 * fixture sets up a camera, borrows the piece and subscribes listeners that append words to a
 * shared journal. Input tests turn world points into screen points, script the pointer, step
 * frames and then read the journal or the piece's parts. Input, services and events are static, so
 * setup and teardown have to keep one test's state from reaching the next.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestData.h"

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsAssets.h"
#include "engine/tween/Tweens.h"
#include "framework/VTPool.h"
#include "puzzle/board/Block.h"
#include "puzzle/board/BlockServices.h"
#include "puzzle/board/BlockTemplates.h"

using puzzle::Block;
using puzzle::BlockServices;
using puzzle::TLConst;
using Type = TLConst::BLOCK_TYPE;

namespace {

class PieceInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Input and services are static, so they are reset before anything is built; a booster
        // left armed by an earlier test would otherwise swallow this test's press.
        test_support::UseTestDataInMemory();
        engine::Input::Install();
        engine::Input::Reset();
        BlockServices::Reset();
        engine::SceneObject* eye = engine::World::Create("camera");
        eye->transform().SetPosition({0, 0, -10});
        camera = eye->AddComponent<engine::Camera>();
        // The size is half the visible height, so with the camera at y 0 the view spans y from -5
        // to 5 and holds the points the tests press and drag to.
        camera->SetOrthographicSize(5);

        // Registration comes before the first GetItem, because the pool is asked for the piece by
        // its template name.
        puzzle::BlockTemplates::Register();
        piece = Vantrel::VTPool::GetItem<Block>(Block::POOL_BLOCK);
        // A fatal failure here skips the test body, so the tests can use the piece without
        // checking it again.
        ASSERT_NE(piece, nullptr);
        piece->GenerateBlock(TLConst::GAME_MODE::CLASSIC, Type::T3_2, 0);
        piece->transform().SetPosition({0, 0, 0});
        // The returned ids are kept because TearDown needs them to remove exactly these listeners.
        // A press on some other piece is logged as "other", so it cannot pass for a press on this
        // one.
        presses = Block::OnMouseDownEvent.Add([this](Block* pressed) { journal.push_back(pressed == piece ? "down" : "other"); });
        drags = Block::OnMouseDragEvent.Add([this] { journal.push_back("drag"); });
        ups = Block::OnMouseUpEvent.Add([this] { journal.push_back("up"); });
    }

    void TearDown() override
    {
        // The listeners capture the fixture, while the events outlive it, so they have to go
        // before the fixture is destroyed.
        Block::OnMouseDownEvent.Remove(presses);
        Block::OnMouseDragEvent.Remove(drags);
        Block::OnMouseUpEvent.Remove(ups);
        engine::Input::Reset();
    }

    // Scripted input takes screen points, so the depth of the projected point is dropped. The
    // projection is worked out at the call, with the camera as it stands then.
    engine::Vec2 At(engine::Vec3 world) const
    {
        const engine::Vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    // Press on the piece's right cell, drag twice, release.
    void PressDragRelease()
    {
        engine::ScriptedInput::Press(At({TLConst::TILE_GAP, 0, 0}));
        engine::ScriptedInput::Wait(1);
        engine::ScriptedInput::Move(At({2, 1, 0}));
        engine::ScriptedInput::Wait(1);
        engine::ScriptedInput::Move(At({2.5f, 2, 0}));
        engine::ScriptedInput::Wait(1);
        engine::ScriptedInput::Release(At({2.5f, 2, 0}));
        // The waits keep press, moves and release a frame apart. Six frames are more than the
        // three waits, so the gesture is over when this returns and the journal can be read.
        runtime.StepFrames(6);
    }

    // Declared first, so it is constructed before the other members and destroyed after them. The
    // raw pointers below are borrowed and the fixture does not delete them.
    engine::HeadlessRuntime runtime;
    engine::Camera* camera = nullptr;
    Block* piece = nullptr;
    std::vector<std::string> journal;
    int presses = 0;
    int drags = 0;
    int ups = 0;
};

TEST_F(PieceInput, PressDragAndReleaseOnACellRaiseThePieceEvents)
{
    PressDragRelease();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "down");
    EXPECT_EQ(journal.back(), "up");
    // Only a lower bound: two moves must give two drags, but further drag events during the
    // gesture are allowed.
    EXPECT_GE(std::count(journal.begin(), journal.end(), "drag"), 2);
}

TEST_F(PieceInput, AnArmedBoosterSwallowsOnlyThePress)
{
    // With a booster armed the press raises no down event, yet the release still raises up.
    BlockServices::Install({.isBoosterArmed = [] { return true; }, .forEachQuest = {}});
    piece->ShinngQuestBlock();
    PressDragRelease();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "down"), 0);
    EXPECT_EQ(journal.back(), "up");
    // The shine survives because the swallowed press never reached the step that hides it; the
    // next test shows an ordinary press doing so.
    EXPECT_TRUE(piece->shine->activeSelf());
}

TEST_F(PieceInput, APressTakesTheShineAndAMagicBlockGlowsAgainOnRelease)
{
    piece->ShinngQuestBlock();
    piece->SetIsMagicBlock(true);
    engine::ScriptedInput::Press(At({0, 0, 0}));
    runtime.StepFrames(2);
    EXPECT_FALSE(piece->shine->activeSelf());
    EXPECT_FALSE(piece->glow->sceneObject()->activeSelf());
    // The press hides the glow but keeps the magic flag, and that flag is what lets the release
    // bring the glow back.
    EXPECT_TRUE(piece->IsMagicBlock());
    engine::ScriptedInput::Release(At({0, 0, 0}));
    runtime.StepFrames(2);
    EXPECT_TRUE(piece->glow->sceneObject()->activeSelf());
}

TEST_F(PieceInput, TheVideoBadgeBouncesOnceAndShowsTheOfferImage)
{
    // Enabled twice on purpose: the second call must not start another bounce. Kill returns the
    // number of tweens it ended under the id, so 1 below proves there was a single one.
    piece->SetIsEnabledVideoButton(true);
    piece->SetIsEnabledVideoButton(true);
    EXPECT_TRUE(piece->videoButton->activeSelf());
    EXPECT_TRUE(piece->giftImage1->sceneObject()->activeSelf());
    EXPECT_FALSE(piece->giftImage2->sceneObject()->activeSelf());
    runtime.StepFrames(1);
    EXPECT_EQ(engine::Tweens::Kill(Block::VIDEO_BUTTON_TWEEN_ID), 1);

    // The first offer's image until a video has been shown once.
    const struct {
        int videosShown;
        bool firstOfferImage;
    } cases[] = {{0, true}, {1, false}, {2, false}};
    for (const auto& c : cases) {
        // The badge goes off and on again around each change, so that the image is chosen afresh
        // from the stored count. A count of 0 shows giftImage1, while 1 and 2 both show
        // giftImage2.
        piece->SetIsEnabledVideoButton(false);
        engine::Preferences::SetInt(Block::VIDEO_SHOW_COUNT_KEY, c.videosShown);
        piece->SetIsEnabledVideoButton(true);
        EXPECT_EQ(piece->giftImage1->sceneObject()->activeSelf(), c.firstOfferImage) << c.videosShown;
        EXPECT_EQ(piece->giftImage2->sceneObject()->activeSelf(), !c.firstOfferImage) << c.videosShown;
    }
}

TEST_F(PieceInput, HidingOneBadgeEndsTheBounceOfEveryBadge)
{
    Block* other = Vantrel::VTPool::GetItem<Block>(Block::POOL_BLOCK);
    ASSERT_NE(other, nullptr);
    other->GenerateBlock(TLConst::GAME_MODE::CLASSIC, Type::T1_1, 0);
    piece->SetIsEnabledVideoButton(true);
    other->SetIsEnabledVideoButton(true);
    runtime.StepFrames(1);
    EXPECT_TRUE(engine::Tweens::IsTweening(Block::VIDEO_BUTTON_TWEEN_ID));
    piece->SetIsEnabledVideoButton(false);
    // Badges share one tween id, so ending the bounce by that id stops the other piece's too. The
    // other badge stays enabled and merely stands still.
    EXPECT_FALSE(engine::Tweens::IsTweening(Block::VIDEO_BUTTON_TWEEN_ID));
    EXPECT_TRUE(other->IsEnabledVideoButton());
}

TEST_F(PieceInput, SnapLiftsThePieceAndSwitchesItsCollidersOn)
{
    // Colliders start off, so finding them enabled at the end proves that the snap switched them
    // on.
    piece->SetEnableChildCollider(false);
    engine::Tween snap = piece->SnapTo({3, -2, 0}, true);
    EXPECT_TRUE(piece->IsSnapping());
    // The extra 0.05 seconds carries the clock past the end of the tween, so the check does not
    // hang on the exact last frame.
    runtime.AdvanceSeconds(Block::SNAP_TIME + 0.05);
    EXPECT_FALSE(piece->IsSnapping());
    // Lifted 3.2 units off its plane, where it stays while it snaps.
    EXPECT_TRUE(engine::Vec3::Approximately(piece->transform().position(), {3, -2, 3.2f}, 1e-4f));
    for (auto* collider : piece->sceneObject()->GetComponentsInChildren<engine::BoxCollider>(true)) {
        EXPECT_TRUE(collider->enabled());
    }
}

TEST_F(PieceInput, IndicatorIsAnUnstartedEndlessSequence)
{
    std::optional<engine::Sequence> indicator = piece->AnimateIndicator();
    ASSERT_TRUE(indicator.has_value());
    EXPECT_FALSE(indicator->IsPlaying());
    indicator->Play();
    runtime.StepFrames(2);
    EXPECT_TRUE(piece->indicator->sceneObject()->activeSelf());
    piece->StopAnimationIndicator();
    // Stopping ends the sequence itself, not just its playback: the copy held here is no longer
    // active, so a caller needs a new one from AnimateIndicator.
    EXPECT_FALSE(indicator->IsActive());
    EXPECT_FALSE(piece->indicator->sceneObject()->activeSelf());

    // A piece from the quest pool has no indicator animation, so callers must test the optional
    // before playing it.
    Block* display = Vantrel::VTPool::GetItem<Block>(Block::POOL_QUEST_BLOCK);
    ASSERT_NE(display, nullptr);
    EXPECT_FALSE(display->AnimateIndicator().has_value());
}

} // namespace
