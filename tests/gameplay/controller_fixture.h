// Shared set-up of the controller tests: a headless world with the pool's templates, a camera,
// a board with its gauge, a hand and the game controller wired to them, the preference store
// in memory, and helpers to fill cells, deal a chosen hand and drag a piece with the scripted
// pointer.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/TestData.h"

#include <algorithm>
#include <memory>
#include <vector>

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
#include "gameplay/Tavlor.h"
#include "gameplay/TavlorServices.h"
#include "puzzle/Data/Root.h"
#include "puzzle/board/BlockManager.h"
#include "puzzle/board/BlockServices.h"
#include "puzzle/board/BlockTemplates.h"
#include "puzzle/board/BoardTemplates.h"

namespace controller_test {

using puzzle::Block;
using puzzle::Board;
using puzzle::BoardTile;
using puzzle::TLConst;
using Shape = TLConst::BLOCK_TYPE;
using Vantrel::Tavlor;

// The fixture leaves a running 8 by 8 game behind, so test bodies begin after a first NewGame().
// The raw pointers are borrowed from components that live on scene objects; nothing here deletes
// them.
class ControllerFixture : public ::testing::Test {
public:
    void SetUp() override
    {
        test_support::UseTestDataInMemory();
        engine::Input::Install();
        engine::Input::Reset();
        puzzle::BlockServices::Reset();
        Vantrel::TavlorServices::Reset();
        puzzle::BoardTemplates::Register();
        puzzle::BlockTemplates::Register();
        root = Data::Root::Data();
        ASSERT_TRUE(root && root->gameData);
        // The root comes from a static accessor and may still carry what an earlier test changed,
        // so the lists are emptied and the save is replaced before the controller starts a game.
        root->gameData->blocks.clear();
        root->gameData->board.clear();
        root->instantSaveData = std::make_shared<Data::InstantSave>();

        engine::SceneObject* eye = engine::World::Create("camera");
        eye->transform().SetPosition({0, 3, -10});
        camera = eye->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(10);

        engine::SceneObject* boardRoot = engine::World::Create("Board");
        board = boardRoot->AddComponent<Board>();
        board->boardContainer = engine::World::Create("boardContainer", boardRoot);
        board->rotate = engine::World::Create("rotate");
        board->rotate->transform().SetPosition({3, 13, 0});

        engine::SceneObject* handRoot = engine::World::Create("hand");
        handRoot->transform().SetPosition({0, -4, 0});
        hand = handRoot->AddComponent<puzzle::BlockManager>();
        hand->container = engine::World::Create("container", handRoot);

        engine::SceneObject* controllerRoot = engine::World::Create("Tavlor");
        tavlor = controllerRoot->AddComponent<Tavlor>();
        tavlor->cam = camera;
        tavlor->board = board;
        tavlor->blockManager = hand;
        // Must come before NewGame(). Without this key the controller takes the game for the first
        // after the tutorial and keeps the old score, which would upset tests that count on a
        // later NewGame() starting from 0.
        engine::Preferences::SetInt(Tavlor::FINISH_TUTORIAL_KEY, 1);
        tavlor->NewGame(8, 8);
        runtime.StepFrames(2);
    }

    // Input, the scripted pointer and the service hooks are static and outlive the fixture. A hook
    // may capture a test's local by reference, so it must be gone before the next test runs.
    void TearDown() override
    {
        engine::Input::Reset();
        engine::ScriptedInput::Clear();
        Vantrel::TavlorServices::Reset();
    }

    // Column and row must lie on the board, 0 to 7 after the NewGame(8, 8) above.
    BoardTile& Cell(int column, int row) const
    {
        BoardTile* tile = board->TileAt(column, row);
        EXPECT_NE(tile, nullptr) << column << "," << row;
        return *tile;
    }

    // Writes the cell's state directly instead of placing a piece, which is how a test can have
    // completely full rows standing on the board.
    void Fill(int column, int row, bool starred = false) const
    {
        Cell(column, row).Init(TLConst::BOARD_TYPE::BASIC, Shape::T1_1, true, starred);
    }

    // `holes` names the columns to leave untouched, so a cell already filled there stays filled.
    // FillRow(0, {7}) fills columns 0 to 6, and an empty list fills all eight.
    void FillRow(int row, const std::vector<int>& holes, bool starred = false) const
    {
        for (int c = 0; c < 8; ++c) {
            if (std::find(holes.begin(), holes.end(), c) == holes.end()) {
                Fill(c, row, starred);
            }
        }
    }

    int FilledCount() const
    {
        return static_cast<int>(std::count_if(board->Tiles().begin(), board->Tiles().end(),
                                              [](const auto& tile) { return tile->HasBlock(); }));
    }

    // Deals exactly these shapes (COUNT: an empty seat) and lets the hand settle.
    void Deal(std::vector<Shape> shapes)
    {
        // Uses the hand's restore path, with one entry per seat, so the shapes do not depend on a
        // random draw.
        std::vector<std::vector<int>> state;
        for (Shape shape : shapes) {
            state.push_back({static_cast<int>(shape), 0});
        }
        hand->TurnOnForSave(state);
        runtime.AdvanceSeconds(0.5);
    }

    // An index beyond the hand throws. The pointer is only borrowed, so fetch it again after a new
    // Deal().
    Block* Seat(int index) const { return hand->Blocks().at(static_cast<std::size_t>(index)).get(); }

    engine::Vec2 Screen(engine::Vec3 world) const
    {
        const engine::Vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    // Presses the piece, drags it until its first cell lies over the target cell, releases.
    void DragOnto(Block& piece, int column, int row, bool release = true)
    {
        const engine::Vec3 seat = piece.Tiles().front()->transform().position();
        engine::ScriptedInput::Press(Screen(seat));
        engine::ScriptedInput::Wait(1);
        // The pointer first moves one unit up so that the piece lifts; its offset from the pointer
        // can be measured only once it hangs there.
        const engine::Vec3 away{seat.x, seat.y + 1.0f, 0};
        engine::ScriptedInput::Move(Screen(away));
        runtime.StepFrames(6);
        // Lifted: the pointer sits 3 below the piece; aim so the first cell meets the cell.
        const engine::Vec3 cellNow = piece.Tiles().front()->transform().position();
        // The piece keeps its offset from the pointer, so both need the same shift. With the
        // pointer at (1, -1), the first cell at (1, 2) and the target at (3, 5), the shift is (2,
        // 3); the pointer goes to (3, 2) and the cell lands on (3, 5).
        const engine::Vec3 shift = Cell(column, row).transform().position() - cellNow;
        const engine::Vec3 aim{away.x + shift.x, away.y + shift.y, 0};
        // Four waits of one frame fit into the six frames stepped below, so the moves have been
        // played before the release is queued.
        for (int i = 0; i < 4; ++i) {
            engine::ScriptedInput::Move(Screen(aim));
            engine::ScriptedInput::Wait(1);
        }
        runtime.StepFrames(6);
        // Without the release the piece stays held over the target, for checks made in the middle
        // of a drag.
        if (release) {
            engine::ScriptedInput::Release(Screen(aim));
            runtime.StepFrames(2);
        }
    }

    // Declared first, so it is built before the other members and destroyed after them.
    engine::HeadlessRuntime runtime;
    std::shared_ptr<Data::Root> root;
    engine::Camera* camera = nullptr;
    Board* board = nullptr;
    puzzle::BlockManager* hand = nullptr;
    Tavlor* tavlor = nullptr;
};

} // namespace controller_test
