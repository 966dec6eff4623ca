// The board's model under the two questions the game asks after every move: can any piece of
// the hand still be placed anywhere (on random boards at 30, 50 and 70 percent fill, the last
// mostly answering no, so every piece is tried), and what does placing a piece and clearing
// its full lines cost. Each runs on the bit model alone; the fit check also through the real
// Board (shape grids converted on each call, cells pooled in a headless world).
#include <benchmark/benchmark.h>

#include <array>
#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Resources.h"
#include "puzzle/TLConst.h"
#include "puzzle/board/Board.h"
#include "puzzle/board/BoardMask.h"
#include "puzzle/board/BoardTemplates.h"
#include "puzzle/board/BoardTile.h"

namespace bench {

using puzzle::BoardMask;
using puzzle::TLConst;

constexpr int kBoards = 256;
constexpr int kSide = 8;
constexpr int kStandardShapes = static_cast<int>(TLConst::BLOCK_TYPE::T9_1) + 1;

struct Position {
    BoardMask board;
    std::array<int, TLConst::MAX_GEN_BLOCK_COUNT> hand;
};

std::vector<Position> RandomPositions(int fillPercent, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<Position> positions;
    for (int i = 0; i < kBoards; ++i) {
        Position p{BoardMask(kSide, kSide), {}};
        for (int r = 0; r < kSide; ++r) {
            for (int c = 0; c < kSide; ++c) {
                p.board.SetCell(c, r, static_cast<int>(random() % 100) < fillPercent, true);
            }
        }
        for (int& shape : p.hand) {
            shape = static_cast<int>(random() % kStandardShapes);
        }
        positions.push_back(p);
    }
    return positions;
}

const std::vector<BoardMask::Shape>& Shapes()
{
    static const std::vector<BoardMask::Shape> shapes = [] {
        std::vector<BoardMask::Shape> all;
        for (const auto& grid : TLConst::BLOCK_SHAPES()) {
            all.push_back(BoardMask::ShapeOf(grid));
        }
        return all;
    }();
    return shapes;
}

bool HandFits(const Position& p)
{
    for (const int shape : p.hand) {
        if (p.board.Fits(Shapes()[static_cast<std::size_t>(shape)])) {
            return true;
        }
    }
    return false;
}

void BM_HandFitModel(benchmark::State& state)
{
    const auto positions = RandomPositions(static_cast<int>(state.range(0)), 11);
    std::size_t i = 0;
    int fitting = 0;
    for (auto _ : state) {
        const bool fits = HandFits(positions[i]);
        benchmark::DoNotOptimize(fits);
        fitting += fits ? 1 : 0;
        i = (i + 1) % positions.size();
    }
    state.counters["fitShare"] = benchmark::Counter(static_cast<double>(fitting) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HandFitModel)->Arg(30)->Arg(50)->Arg(70)->Repetitions(9)->ReportAggregatesOnly(true);

// The same check through the component, with the pieces' shape grids as the controller has them.
void BM_HandFitBoard(benchmark::State& state)
{
    engine::Log::SetEcho(false);
    engine::HeadlessRuntime runtime;
    engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
    puzzle::BoardTemplates::Register();

    constexpr int kRealBoards = 16;
    const auto positions = RandomPositions(static_cast<int>(state.range(0)), 13);
    std::vector<puzzle::Board*> boards;
    for (int b = 0; b < kRealBoards; ++b) {
        engine::SceneObject* root = engine::World::Create("Board");
        auto* board = root->AddComponent<puzzle::Board>();
        board->boardContainer = engine::World::Create("container", root);
        puzzle::Board::Plan plan;
        for (int r = 0; r < kSide; ++r) {
            for (int c = 0; c < kSide; ++c) {
                plan.push_back({1, 0, positions[static_cast<std::size_t>(b)].board.IsFilled(c, r) ? 1 : 0, 0});
            }
        }
        board->GenerateBoard(kSide, kSide, plan);
        boards.push_back(board);
    }
    std::size_t b = 0;
    int fitting = 0;
    for (auto _ : state) {
        bool fits = false;
        for (const int shape : positions[b].hand) {
            fits = fits || boards[b]->CanPlaceShape(TLConst::BLOCK_SHAPES()[static_cast<std::size_t>(shape)]);
        }
        benchmark::DoNotOptimize(fits);
        fitting += fits ? 1 : 0;
        b = (b + 1) % boards.size();
    }
    state.counters["fitShare"] = benchmark::Counter(static_cast<double>(fitting) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HandFitBoard)->Arg(30)->Arg(50)->Arg(70)->Repetitions(9)->ReportAggregatesOnly(true);

// One move on the model: a piece at its first fitting place, then the full lines cleared.
void BM_PlaceAndClearModel(benchmark::State& state)
{
    struct Move {
        BoardMask board;
        BoardMask::Shape shape;
        int column;
        int row;
    };
    std::vector<Move> moves;
    for (const Position& p : RandomPositions(static_cast<int>(state.range(0)), 17)) {
        for (const int shape : p.hand) {
            const BoardMask::Shape& s = Shapes()[static_cast<std::size_t>(shape)];
            if (const auto anchors = p.board.Anchors(s); anchors != 0) {
                const int bit = std::countr_zero(anchors);
                moves.push_back({p.board, s, bit % BoardMask::kStride, bit / BoardMask::kStride});
                break;
            }
        }
    }
    std::size_t i = 0;
    int cleared = 0;
    for (auto _ : state) {
        const Move& move = moves[i];
        BoardMask board = move.board;
        board.Place(move.shape, move.column, move.row);
        cleared += board.ClearFullLines();
        benchmark::DoNotOptimize(board);
        i = (i + 1) % moves.size();
    }
    state.counters["linesPerMove"] = benchmark::Counter(static_cast<double>(cleared) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PlaceAndClearModel)->Arg(50)->Arg(70)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace bench
