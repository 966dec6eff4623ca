// One move of the player from the release of a lifted piece to the stored running game: the
// placement routine with its snap frames, the line clear, scoring, the fit pass over the new
// hand, and the record's history save. The budget of one move is 200 microseconds of work.
// Also the controller's fit pass over a whole hand, within 1.5 times the 64-bit-word limit, and
// the whole post-move pass around it, within twice the fit pass.
#include <bit>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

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
#include "gameplay/InstantSaveFiller.h"
#include "gameplay/SaveInstantData.h"
#include "gameplay/Tavlor.h"
#include "gameplay/TavlorTuning.h"
#include "puzzle/Data/Root.h"
#include "puzzle/board/BlockManager.h"
#include "puzzle/board/BlockTemplates.h"
#include "puzzle/IntGrid.h"
#include "puzzle/TLConst.h"
#include "puzzle/board/BoardTemplates.h"

namespace {

using puzzle::Block;
using puzzle::TLConst;
using Vantrel::Tavlor;

class MoveScene {
public:
    MoveScene()
    {
        engine::Log::SetEcho(false);
        engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
        engine::Resources::AddSearchDir(BP_BUILD_DATA_DIR);
        engine::SettingsAssets::Clear();
        engine::Preferences::OpenInMemory();
        engine::Input::Install();
        puzzle::BoardTemplates::Register();
        puzzle::BlockTemplates::Register();
        root = Data::Root::Data();
        root->instantSaveData = std::make_shared<Data::InstantSave>();
        engine::SceneObject* eye = engine::World::Create("camera");
        eye->transform().SetPosition({0, 3, -10});
        camera = eye->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(10);
        engine::SceneObject* boardRoot = engine::World::Create("Board");
        board = boardRoot->AddComponent<puzzle::Board>();
        board->boardContainer = engine::World::Create("boardContainer", boardRoot);
        board->rotate = engine::World::Create("rotate");
        engine::SceneObject* handRoot = engine::World::Create("hand");
        handRoot->transform().SetPosition({0, -4, 0});
        hand = handRoot->AddComponent<puzzle::BlockManager>();
        hand->container = engine::World::Create("container", handRoot);
        tavlor = engine::World::Create("Tavlor")->AddComponent<Tavlor>();
        tavlor->cam = camera;
        tavlor->board = board;
        tavlor->blockManager = hand;
        engine::Preferences::SetInt(Tavlor::FINISH_TUTORIAL_KEY, 1);
        tavlor->NewGame(8, 8);
        runtime.StepFrames(2);
    }

    engine::Vec2 Screen(engine::Vec3 world) const
    {
        const engine::Vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    // Row 0 lacks its last two cells; a pair is lifted over them, ready to be released.
    engine::Vec2 Prepare()
    {
        for (int c = 0; c < 6; ++c) {
            board->TileAt(c, 0)->Init(TLConst::BOARD_TYPE::BASIC, TLConst::BLOCK_TYPE::T1_1, true, false);
        }
        board->TileAt(0, 5)->Init(TLConst::BOARD_TYPE::BASIC, TLConst::BLOCK_TYPE::T1_1, true, false);
        root->instantSaveData->placedBlockCount = 0;
        hand->TurnOnForSave({{2, 0}, {0, 0}, {0, 0}});
        runtime.AdvanceSeconds(0.5);
        Block* piece = hand->Blocks().front().get();
        const engine::Vec3 seat = piece->Tiles().front()->transform().position();
        const engine::Vec3 away{seat.x, seat.y + 1.0f, 0};
        engine::ScriptedInput::Press(Screen(seat));
        engine::ScriptedInput::Wait(1);
        engine::ScriptedInput::Move(Screen(away));
        runtime.StepFrames(6);
        const engine::Vec3 shift = board->TileAt(6, 0)->transform().position() - piece->Tiles().front()->transform().position();
        const engine::Vec2 aim = Screen({away.x + shift.x, away.y + shift.y, 0});
        for (int i = 0; i < 4; ++i) {
            engine::ScriptedInput::Move(aim);
            engine::ScriptedInput::Wait(1);
        }
        runtime.StepFrames(6);
        return aim;
    }

    engine::HeadlessRuntime runtime;
    std::shared_ptr<Data::Root> root;
    engine::Camera* camera = nullptr;
    puzzle::Board* board = nullptr;
    puzzle::BlockManager* hand = nullptr;
    Tavlor* tavlor = nullptr;
};

// A move is made in the frame its release reaches the controller; the frames are stepped
// until the record counts the piece, then the record is stored as the play scene stores it.
constexpr int kMaxMoveFrames = 60;

void BM_OneMoveReleaseToStoredRecord(benchmark::State& state)
{
    MoveScene scene;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const engine::Vec2 aim = scene.Prepare();
        const int scoreBefore = scene.tavlor->CurrentScore();
        state.ResumeTiming();
        engine::ScriptedInput::Release(aim);
        int stepped = 0;
        while (scene.root->instantSaveData->placedBlockCount == 0 && stepped < kMaxMoveFrames) {
            scene.runtime.StepFrames(1);
            ++stepped;
        }
        Vantrel::InstantSaveFiller::Fill(*scene.root->instantSaveData, *scene.tavlor, scene.board, scene.hand,
                                         Vantrel::InstantSaveFiller::Kind::History);
        Vantrel::SaveInstantData::SerializeGameForHistory(*scene.root->instantSaveData);
        engine::Preferences::Save();
        state.PauseTiming();
        if (scene.root->instantSaveData->placedBlockCount != 1 || scene.tavlor->CurrentScore() == scoreBefore) {
            state.SkipWithError("the release placed no piece");
            break;
        }
        frames += stepped;
        // The line clear and the piece's return finish outside the timed part.
        scene.runtime.StepFrames(kMaxMoveFrames);
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OneMoveReleaseToStoredRecord)->Unit(benchmark::kMicrosecond);

// 64 positions of a real game: boards at a given fill (percent of cells) and hands of three
// random shapes, the same for both fit benchmarks below.
constexpr int kFitPositions = 64;
constexpr int kCells = 64;
constexpr uint32_t kFitSeed = 13;
// Fill percent, then how many of the positions are cycled: all of them, whose scattered
// boards, hands and pieces do not all stay in the first-level cache, or the first alone.
const std::vector<std::vector<int64_t>> kFitArgs = {{30, 50, 70}, {kFitPositions, 1}};

struct FitPosition {
    std::vector<int> filled;  // 0 or 1 for each cell, rows from the bottom
    std::vector<TLConst::BLOCK_TYPE> hand;
};

std::vector<FitPosition> FitPositions(int fill)
{
    std::mt19937 random(kFitSeed);
    std::vector<FitPosition> positions(kFitPositions);
    for (FitPosition& position : positions) {
        for (int cell = 0; cell < kCells; ++cell) {
            position.filled.push_back(static_cast<int>(random() % 100) < fill ? 1 : 0);
        }
        for (int s = 0; s < TLConst::MAX_GEN_BLOCK_COUNT; ++s) {
            position.hand.push_back(static_cast<TLConst::BLOCK_TYPE>(random() % (static_cast<int>(TLConst::BLOCK_TYPE::T9_1) + 1)));
        }
    }
    return positions;
}

// The limit: a plain 64-bit word of open cells (bit c + 8r) and each shape as a word of its
// cells with the word of anchors that keep it on the board, both made beforehand; a fit count
// is one AND of a shifted word per cell of the shape and a popcount.
struct WordShape {
    uint64_t cells = 0;
    uint64_t room = 0;
};

WordShape WordShapeOf(const puzzle::IntGrid& matrix)
{
    WordShape shape;
    for (int r = 0; r < matrix.Rows(); ++r) {
        for (int c = 0; c < matrix.Columns(); ++c) {
            if (matrix.At(r, c) != 0) {
                shape.cells |= uint64_t{1} << (c + 8 * r);
            }
        }
    }
    for (int r = 0; r + matrix.Rows() <= 8; ++r) {
        for (int c = 0; c + matrix.Columns() <= 8; ++c) {
            shape.room |= uint64_t{1} << (c + 8 * r);
        }
    }
    return shape;
}

int WordFits(uint64_t open, const WordShape& shape)
{
    uint64_t anchors = shape.room;
    for (uint64_t rest = shape.cells; rest != 0; rest &= rest - 1) {
        anchors &= open >> std::countr_zero(rest);
    }
    return std::popcount(anchors);
}

// One controller for each position, with its own board and hand, as in a game the controller
// keeps them from one pass to the next; null when a controller's counts disagree with the
// word limit.
std::vector<Tavlor*> FitControllers(MoveScene& scene, const std::vector<FitPosition>& positions)
{
    std::vector<Tavlor*> controllers;
    for (const FitPosition& position : positions) {
        engine::SceneObject* boardRoot = engine::World::Create("Board");
        auto* board = boardRoot->AddComponent<puzzle::Board>();
        board->boardContainer = engine::World::Create("container", boardRoot);
        puzzle::Board::Plan plan;
        for (int filled : position.filled) {
            plan.push_back({1, 0, filled, 0});
        }
        board->GenerateBoard(8, 8, plan);
        engine::SceneObject* handRoot = engine::World::Create("hand");
        auto* hand = handRoot->AddComponent<puzzle::BlockManager>();
        hand->container = engine::World::Create("container", handRoot);
        std::vector<std::vector<int>> seats;
        for (TLConst::BLOCK_TYPE type : position.hand) {
            seats.push_back({static_cast<int>(type), 0});
        }
        hand->TurnOnForSave(seats);
        auto* controller = engine::World::Create("Tavlor")->AddComponent<Tavlor>();
        controller->board = board;
        controller->blockManager = hand;
        controllers.push_back(controller);
    }
    scene.runtime.StepFrames(2);
    std::vector<int> fits;
    for (std::size_t p = 0; p < positions.size(); ++p) {
        controllers[p]->FitHand(fits);
        uint64_t open = 0;
        for (int cell = 0; cell < kCells; ++cell) {
            open |= positions[p].filled[cell] ? 0 : uint64_t{1} << cell;
        }
        for (std::size_t seat = 0; seat < positions[p].hand.size(); ++seat) {
            const auto& shape = TLConst::BLOCK_SHAPES()[static_cast<int>(positions[p].hand[seat])];
            if (seat >= fits.size() || fits[seat] != WordFits(open, WordShapeOf(shape))) {
                return {};
            }
        }
    }
    return controllers;
}

// The controller's own fit pass over a whole hand (FitHand, which GetPlaceableBlockCount
// runs after every move: every piece asked, the hint of the first fit kept) on real boards
// and pooled pieces at 30, 50 and 70 percent fill, cycling through the 64 positions (or
// staying on the first). Each position's answers are checked against the word limit below
// before timing.
void BM_HandFitThroughController(benchmark::State& state)
{
    MoveScene scene;
    const std::vector<Tavlor*> controllers = FitControllers(scene, FitPositions(static_cast<int>(state.range(0))));
    if (controllers.empty()) {
        state.SkipWithError("the controller's fit pass disagrees with the word limit");
        return;
    }
    std::vector<int> fits;
    std::size_t p = 0;
    int fitting = 0;
    const std::size_t cycle = static_cast<std::size_t>(state.range(1));
    for (auto _ : state) {
        fitting += controllers[p]->FitHand(fits) > 0 ? 1 : 0;
        p = (p + 1) % cycle;
    }
    state.counters["fitShare"] = benchmark::Counter(static_cast<double>(fitting) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HandFitThroughController)->ArgsProduct(kFitArgs);

// The whole post-move pass the game runs after every move (GetPlaceableBlockCount: the fit
// pass, each piece dimmed or lit by whether it fits, the hint of a single place left) on the
// same positions. Before timing, each position's count is checked against the word limit and
// each piece's tint against its fit.
void BM_PostMovePassThroughController(benchmark::State& state)
{
    MoveScene scene;
    const std::vector<FitPosition> positions = FitPositions(static_cast<int>(state.range(0)));
    const std::vector<Tavlor*> controllers = FitControllers(scene, positions);
    if (controllers.empty()) {
        state.SkipWithError("the controller's fit pass disagrees with the word limit");
        return;
    }
    for (std::size_t p = 0; p < positions.size(); ++p) {
        uint64_t open = 0;
        for (int cell = 0; cell < kCells; ++cell) {
            open |= positions[p].filled[cell] ? 0 : uint64_t{1} << cell;
        }
        int expected = 0;
        const int placeable = controllers[p]->GetPlaceableBlockCount();
        const auto& pieces = controllers[p]->blockManager->Blocks();
        for (std::size_t seat = 0; seat < positions[p].hand.size(); ++seat) {
            const auto& shape = TLConst::BLOCK_SHAPES()[static_cast<int>(positions[p].hand[seat])];
            const bool fits = WordFits(open, WordShapeOf(shape)) > 0;
            expected += fits ? 1 : 0;
            const float alpha = pieces[seat]->Tiles().front()->bg->color().a;
            if (alpha != (fits ? 1.0f : Vantrel::TavlorTuning::DIM_ALPHA)) {
                state.SkipWithError("a piece's tint disagrees with its fit");
                return;
            }
        }
        if (placeable != expected) {
            state.SkipWithError("the post-move pass's count disagrees with the word limit");
            return;
        }
    }
    std::size_t p = 0;
    int fitting = 0;
    const std::size_t cycle = static_cast<std::size_t>(state.range(1));
    for (auto _ : state) {
        fitting += controllers[p]->GetPlaceableBlockCount() > 0 ? 1 : 0;
        p = (p + 1) % cycle;
    }
    state.counters["fitShare"] = benchmark::Counter(static_cast<double>(fitting) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PostMovePassThroughController)->ArgsProduct(kFitArgs);

// The same 64 positions as plain 64-bit words, every piece asked and its places counted: the
// limit of the check.
void BM_HandFitWordLimit(benchmark::State& state)
{
    const std::vector<FitPosition> positions = FitPositions(static_cast<int>(state.range(0)));
    std::vector<uint64_t> open;
    std::vector<std::vector<WordShape>> hands;
    for (const FitPosition& position : positions) {
        uint64_t word = 0;
        for (int cell = 0; cell < kCells; ++cell) {
            word |= position.filled[cell] ? 0 : uint64_t{1} << cell;
        }
        open.push_back(word);
        std::vector<WordShape> shapes;
        for (TLConst::BLOCK_TYPE type : position.hand) {
            shapes.push_back(WordShapeOf(TLConst::BLOCK_SHAPES()[static_cast<int>(type)]));
        }
        hands.push_back(shapes);
    }
    std::size_t p = 0;
    int fitting = 0;
    // Each piece's number of places is kept, as the controller keeps it for the hint of a
    // single place left; without it the compiler drops the popcount for a plain "any".
    std::vector<int> fits(TLConst::MAX_GEN_BLOCK_COUNT);
    for (auto _ : state) {
        int placeable = 0;
        for (std::size_t seat = 0; seat < hands[p].size(); ++seat) {
            fits[seat] = WordFits(open[p], hands[p][seat]);
            placeable += fits[seat] > 0 ? 1 : 0;
        }
        benchmark::DoNotOptimize(fits.data());
        benchmark::DoNotOptimize(placeable);
        fitting += placeable > 0 ? 1 : 0;
        p = (p + 1) % static_cast<std::size_t>(state.range(1));
    }
    state.counters["fitShare"] = benchmark::Counter(static_cast<double>(fitting) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HandFitWordLimit)->ArgsProduct(kFitArgs);

// The same scene stepping the frames of one snap with nothing placed: the share of a move
// that is the frame loop's own cost, not the controller's.
void BM_SnapFramesWithoutAMove(benchmark::State& state)
{
    MoveScene scene;
    const int snapFrames = static_cast<int>(Block::SNAP_TIME * 60.0f) + 2;
    for (auto _ : state) {
        scene.runtime.StepFrames(snapFrames);
    }
}
BENCHMARK(BM_SnapFramesWithoutAMove)->Unit(benchmark::kMicrosecond);

} // namespace
