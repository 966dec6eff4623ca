// Dealing the hand of three with the difficulty tables: the choice of three shapes (size class,
// shape pool, seeded draws), and the whole deal with pooled pieces and cells made and laid out
// (the controller's own deal is timed in bench/gameplay). Target: under 5 us a hand.
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsAssets.h"
#include "framework/VTPool.h"
#include "puzzle/Data/Root.h"
#include "puzzle/VTTool.h"
#include "puzzle/board/BlockManager.h"
#include "puzzle/board/BlockTemplates.h"

namespace {

using puzzle::BlockManager;
using puzzle::TLConst;

// A play scene with the hand and the level data of the default set.
class HandRig {
public:
    HandRig()
    {
        engine::Log::SetEcho(false);
        engine::Resources::Reset();
        engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
        engine::Resources::AddSearchDir(BP_BUILD_DATA_DIR);
        engine::SettingsAssets::Clear();
        engine::Preferences::OpenInMemory();
        puzzle::BlockTemplates::Register();
        root = Data::Root::Data();
        if (root && !root->instantSaveData) {
            root->instantSaveData = std::make_shared<Data::InstantSave>();
        }
        engine::SceneObject* scene = engine::World::Create("hand");
        hand = scene->AddComponent<BlockManager>();
        hand->container = engine::World::Create("container", scene);
        VTCommon::VTTool::SetSeed(20240);
    }

    bool Ready() const { return root && root->gameData && root->instantSaveData; }

    // Three lent pieces, each with its cells shown under it.
    bool HandDealt() const
    {
        if (hand->Blocks().size() != static_cast<std::size_t>(TLConst::MAX_GEN_BLOCK_COUNT)) {
            return false;
        }
        for (const auto& piece : hand->Blocks()) {
            if (!piece || piece->State != Vantrel::VTRecycler::RECYCLE_STATE::OCCUPIED || piece->Tiles().empty()) {
                return false;
            }
            for (const auto& tile : piece->Tiles()) {
                if (!tile || !tile->sceneObject()->activeInHierarchy() || tile->transform().parent() != &piece->transform()) {
                    return false;
                }
            }
        }
        return true;
    }

    // The game controller gives the placed pieces back; the pool recycles them next frame.
    void PlaceAll()
    {
        for (const auto& piece : hand->Blocks()) {
            if (piece->State == Vantrel::VTRecycler::RECYCLE_STATE::OCCUPIED) {
                piece->Abandon();
            }
        }
        runtime.StepFrames(1);
    }

    engine::HeadlessRuntime runtime;
    std::shared_ptr<Data::Root> root;
    BlockManager* hand = nullptr;
};

void BM_ChooseThreeShapes(benchmark::State& state)
{
    HandRig rig;
    if (!rig.Ready()) {
        state.SkipWithError("level data not built");
        return;
    }
    rig.root->instantSaveData->placedBlockCount = static_cast<int>(state.range(0));
    rig.hand->UpdateList(&rig.root->gameData->difficulty_normal);
    for (auto _ : state) {
        for (int seat = 0; seat < TLConst::MAX_GEN_BLOCK_COUNT; ++seat) {
            benchmark::DoNotOptimize(rig.hand->GetRandomBlockType(rig.hand->GetRandomBlockTileCount()));
        }
    }
}
BENCHMARK(BM_ChooseThreeShapes)->Arg(0)->Arg(30)->Arg(60);

void BM_DealHandOfPooledPieces(benchmark::State& state)
{
    HandRig rig;
    if (!rig.Ready()) {
        state.SkipWithError("level data not built");
        return;
    }
    rig.root->instantSaveData->placedBlockCount = static_cast<int>(state.range(0));
    const BlockManager::DifficultyTable& table = rig.root->gameData->difficulty_normal;
    rig.hand->UpdateList(&table);
    for (auto _ : state) {
        state.PauseTiming();
        rig.PlaceAll();
        state.ResumeTiming();
        benchmark::DoNotOptimize(rig.hand->UpdateList(&table));
        state.PauseTiming();
        if (!rig.HandDealt()) {
            state.SkipWithError("the deal left the hand without three pieces and their cells");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DealHandOfPooledPieces)->Arg(0)->Arg(30)->Arg(60);

} // namespace
