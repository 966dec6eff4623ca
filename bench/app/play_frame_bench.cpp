// The play scene's frames in the middle of a game, on the launcher's path (bench/app/Launcher.h:
// the SQLite preference file, the settings with the override, every subsystem installed, the
// boot, a 600 × 900 window onto the 640 × 960 frame, the ad-test flag): the boot resumes a
// game stored before it, with 32 of the 64 cells filled and a full hand of three pieces, and
// the day's check-in popup is closed as the player closes it. Each benchmark checks that the
// stored game is the one in play and that it drew what it names.
//   BM_PlaySceneFrame: render=0 is a frame when nothing moves, the game logic alone, as a
//     headless run's frame is: every frame-loop phase (input, the controller and the scene's
//     components, routines, tweens) and nothing drawn (budget 1 ms). render=1 marks a change
//     every frame, so each frame also records the scene's drawing into the 640 × 960 frame
//     buffer and compares it with the last.
//   BM_WindowFrame: changed=0 is an idle frame of the window, which draws nothing (budget
//     0.1 ms); changed=1 marks a change every frame with nothing on screen changed, so each
//     frame records and compares its drawing and presents nothing (budget 2 ms).
// The renderer's share alone is measured on a synthetic screen in bench/render.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "bench/app/Launcher.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneChanges.h"
#include "engine/core/World.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Window.h"
#include "gameplay/PlaySceneHandler.h"
#include "gameplay/Tavlor.h"
#include "puzzle/board/Block.h"
#include "puzzle/board/BlockManager.h"
#include "puzzle/board/Board.h"
#include "puzzle/board/BoardTile.h"

namespace {

using launcher_bench::Launcher;
using launcher_bench::PlayScene;

// Empty when the game in play is the stored one: its score, its filled cells and its hand.
std::string NotTheStoredGame() {
    const Data::InstantSave stored = launcher_bench::HalfFullGame();
    const Vantrel::Tavlor* tavlor = PlayScene()->tavlor.get();
    if (tavlor->CurrentScore() != stored.saveCurrentScore) return "the boot did not resume the stored game";
    const auto& cells = tavlor->board->Tiles();
    const auto filledStored = std::count_if(stored.saveBoardState.begin(), stored.saveBoardState.end(),
                                            [](const std::vector<int>& cell) { return cell[2] != 0; });
    const auto filled = std::count_if(cells.begin(), cells.end(), [](const auto& cell) { return cell && cell->HasBlock(); });
    if (filled != filledStored) return "the board is not the stored one";
    const auto& hand = tavlor->blockManager->Blocks();
    if (hand.size() != stored.saveBlockManagerState.size()) return "the hand is not full";
    for (std::size_t seat = 0; seat < hand.size(); ++seat) {
        if (!hand[seat] || static_cast<int>(hand[seat]->Type()) != stored.saveBlockManagerState[seat][0]) {
            return "the hand is not the stored one";
        }
    }
    return "";
}

// The launcher in the stored game, or the reason it is not.
std::string InTheStoredGame(Launcher& launcher) {
    if (std::string missing = launcher.missing(); !missing.empty()) return missing;
    if (std::string other = NotTheStoredGame(); !other.empty()) return other;
    return launcher.WaitUntilStill() ? "" : "the play scene never stands still";
}

const launcher_bench::LauncherOptions kInTheStoredGame{.storedGame = launcher_bench::HalfFullGame(),
                                                       .closeStartPopups = true};

// Steps the stored game's frames, a change marked before each when asked, and checks that
// exactly the marked frames were drawn; the launcher stays for the counters.
bool StepStoredGame(benchmark::State& state, Launcher& launcher, bool markEachFrame) {
    if (const std::string missing = InTheStoredGame(launcher); !missing.empty()) {
        state.SkipWithError(missing.c_str());
        return false;
    }
    const uint64_t drawnBefore = engine::Window::framesDrawn();
    for (auto _ : state) {
        if (markEachFrame) engine::SceneChanges::Mark();
        engine::FrameLoop::Step();
    }
    const uint64_t drawn = engine::Window::framesDrawn() - drawnBefore;
    if (drawn != static_cast<uint64_t>(markEachFrame ? state.iterations() : 0)) {
        state.SkipWithError(markEachFrame ? "a changed frame was not drawn" : "a frame was drawn with nothing moving");
        return false;
    }
    return true;
}

void BM_PlaySceneFrame(benchmark::State& state) {
    const bool render = state.range(0) != 0;
    Launcher launcher(kInTheStoredGame);
    if (!StepStoredGame(state, launcher, render)) return;
    state.counters["objects"] = engine::World::objectCount();
    if (render) {
        const engine::RenderPipeline::Stats recorded = engine::RenderPipeline::lastFrameStats();
        state.counters["cameras"] = recorded.cameras;
        state.counters["renderers"] = recorded.renderers;
    }
}
BENCHMARK(BM_PlaySceneFrame)->ArgName("render")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_WindowFrame(benchmark::State& state) {
    const bool changed = state.range(0) != 0;
    Launcher launcher(kInTheStoredGame);
    const uint64_t drawnBefore = engine::Window::framesDrawn();
    if (!StepStoredGame(state, launcher, changed)) return;
    state.counters["drawn"] = static_cast<double>(engine::Window::framesDrawn() - drawnBefore);
    state.counters["software"] = engine::Window::softwareRenderer() ? 1 : 0;
}
BENCHMARK(BM_WindowFrame)->ArgName("changed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
