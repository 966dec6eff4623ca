// One move of the player from the release of a lifted piece to the stored running game: the
// placement routine with its snap frames, the line clear, scoring, the fit pass over the new
// hand, and the record's history save. The budget of one move is 200 microseconds of work.
#include <memory>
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

void BM_OneMoveReleaseToStoredRecord(benchmark::State& state)
{
    MoveScene scene;
    for (auto _ : state) {
        state.PauseTiming();
        const engine::Vec2 aim = scene.Prepare();
        state.ResumeTiming();
        engine::ScriptedInput::Release(aim);
        do {
            scene.runtime.StepFrames(1);
        } while (scene.tavlor->IsPlacing());
        Vantrel::InstantSaveFiller::Fill(*scene.root->instantSaveData, *scene.tavlor, scene.board, scene.hand,
                                         Vantrel::InstantSaveFiller::Kind::History);
        Vantrel::SaveInstantData::SerializeGameForHistory(*scene.root->instantSaveData);
        engine::Preferences::Save();
        benchmark::DoNotOptimize(scene.tavlor->CurrentScore());
    }
}
BENCHMARK(BM_OneMoveReleaseToStoredRecord)->Unit(benchmark::kMicrosecond);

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
