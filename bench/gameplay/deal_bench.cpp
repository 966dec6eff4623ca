// The controller's deal of a new hand after every third placed piece, as the placement routine
// runs it: the difficulty for the count, then the hand's three pooled pieces with their cells
// drawn, made and slid to their seats. The hand stands as a game leaves it: two pieces given
// back in earlier frames, the third in the frame of the deal. Target: under 5 us a deal.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsAssets.h"
#include "gameplay/Tavlor.h"
#include "puzzle/Data/Root.h"
#include "puzzle/TLConst.h"
#include "puzzle/board/Block.h"
#include "puzzle/board/BlockManager.h"
#include "puzzle/board/BlockTemplates.h"
#include "puzzle/board/BoardTemplates.h"

namespace {

using puzzle::Block;
using puzzle::TLConst;
using Vantrel::Tavlor;

// The frames a deal's slide takes, with some to spare, stepped outside the timed part.
constexpr int kSlideFrames = 20;

class DealScene {
public:
    DealScene()
    {
        engine::Log::SetEcho(false);
        engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
        engine::Resources::AddSearchDir(BP_BUILD_DATA_DIR);
        engine::SettingsAssets::Clear();
        engine::Preferences::OpenInMemory();
        puzzle::BoardTemplates::Register();
        puzzle::BlockTemplates::Register();
        root = Data::Root::Data();
        root->instantSaveData = std::make_shared<Data::InstantSave>();
        engine::SceneObject* boardRoot = engine::World::Create("Board");
        board = boardRoot->AddComponent<puzzle::Board>();
        board->boardContainer = engine::World::Create("boardContainer", boardRoot);
        board->rotate = engine::World::Create("rotate");
        engine::SceneObject* handRoot = engine::World::Create("hand");
        hand = handRoot->AddComponent<puzzle::BlockManager>();
        hand->container = engine::World::Create("container", handRoot);
        tavlor = engine::World::Create("Tavlor")->AddComponent<Tavlor>();
        tavlor->board = board;
        tavlor->blockManager = hand;
        engine::Preferences::SetInt(Tavlor::FINISH_TUTORIAL_KEY, 1);
        tavlor->NewGame(8, 8);
        runtime.StepFrames(2);
    }

    // Gives the hand back as three moves do: a frame passes after each of the first two.
    void PlaceHand()
    {
        const std::vector<engine::Handle<Block>> pieces = hand->Blocks();
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (pieces[i] && pieces[i]->State == Vantrel::VTRecycler::RECYCLE_STATE::OCCUPIED) {
                pieces[i]->Abandon();
            }
            if (i + 1 < pieces.size()) {
                runtime.StepFrames(1);
            }
        }
    }

    // Three lent pieces, each with one shown cell under it per cell of its shape.
    bool HandDealt() const
    {
        if (hand->Blocks().size() != static_cast<std::size_t>(TLConst::MAX_GEN_BLOCK_COUNT)) {
            return false;
        }
        for (const auto& piece : hand->Blocks()) {
            if (!piece || piece->State != Vantrel::VTRecycler::RECYCLE_STATE::OCCUPIED
                || !piece->sceneObject()->activeInHierarchy()) {
                return false;
            }
            int cells = 0;
            const puzzle::IntGrid& shape = TLConst::BLOCK_SHAPES()[static_cast<std::size_t>(piece->Type())];
            for (int r = 0; r < shape.Rows(); ++r) {
                for (int c = 0; c < shape.Columns(); ++c) {
                    cells += shape.At(r, c) != 0 ? 1 : 0;
                }
            }
            if (static_cast<int>(piece->Tiles().size()) != cells) {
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

    engine::HeadlessRuntime runtime;
    std::shared_ptr<Data::Root> root;
    puzzle::Board* board = nullptr;
    puzzle::BlockManager* hand = nullptr;
    Tavlor* tavlor = nullptr;
};

// The argument is the count of pieces placed before the deal (the difficulty rows move with it).
void BM_ControllerDealsAHand(benchmark::State& state)
{
    DealScene scene;
    const int placed = static_cast<int>(state.range(0)) + TLConst::MAX_GEN_BLOCK_COUNT;
    for (auto _ : state) {
        state.PauseTiming();
        scene.PlaceHand();
        scene.root->instantSaveData->placedBlockCount = placed;
        state.ResumeTiming();
        benchmark::DoNotOptimize(scene.hand->UpdateList(scene.tavlor->GetDifficulty(placed)));
        state.PauseTiming();
        if (!scene.HandDealt()) {
            state.SkipWithError("the deal left the hand without three pieces and their cells");
            break;
        }
        scene.runtime.StepFrames(kSlideFrames);
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(engine::World::objectCount());
}
BENCHMARK(BM_ControllerDealsAHand)->Arg(0)->Arg(30)->Arg(60);

} // namespace
