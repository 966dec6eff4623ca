// One move of the player from the release of a lifted piece to the stored running game: the
// placement routine with its snap frames, the line clear, scoring, the fit pass over the new
// hand, and the record's history save. The budget of one move is 200 microseconds of work.
// Also the controller's fit check of a whole hand, within twice the 64-bit-word limit.
#include <bit>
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
#include "puzzle/Data/Root.h"
#include "puzzle/board/BlockManager.h"
#include "puzzle/board/BlockTemplates.h"
#include "puzzle/board/BoardMask.h"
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

// The controller's fit check over a whole hand, as it runs after every move, on real boards
// at 30, 50 and 70 percent fill (the last mostly answering no, so every piece is tried).
void BM_HandFitThroughController(benchmark::State& state)
{
    MoveScene scene;
    constexpr int kPositions = 16;
    std::mt19937 random(13);
    const int fill = static_cast<int>(state.range(0));
    std::vector<puzzle::Board*> boards;
    std::vector<puzzle::BlockManager*> hands;
    for (int p = 0; p < kPositions; ++p) {
        engine::SceneObject* boardRoot = engine::World::Create("Board");
        auto* board = boardRoot->AddComponent<puzzle::Board>();
        board->boardContainer = engine::World::Create("container", boardRoot);
        puzzle::Board::Plan plan;
        for (int cell = 0; cell < 64; ++cell) {
            plan.push_back({1, 0, static_cast<int>(random() % 100) < fill ? 1 : 0, 0});
        }
        board->GenerateBoard(8, 8, plan);
        boards.push_back(board);
        engine::SceneObject* handRoot = engine::World::Create("hand");
        auto* hand = handRoot->AddComponent<puzzle::BlockManager>();
        hand->container = engine::World::Create("container", handRoot);
        std::vector<std::vector<int>> seats;
        for (int s = 0; s < TLConst::MAX_GEN_BLOCK_COUNT; ++s) {
            seats.push_back({static_cast<int>(random() % (static_cast<int>(TLConst::BLOCK_TYPE::T9_1) + 1)), 0});
        }
        hand->TurnOnForSave(seats);
        hands.push_back(hand);
    }
    scene.runtime.StepFrames(2);
    std::size_t p = 0;
    int fitting = 0;
    for (auto _ : state) {
        scene.tavlor->board = boards[p];
        bool fits = false;
        for (const auto& piece : hands[p]->Blocks()) {
            if (scene.tavlor->CheckCanPlaceCurrentBlocksOnBoard(*piece) > 0) {
                fits = true;
                break;
            }
        }
        benchmark::DoNotOptimize(fits);
        fitting += fits ? 1 : 0;
        p = (p + 1) % boards.size();
    }
    state.counters["fitShare"] = benchmark::Counter(static_cast<double>(fitting) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HandFitThroughController)->Arg(30)->Arg(50)->Arg(70);

// The same hands on the same boards' masks alone, the shapes converted beforehand: the limit
// of a check on 64-bit words, measured in the same run for comparison.
void BM_HandFitWordLimit(benchmark::State& state)
{
    MoveScene scene;
    constexpr int kPositions = 16;
    std::mt19937 random(13);
    const int fill = static_cast<int>(state.range(0));
    std::vector<puzzle::BoardMask> masks;
    std::vector<std::vector<puzzle::BoardMask::Shape>> hands;
    for (int p = 0; p < kPositions; ++p) {
        puzzle::BoardMask mask(8, 8);
        for (int cell = 0; cell < 64; ++cell) {
            mask.SetCell(cell % 8, cell / 8, static_cast<int>(random() % 100) < fill, true);
        }
        masks.push_back(mask);
        std::vector<puzzle::BoardMask::Shape> shapes;
        for (int s = 0; s < TLConst::MAX_GEN_BLOCK_COUNT; ++s) {
            const auto type = random() % (static_cast<int>(TLConst::BLOCK_TYPE::T9_1) + 1);
            shapes.push_back(puzzle::BoardMask::ShapeOf(TLConst::BLOCK_SHAPES()[type]));
        }
        hands.push_back(shapes);
    }
    std::size_t p = 0;
    for (auto _ : state) {
        bool fits = false;
        for (const auto& shape : hands[p]) {
            if (std::popcount(masks[p].Anchors(shape)) > 0) {
                fits = true;
                break;
            }
        }
        benchmark::DoNotOptimize(fits);
        p = (p + 1) % masks.size();
    }
}
BENCHMARK(BM_HandFitWordLimit)->Arg(30)->Arg(50)->Arg(70);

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
