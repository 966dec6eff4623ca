// The set-up shared by the play-scene tests: a headless frame loop on the manual clock, an
// in-memory preference store, the level data of the source tree, the app shell's popups and
// the real play scene registered and built in the screen containers.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/TestData.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsAssets.h"
#include "gameplay/PlaySceneHandler.h"
#include "gameplay/PlaySceneServices.h"
#include "gameplay/PlayScreens.h"
#include "gameplay/SaveInstantData.h"
#include "gameplay/Tavlor.h"
#include "puzzle/Data/Root.h"
#include "puzzle/board/Block.h"
#include "puzzle/board/Board.h"
#include "shell/AppScreens.h"
#include "shell/Scene.h"
#include "shell/ScreenCatalog.h"

namespace playscenetest {

class PlaySceneFixture : public ::testing::Test {
protected:
    // Longer than a whole scene change.
    static constexpr double kPastTransition = 1.2;
    static constexpr int kSide = 8;
    static constexpr int kBasic = 1;

    PlaySceneFixture() {
        test_support::UseTestDataInMemory();
        Vantrel::PlaySceneServices::Reset();
        root = Data::Root::Data();
        if (root) root->instantSaveData = std::make_shared<Data::InstantSave>();
    }

    void BuildScreens() {
        Vantrel::PlayScreens::Register();
        Vantrel::AppScreens::Register();
        Vantrel::ScreenCatalog::BuildContainers();
    }

    // Enters the play scene with `param` and runs past its transition.
    void Enter(std::any param = {}) {
        BuildScreens();
        ASSERT_TRUE(Vantrel::Scene::ChangeTo(Vantrel::PlaySceneHandler::kSceneName, std::move(param)));
    }

    static void FinishTutorial() { engine::Preferences::SetInt(Vantrel::PlaySceneHandler::kFinishTutorialKey, 1); }

    static engine::SceneObject* SceneRoot() {
        return engine::World::Find(Vantrel::PlaySceneHandler::kSceneName, true);
    }
    static Vantrel::PlaySceneHandler* Handler() {
        engine::SceneObject* at = SceneRoot();
        return at ? at->GetComponent<Vantrel::PlaySceneHandler>() : nullptr;
    }
    static Vantrel::Tavlor* Controller() {
        Vantrel::PlaySceneHandler* handler = Handler();
        return handler ? handler->tavlor.get() : nullptr;
    }

    // A resumable running game: an empty 8 by 8 board with one filled cell and a three-piece hand.
    static Data::InstantSave StoredGame(int score) {
        Data::InstantSave game;
        game.saveBoardSize = {kSide, kSide};
        game.saveBoardState.assign(kSide * kSide, std::vector<int>{kBasic, 0, 0, 0});
        game.saveBoardState[0] = {kBasic, 1, 1, 0};
        game.saveBlockManagerState = {{0, 0}, {1, 0}, {2, 0}};
        game.saveCurrentScore = score;
        game.saveDrawedBlockCount = 3;
        game.savePlayedSec = 42;
        game.saveLastSeed = 7;
        return game;
    }

    static engine::Vec2 Screen(engine::Vec3 world) {
        const engine::Vec3 at = Vantrel::Scene::SceneCamera()->WorldToScreenPoint(world);
        return {at.x, at.y};
    }

    // Presses the piece, lifts it, steers its first cell over the board's cell (column, row) and
    // releases it there with the scripted pointer; the caller lets the placement run.
    // Without the release the piece stays lifted there; the point to release it at is returned.
    engine::Vec2 DragToCell(puzzle::Block& piece, const puzzle::Board& board, int column, int row,
                            bool release = true) {
        const engine::Vec3 seat = piece.Tiles().front()->transform().position();
        engine::ScriptedInput::Press(Screen(seat));
        engine::ScriptedInput::Wait(1);
        const engine::Vec3 lifted{seat.x, seat.y + 1.0f, 0};
        engine::ScriptedInput::Move(Screen(lifted));
        runtime.StepFrames(6);
        const engine::Vec3 cellNow = piece.Tiles().front()->transform().position();
        const engine::Vec3 shift = board.TileAt(column, row)->transform().position() - cellNow;
        const engine::Vec2 aim = Screen({lifted.x + shift.x, lifted.y + shift.y, 0});
        for (int i = 0; i < 4; ++i) {
            engine::ScriptedInput::Move(aim);
            engine::ScriptedInput::Wait(1);
        }
        runtime.StepFrames(6);
        if (release) engine::ScriptedInput::Release(aim);
        return aim;
    }

    engine::HeadlessRuntime runtime;
    std::shared_ptr<Data::Root> root;
};

}  // namespace playscenetest
