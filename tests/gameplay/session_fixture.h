// A play session on a preference file, as a launch sees it: the crafted running game below is
// resumed from the file, pieces are dropped with the scripted pointer, and the app can quit and
// start again on the same file. The end-to-end game tests share it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "gameplay/InstantSaveFiller.h"
#include "playscene_fixture.h"
#include "puzzle/board/Block.h"
#include "puzzle/board/BlockManager.h"
#include "puzzle/board/BlockTile.h"
#include "puzzle/board/Board.h"
#include "puzzle/board/BoardTile.h"
#include "shell/GameplayBootServices.h"

namespace playscenetest {

using Shape = puzzle::TLConst::BLOCK_TYPE;

constexpr int kStoredScore = 100;
// Seats of the stored hand, in order.
constexpr Shape kHand[] = {Shape::T2_2, Shape::T1_1, Shape::T1_1};
// Row 0 misses columns 6 and 7; the lone cell at (0, 5) keeps a cleared row from emptying the board.
constexpr int kGapColumn = 6;
constexpr int kLoneColumn = 0;
constexpr int kLoneRow = 5;
constexpr int kMaxPopups = 4;

struct Snapshot {
    std::vector<std::vector<int>> board;
    std::vector<std::vector<int>> hand;
    int score = 0;
};

class GameSessionTest : public PlaySceneFixture {
public:
    static std::filesystem::path DefaultPrefsFile() {
        return std::filesystem::path(::testing::TempDir()) / ("e2e_game_" + std::to_string(::getpid()) + ".sqlite");
    }

protected:
    explicit GameSessionTest(std::filesystem::path prefsFile = DefaultPrefsFile())
        : prefsFile_(std::move(prefsFile)) {
        std::filesystem::remove(prefsFile_);
        engine::Preferences::Open(prefsFile_);
        engine::Input::Install();
        engine::Input::Reset();
    }

    ~GameSessionTest() override {
        engine::Input::Reset();
        engine::Preferences::Close();
        std::filesystem::remove(prefsFile_);
    }

    static Data::InstantSave CraftedGame() {
        Data::InstantSave game = StoredGame(kStoredScore);
        for (auto& cell : game.saveBoardState) cell = {kBasic, 0, 0, 0};
        for (int column = 0; column < kGapColumn; ++column) game.saveBoardState[column] = {kBasic, 0, 1, 0};
        game.saveBoardState[kLoneColumn + kLoneRow * kSide] = {kBasic, 0, 1, 0};
        game.saveBlockManagerState.clear();
        for (Shape shape : kHand) game.saveBlockManagerState.push_back({static_cast<int>(shape), 0});
        return game;
    }

    // Starts the play scene the way a launch does: the tutorial is done and the boot has read
    // the running game from the preference store.
    void Launch() {
        FinishTutorial();
        BuildScreens();
        std::shared_ptr<Data::InstantSave> stored = Vantrel::GameplayBootServices::DeserializeGame();
        ASSERT_NE(stored, nullptr);
        root->instantSaveData = std::move(stored);
        ASSERT_TRUE(Vantrel::Scene::ChangeTo(Vantrel::PlaySceneHandler::kSceneName));
        runtime.AdvanceSeconds(kPastTransition);
        ASSERT_NE(Controller(), nullptr);
        DismissPopups();
    }

    // The first entry of a day may greet an offline player with a popup; the player closes it.
    void DismissPopups() {
        for (int closes = 0; closes < kMaxPopups && Vantrel::Scene::IsPopupOpen(); ++closes) {
            Vantrel::Scene::ClosePopup(Vantrel::Scene::CurrentPopup()->name());
            runtime.AdvanceSeconds(kPastTransition);
        }
        ASSERT_FALSE(Vantrel::Scene::IsPopupOpen());
    }

    // What the launcher does on exit, then a fresh start on the same preference file.
    void QuitAndRelaunch() {
        engine::FrameLoop::Quit();
        engine::World::Reset();
        engine::Preferences::Close();
        *root->instantSaveData = Data::InstantSave{};

        engine::FrameLoop::Reset();
        engine::Input::Reset();
        engine::Preferences::Open(prefsFile_);
        Launch();
    }

    puzzle::Board& Board() const { return *Controller()->board; }
    puzzle::BlockManager& Hand() const { return *Controller()->blockManager; }
    puzzle::Block* Seat(int index) const { return Hand().Blocks().at(static_cast<std::size_t>(index)).get(); }

    int FilledCount() const {
        int filled = 0;
        for (const auto& tile : Board().Tiles()) filled += tile && tile->HasBlock() ? 1 : 0;
        return filled;
    }

    Snapshot Take() const {
        return {Vantrel::InstantSaveFiller::BoardRows(Board()), Vantrel::InstantSaveFiller::HandRows(Hand()),
                Controller()->CurrentScore()};
    }

    // Drops the piece with its first cell on (column, row) and lets the placement finish.
    void Drop(puzzle::Block& piece, int column, int row) {
        DragToCell(piece, Board(), column, row);
        runtime.AdvanceSeconds(2.0);
    }

protected:
    std::filesystem::path prefsFile_;
};

}  // namespace playscenetest
