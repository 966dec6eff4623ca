// Shared set-up of the board tests: a headless world with the pool's templates registered, a
// board with its container and a gauge to send stars to, a log catcher, and small helpers to
// fill cells and to lend pieces.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsAssets.h"
#include "framework/VTPool.h"
#include "puzzle/board/Block.h"
#include "puzzle/board/BlockTemplates.h"
#include "puzzle/board/Board.h"
#include "puzzle/board/BoardTemplates.h"
#include "puzzle/board/BoardTile.h"
#include "puzzle/board/ITutorialStep.h"
#include "shell/BoardShellHooks.h"
#include "tests/puzzle/mask_check.h"

namespace board_test {

using puzzle::Block;
using puzzle::Board;
using puzzle::BoardTile;
using puzzle::TLConst;
using BoardType = TLConst::BOARD_TYPE;
using Shape = TLConst::BLOCK_TYPE;

// Stands in for a tutorial page. Being a component, it can sit on an object in the world like a
// real page, and its step is whatever a test writes into it.
class FakeTutorial : public engine::Component, public puzzle::ITutorialStep {
public:
    int CurrentStep() const override { return step; }
    int step = 0;
};

// Builds the world, the board and its neighbours anew for each test, but leaves the board without
// cells: a test calls one of the Generate methods before it uses Cell or the fill helpers.
class BoardFixture : public ::testing::Test {
public:
    void SetUp() override
    {
        engine::Log::SetEcho(false);
        // Keeps error-level lines only, so a test can count the errors one call logged once it has
        // cleared the list.
        logToken = engine::Log::Subscribe(engine::Log::TextSubscriber([this](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Error) {
                errors.push_back(text);
            }
        }));
        engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
        engine::SettingsAssets::Clear();
        // The templates are registered before the board is made, so that they are in place when a
        // test generates cells or lends a piece.
        puzzle::BoardTemplates::Register();
        puzzle::BlockTemplates::Register();
        Vantrel::BoardShellHooks::Install();

        engine::SceneObject* root = engine::World::Create("Board");
        board = root->AddComponent<Board>();
        board->boardContainer = engine::World::Create("boardContainer", root);
        gauge = engine::World::Create("rotate");
        gauge->transform().SetPosition({3.0f, 9.0f, 0.0f});
        board->rotate = gauge;
        auto* tutorialObject = engine::World::Create("tutorial");
        tutorial = tutorialObject->AddComponent<FakeTutorial>();
        // Set by hand after the board component was added, so these tests do not depend on a
        // camera's aspect to pick a page.
        board->tutorial = tutorial;
    }

    // The subscriber captures this fixture, which is destroyed after the test, so it must be
    // removed here.
    void TearDown() override { engine::Log::Unsubscribe(logToken); }

    // Takes the column first, then the row, counted from the bottom left. The cell must exist on
    // the generated board.
    BoardTile& Cell(int column, int row) const
    {
        BoardTile* tile = board->TileAt(column, row);
        EXPECT_NE(tile, nullptr) << column << "," << row;
        return *tile;
    }

    // Writes the state straight into the cell, with no piece lent or placed, so GetPlacedBlock is
    // not what this helper sets up.
    void Fill(int column, int row, bool starred = false, Shape shape = Shape::T1_1) const
    {
        Cell(column, row).Init(BoardType::BASIC, shape, true, starred);
    }

    // Fills every cell of row r (or column c) but the listed holes.
    void FillRow(int row, std::vector<int> holes = {}, bool starred = false) const
    {
        // Holes are column numbers here; with none listed the whole row is filled.
        for (int c = 0; c < board->Width(); ++c) {
            if (std::find(holes.begin(), holes.end(), c) == holes.end()) {
                Fill(c, row, starred);
            }
        }
    }
    void FillColumn(int column, std::vector<int> holes = {}, bool starred = false) const
    {
        // Holes are row numbers here, the other way round from FillRow.
        for (int r = 0; r < board->Height(); ++r) {
            if (std::find(holes.begin(), holes.end(), r) == holes.end()) {
                Fill(column, r, starred);
            }
        }
    }

    // The piece comes from the pool and stays lent, as nothing here gives it back. It carries the
    // shape's own look, which placing or previewing it passes to a cell.
    Block* LendPiece(Shape shape) const
    {
        Block* piece = Vantrel::VTPool::GetItem<Block>(Block::POOL_BLOCK);
        EXPECT_NE(piece, nullptr);
        piece->GenerateBlockFromData(TLConst::GAME_MODE::CLASSIC, shape, 0);
        return piece;
    }

    // Counts the stars the pool currently has out, so a test can follow stars in flight without
    // holding them.
    int LentStars() const { return static_cast<int>(Vantrel::VTPool::GetUsingItems(Board::STAR_POOL_NAME).size()); }

    // Whether the mask says the same as the cells about every cell and every line.
    void ExpectMaskInStep() const { mask_check::ExpectMaskMatchesCells(*board, "board"); }

    // Declared first, so it exists before the other fields and is destroyed after them.
    engine::HeadlessRuntime runtime;
    // This pointer and the next two refer to objects the world owns; the fixture does not delete
    // them.
    Board* board = nullptr;
    engine::SceneObject* gauge = nullptr;
    FakeTutorial* tutorial = nullptr;
    std::vector<std::string> errors;
    int logToken = 0;
};

} // namespace board_test
