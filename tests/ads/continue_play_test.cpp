// A player's last move on the real play scene with the desktop ad host behind the real ad
// bridge: the game runs out of moves, the continue popup offers a video, and either the video
// plays and the game goes on with the fullest 4 by 4 area cleared, or the offer is declined
// and the game ends in the result popup. Screenshots of both popups land in the build folder.
#include "tests/gameplay/playscene_fixture.h"

#include <algorithm>
#include <set>

#include "ads/AdAndroidBridge.h"
#include "ads/AdHostOverlay.h"
#include "ads/AdsHooks.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/native/AdHost.h"
#include "engine/native/NativeRegistry.h"
#include "engine/net/Network.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "gameplay/ContinuePopupHandler.h"
#include "gameplay/ResultPopupParam.h"
#include "gameplay/SaveInstantData.h"
#include "gameplay/TavlorServices.h"
#include "puzzle/board/Block.h"
#include "puzzle/board/BlockManager.h"
#include "puzzle/board/BlockTile.h"
#include "puzzle/board/Board.h"
#include "puzzle/board/BoardTile.h"
#include "shell/GameplayBootServices.h"

using namespace playscenetest;
using Shape = puzzle::TLConst::BLOCK_TYPE;
using State = Vantrel::Tavlor::GAME_STATE;
using Vantrel::Scene;

namespace {

// The blocked game starts with 30 points, far below the stored best of 1000, so the ordinary runs
// end without the trophy. The trophy test passes a lower best of its own.
constexpr int kStoredScore = 30;
constexpr int kStoredBest = 1000;
// Limits how many popups Launch closes. If they kept opening, the loop would end and the check
// after it would fail instead of hanging.
constexpr int kMaxPopups = 4;

class ContinuePlayTest : public PlaySceneFixture {
protected:
    ContinuePlayTest() {
        engine::Input::Install();
        engine::Input::Reset();
        // Makes the result independent of whether the machine running the test has a network.
        engine::Network::ForceReachable(true);
        // Short, known durations: Launch's waits are long enough for a video to load, and the
        // tests measure their own waits against the three seconds of playback.
        settings.loadSeconds = 1.0;
        settings.rewardedSeconds = 3.0;
        engine::NativeRegistry::Register(engine::AdHost::CreateClass(settings));
    }
    ~ContinuePlayTest() override {
        // An empty value lifts the override, so later tests are not left with a forced answer.
        engine::Network::ForceReachable(std::nullopt);
        engine::NativeRegistry::Unregister(Vantrel::AdAndroidBridge::CLASS_AD_BRIDGE);
        engine::Input::Reset();
    }

    // Every cell filled but a diagonal band of two per row and column; the hand is one single
    // cell and two 3 by 3 squares that fit nowhere.
    static Data::InstantSave BlockedGame() {
        Data::InstantSave game = StoredGame(kStoredScore);
        for (int row = 0; row < kSide; ++row) {
            for (int column = 0; column < kSide; ++column) {
                // Row 0 has its holes in columns 0 and 1, and the last row in its last column and,
                // by the remainder, column 0. With two holes in each row a 3 by 3 square cannot
                // fit. Filling (0, 0) leaves a hole in both row 0 and column 0, so the last move
                // completes no line.
                const bool hole = column == row || column == (row + 1) % kSide;
                game.saveBoardState[static_cast<std::size_t>(column + row * kSide)] = {kBasic, 3, hole ? 0 : 1, 0};
            }
        }
        const int square = static_cast<int>(Shape::T9_1);
        // The single cell must come first: PlayTheLastMove picks up the block at index 0.
        game.saveBlockManagerState = {{static_cast<int>(Shape::T1_1), 0}, {square, 0}, {square, 0}};
        return game;
    }

    void Launch(int storedBest = kStoredBest) {
        FinishTutorial();
        engine::Preferences::SetInt(Vantrel::Tavlor::HIGHSCORE_KEY, storedBest);
        engine::Preferences::SetInt(Vantrel::Tavlor::PLAYED_GAME_COUNT_KEY, 5);
        // The game is written to storage and read back a few lines below, so it goes through the
        // same save path as a real one. The preferences and this save have to be in place before
        // the scene changes.
        Vantrel::SaveInstantData::SerializeGame(BlockedGame());
        BuildScreens();
        Vantrel::AdsHooks::Install();
        Vantrel::AdHostOverlay::Create();
        // Has to happen before the change to the play scene, which picks up the saved game from
        // here.
        root->instantSaveData = Vantrel::GameplayBootServices::DeserializeGame();
        ASSERT_TRUE(Scene::ChangeTo(Vantrel::PlaySceneHandler::kSceneName));
        runtime.AdvanceSeconds(kPastTransition);
        ASSERT_NE(Controller(), nullptr);
        // Any popup that greets the player is closed one at a time, with the transition given time
        // to end, so that the last move is played on a free board.
        for (int closes = 0; closes < kMaxPopups && Scene::IsPopupOpen(); ++closes) {
            Scene::ClosePopup(Scene::CurrentPopup()->name());
            runtime.AdvanceSeconds(kPastTransition);
        }
        ASSERT_FALSE(Scene::IsPopupOpen());
        // The host has loaded its first video by now.
        ASSERT_TRUE(Vantrel::TavlorServices::CanShowRewardAd());
    }

    puzzle::Board& Board() const { return *Controller()->board; }

    engine::Vec2 Screen(engine::Camera& camera, engine::Vec3 world) const {
        const engine::Vec3 at = camera.WorldToScreenPoint(world);
        return {at.x, at.y};
    }

    // Drags the single cell onto (0, 0), a hole of the band.
    void PlayTheLastMove() {
        puzzle::Block& piece = *Controller()->blockManager->Blocks().at(0);
        engine::Camera& camera = *Scene::SceneCamera();
        const engine::Vec3 seat = piece.Tiles().front()->transform().position();
        engine::ScriptedInput::Press(Screen(camera, seat));
        engine::ScriptedInput::Wait(1);
        // Lifts the pointer by one unit first, because a picked-up piece need not keep the place
        // it had under the pointer in the hand.
        const engine::Vec3 lifted{seat.x, seat.y + 1.0f, 0};
        engine::ScriptedInput::Move(Screen(camera, lifted));
        runtime.StepFrames(6);
        // Measured after a few frames of dragging, once the piece has caught up with the pointer.
        const engine::Vec3 cellNow = piece.Tiles().front()->transform().position();
        // The pointer moves by the distance the cell still lacks, not to the tile itself. With the
        // pointer at (3, -4), the cell at (3, -2) and the tile at (-1, 5), the shift is (-4, 7)
        // and the pointer goes to (-1, 3).
        const engine::Vec3 shift = Board().TileAt(0, 0)->transform().position() - cellNow;
        const engine::Vec2 aim = Screen(camera, {lifted.x + shift.x, lifted.y + shift.y, 0});
        // Holds the pointer on the target for several frames, so the piece can follow before it is
        // dropped.
        for (int i = 0; i < 4; ++i) {
            engine::ScriptedInput::Move(aim);
            engine::ScriptedInput::Wait(1);
        }
        runtime.StepFrames(6);
        engine::ScriptedInput::Release(aim);
        // Covers the time from the drop until the game finds no move left and opens the popup.
        runtime.AdvanceSeconds(2.5);
    }

    // Taps a button of the open popup as a player would.
    void Tap(const char* button) {
        engine::SceneObject* popup = Scene::CurrentPopup();
        ASSERT_NE(popup, nullptr);
        engine::SceneObject* target = Scene::FindInChildren(popup, button);
        ASSERT_NE(target, nullptr) << button;
        // Uses the popup's own camera, since the scene's camera could place the button at a
        // different screen point.
        engine::ScriptedInput::Tap(Screen(*Scene::GetCamera(popup), target->transform().position()));
        runtime.StepFrames(3);
    }

    // The window is open only for the frame of the picture: drawing every frame is slow.
    void Shot(const char* name) {
        engine::WindowOptions window;
        window.headless = true;
        ASSERT_TRUE(engine::Window::Open(window));
        runtime.StepFrames(1);
        EXPECT_TRUE(engine::Screenshot::Write(std::string(BP_BINARY_DIR) + "/" + name));
        engine::Window::Close();
    }

    std::set<int> Fullest() const {
        std::set<int> cells;
        // Keeps the indexes and not the tiles, so the same cells can be looked up again after the
        // board has changed.
        for (const auto& tile : Board().GetMaxSquareTiles()) cells.insert(tile->Index());
        return cells;
    }

    engine::AdHostSettings settings;
};

TEST_F(ContinuePlayTest, TheVideoPlaysAndTheGameGoesOnWithTheFullestAreaCleared) {
    // A failed ASSERT inside Launch just returns from Launch; this wrapper ends the test too,
    // instead of playing on with a scene that never started.
    ASSERT_NO_FATAL_FAILURE(Launch());
    PlayTheLastMove();
    ASSERT_TRUE(Scene::IsPopupOpen(Vantrel::ContinuePopupHandler::kPopupName));
    EXPECT_EQ(Controller()->GameState(), State::CONTINUE);
    Shot("continue_popup.png");
    // Read before the video, because after the clearing the fullest area would be somewhere else.
    const std::set<int> fullest = Fullest();

    Tap("playOn");
    runtime.AdvanceSeconds(1.0);
    ASSERT_TRUE(engine::AdHost::Live()->Playback().playing());
    EXPECT_FALSE(Vantrel::AdHostOverlay::Create()->Text().empty());
    Shot("continue_video.png");
    // One second of the video has already gone by, so another three carries the clock past its
    // end. WaitIdle then lets the host finish its work before the game is given time to clear the
    // area.
    runtime.AdvanceSeconds(settings.rewardedSeconds);
    engine::AdHost::Live()->WaitIdle();
    runtime.AdvanceSeconds(2.0);

    EXPECT_EQ(Controller()->GameState(), State::PLAY);
    for (int index : fullest) EXPECT_FALSE(Board().Tiles()[static_cast<std::size_t>(index)]->HasBlock()) << index;
    EXPECT_FALSE(Scene::IsPopupOpen());
    EXPECT_FALSE(Scene::IsLocked());
    // The used continue is recorded in the saved game, not just in the running scene.
    EXPECT_TRUE(root->instantSaveData->didContinued);
}

TEST_F(ContinuePlayTest, ADeclinedOfferEndsTheGameInTheResultPopup) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    PlayTheLastMove();
    ASSERT_TRUE(Scene::IsPopupOpen(Vantrel::ContinuePopupHandler::kPopupName));
    runtime.AdvanceSeconds(3.5);
    Tap("nothanks");
    runtime.AdvanceSeconds(1.0);
    EXPECT_EQ(Controller()->GameState(), State::OVER);
    // Launch stored 5 played games, and the ended one makes 6. It is counted already here, before
    // the result popup is up.
    EXPECT_EQ(engine::Preferences::GetInt(Vantrel::Tavlor::PLAYED_GAME_COUNT_KEY, 0), 6);
    runtime.AdvanceSeconds(3.0);
    EXPECT_TRUE(Scene::IsPopupOpen(Vantrel::ResultPopupParam::kPopupName));
    EXPECT_FALSE(Vantrel::PlaySceneHandler::HasSavedGame(*root->instantSaveData)) << "the running game is gone";
    Shot("result_popup.png");
}

TEST_F(ContinuePlayTest, ANewBestEndsWithTheTrophyBeforeTheResult) {
    // A best of 10 is below the 30 points the game starts with, so this ending must be a new
    // record.
    ASSERT_NO_FATAL_FAILURE(Launch(10));
    PlayTheLastMove();
    runtime.AdvanceSeconds(3.5);
    Tap("nothanks");
    runtime.AdvanceSeconds(3.5 + 1.0);
    const Vantrel::Tavlor& tavlor = *Controller();
    ASSERT_TRUE(tavlor.trophy);
    EXPECT_TRUE(tavlor.trophy->activeInHierarchy());
    EXPECT_TRUE(tavlor.trophyNode->activeInHierarchy());
    // The trophy and the result must not overlap: first the trophy alone, then, 3.5 seconds later,
    // the popup with the trophy hidden.
    EXPECT_FALSE(Scene::IsPopupOpen(Vantrel::ResultPopupParam::kPopupName));
    Shot("end_trophy.png");
    runtime.AdvanceSeconds(3.5);
    EXPECT_FALSE(tavlor.trophyNode->activeInHierarchy());
    EXPECT_TRUE(Scene::IsPopupOpen(Vantrel::ResultPopupParam::kPopupName));
    // The 30 stored points plus one for the single cell placed by the last move.
    EXPECT_EQ(engine::Preferences::GetInt(Vantrel::Tavlor::HIGHSCORE_KEY, 0), 31);
}

}  // namespace
