// The line clear the game runs after every placement, on real boards: which rows and columns
// are full and the emptying of their cells, at 30, 60 and 85 percent fill with no, one or two
// full lines; and the finding alone. Each cleared board is checked for the lines it should have
// found; the boards are filled again outside the timed part, a batch at a time, their fading
// stopped.
#include <benchmark/benchmark.h>

#include <array>
#include <bit>
#include <random>
#include <vector>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/routine/Routines.h"
#include "engine/storage/Resources.h"
#include "puzzle/TLConst.h"
#include "puzzle/board/Board.h"
#include "puzzle/board/BoardMask.h"
#include "puzzle/board/BoardTemplates.h"
#include "puzzle/board/BoardTile.h"

namespace bench {
namespace {

using puzzle::BoardMask;
using puzzle::TLConst;

constexpr int kSide = 8;
constexpr int kBatch = 16;
// Row 3 is the line of one; column 5 crosses it for two.
constexpr unsigned kOneLineRows = 1u << 3;
constexpr unsigned kTwoLinesColumns = 1u << 5;

struct Lines {
    unsigned rows = 0;
    unsigned columns = 0;
};

// A random board at that fill whose only full lines are `lines`, as the cells after a placement.
BoardMask BoardWith(int fillPercent, Lines lines, std::mt19937& random)
{
    BoardMask board(kSide, kSide);
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
            const bool onLine = ((lines.rows >> r) & 1u) != 0 || ((lines.columns >> c) & 1u) != 0;
            board.SetCell(c, r, onLine || static_cast<int>(random() % 100) < fillPercent, true);
        }
    }
    // A hole in every other full line, off the wanted lines.
    for (int r = 0; r < kSide; ++r) {
        if (((board.FullRows() >> r) & 1u) != 0 && ((lines.rows >> r) & 1u) == 0) {
            int c = static_cast<int>(random() % kSide);
            while (((lines.columns >> c) & 1u) != 0) {
                c = (c + 1) % kSide;
            }
            board.SetCell(c, r, false, true);
        }
    }
    for (int c = 0; c < kSide; ++c) {
        if (((board.FullColumns() >> c) & 1u) != 0 && ((lines.columns >> c) & 1u) == 0) {
            int r = static_cast<int>(random() % kSide);
            while (((lines.rows >> r) & 1u) != 0) {
                r = (r + 1) % kSide;
            }
            board.SetCell(c, r, false, true);
        }
    }
    return board;
}

class LinesRig {
public:
    LinesRig(int fillPercent, Lines lines) : lines_(lines)
    {
        engine::Log::SetEcho(false);
        engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
        puzzle::BoardTemplates::Register();
        std::mt19937 random(static_cast<unsigned>(fillPercent * 7 + std::popcount(lines.rows | lines.columns << 8)));
        for (int b = 0; b < kBatch; ++b) {
            const BoardMask model = BoardWith(fillPercent, lines, random);
            puzzle::Board::Plan plan;
            for (int r = 0; r < kSide; ++r) {
                for (int c = 0; c < kSide; ++c) {
                    plan.push_back({static_cast<int>(TLConst::BOARD_TYPE::BASIC), 0, model.IsFilled(c, r) ? 1 : 0, 0});
                }
            }
            engine::SceneObject* root = engine::World::Create("Board");
            auto* board = root->AddComponent<puzzle::Board>();
            board->boardContainer = engine::World::Create("container", root);
            board->GenerateBoard(kSide, kSide, plan);
            boards_.push_back(board);
            models_.push_back(model);
        }
        runtime_.StepFrames(2);
    }

    int Size() const { return static_cast<int>(boards_.size()); }
    puzzle::Board& At(int b) { return *boards_[static_cast<std::size_t>(b)]; }
    int ExpectedLines() const { return std::popcount(lines_.rows) + std::popcount(lines_.columns); }

    // Stops the clears' fading, checks that exactly the wanted lines were emptied, and fills the
    // emptied cells again.
    bool CheckAndRefill()
    {
        for (puzzle::Board* board : boards_) {
            engine::Routines::StopAll(board);
        }
        BoardMask cleared(kSide, kSide);
        for (int c = 0; c < kSide; ++c) {
            for (int r = 0; r < kSide; ++r) {
                cleared.SetCell(c, r, ((lines_.rows >> r) & 1u) != 0 || ((lines_.columns >> c) & 1u) != 0, true);
            }
        }
        for (int b = 0; b < Size(); ++b) {
            const BoardMask& model = models_[static_cast<std::size_t>(b)];
            for (int r = 0; r < kSide; ++r) {
                for (int c = 0; c < kSide; ++c) {
                    puzzle::BoardTile& tile = *At(b).TileAt(c, r);
                    const bool emptied = cleared.IsFilled(c, r);
                    if (tile.HasBlock() != (model.IsFilled(c, r) && !emptied)) {
                        return false;
                    }
                    if (emptied) {
                        tile.PlaceBlock(nullptr);
                    }
                }
            }
        }
        runtime_.StepFrames(1);
        return true;
    }

private:
    Lines lines_;
    engine::HeadlessRuntime runtime_;
    std::vector<puzzle::Board*> boards_;
    std::vector<BoardMask> models_;
};

Lines LinesOf(int count)
{
    return {count >= 1 ? kOneLineRows : 0u, count >= 2 ? kTwoLinesColumns : 0u};
}

void BM_LineClearAfterPlacement(benchmark::State& state)
{
    LinesRig rig(static_cast<int>(state.range(0)), LinesOf(static_cast<int>(state.range(1))));
    int b = 0;
    for (auto _ : state) {
        const std::vector<int> found = rig.At(b).CheckAndRemoveEachLines();
        if (found.size() != 1 || found.front() != rig.ExpectedLines()) {
            state.SkipWithError("the clear found other lines than the board holds");
            break;
        }
        // A board without full lines stays as it is; the others are filled again.
        if (++b == rig.Size() && rig.ExpectedLines() > 0) {
            state.PauseTiming();
            if (!rig.CheckAndRefill()) {
                state.SkipWithError("the clear emptied other cells than those of the full lines");
                break;
            }
            state.ResumeTiming();
        }
        b %= rig.Size();
    }
    if (rig.ExpectedLines() == 0 && !rig.CheckAndRefill()) {
        state.SkipWithError("the clear emptied cells of a board without full lines");
    }
}
BENCHMARK(BM_LineClearAfterPlacement)
    ->ArgsProduct({{30, 60, 85}, {0, 1, 2}})
    ->ArgNames({"fill", "lines"});

// The finding alone, as the board answers it for the clear and the preview: the full rows and
// columns listed, the board left as it is.
void BM_LineListsAfterPlacement(benchmark::State& state)
{
    const Lines lines = LinesOf(static_cast<int>(state.range(1)));
    LinesRig rig(static_cast<int>(state.range(0)), lines);
    const std::vector<int> rows = lines.rows != 0 ? std::vector<int>{std::countr_zero(lines.rows)} : std::vector<int>{};
    const std::vector<int> columns =
        lines.columns != 0 ? std::vector<int>{std::countr_zero(lines.columns)} : std::vector<int>{};
    int b = 0;
    for (auto _ : state) {
        const std::array<std::vector<int>, 2> found = rig.At(b).GetRemoveableAllLines();
        if (found[0] != rows || found[1] != columns) {
            state.SkipWithError("the board listed other lines than it holds");
            break;
        }
        b = (b + 1) % rig.Size();
    }
}
BENCHMARK(BM_LineListsAfterPlacement)
    ->ArgsProduct({{30, 60, 85}, {0, 1, 2}})
    ->ArgNames({"fill", "lines"});

} // namespace
} // namespace bench
