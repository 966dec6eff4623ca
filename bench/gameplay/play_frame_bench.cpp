// One headless frame of the real play scene in the middle of a game: a resumed game with 32
// of the 64 cells filled and a full hand of three pieces, every frame-loop phase run (input,
// the controller and the scene's components, routines, tweens). render=0 is the launcher's
// headless frame, whose window draws only on demand; render=1 also draws every frame into the
// 640 × 960 frame buffer, as a windowed run does when something moves. The renderer's share
// alone is measured on a synthetic screen in bench/render. The budget of a headless frame is
// 1 ms of CPU.
//
// BM_WindowFrame runs the same scene in a real window of 600 × 900 showing the 640 × 960
// frame scaled, as the launcher's fitted window does (the X display when there is one, SDL's
// offscreen driver otherwise), through the renderer the settings choose: changed=0 is an idle
// frame, which must draw nothing (budget 0.1 ms); changed=1 marks a change every frame with
// nothing on screen changed, so each frame records and compares its drawing and draws and
// presents nothing (budget 2 ms). The launcher's own frames, with every subsystem
// installed, are timed in bench/app.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/SceneChanges.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Window.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsAssets.h"
#include "gameplay/PlaySceneHandler.h"
#include "gameplay/PlaySceneServices.h"
#include "gameplay/PlayScreens.h"
#include "gameplay/Tavlor.h"
#include "puzzle/Data/Root.h"
#include "puzzle/TLConst.h"
#include "shell/AppScreens.h"
#include "shell/Scene.h"
#include "shell/ScreenCatalog.h"

namespace {

using Shape = puzzle::TLConst::BLOCK_TYPE;

constexpr int kSide = 8;
constexpr int kBasic = static_cast<int>(puzzle::TLConst::BOARD_TYPE::BASIC);
constexpr double kPastTransition = 1.5;

constexpr int kFullRows = 4;
constexpr int kLastRowCells = 4;

// 32 of the 64 cells filled — the lower four rows but their last column, and half of the
// fifth row — so no line is complete and the empty top leaves room for every piece.
Data::InstantSave HalfFullGame() {
    Data::InstantSave game;
    game.saveBoardSize = {kSide, kSide};
    for (int i = 0; i < kSide * kSide; ++i) {
        const int column = i % kSide;
        const int row = i / kSide;
        const bool filled = (row < kFullRows && column < kSide - 1) || (row == kFullRows && column < kLastRowCells);
        game.saveBoardState.push_back({kBasic, filled ? i % puzzle::TLConst::SHAPE_COUNT : 0, filled ? 1 : 0, 0});
    }
    game.saveBlockManagerState = {
        {static_cast<int>(Shape::T3_2), 0}, {static_cast<int>(Shape::T4_3), 0}, {static_cast<int>(Shape::T2_1), 0}};
    game.saveCurrentScore = 1234;
    game.saveDrawedBlockCount = 30;
    game.savePlayedSec = 300;
    game.saveLastSeed = 7;
    game.setNumber = 10;
    game.placedBlockCount = 27;
    return game;
}

class PlaySceneInGame {
public:
    explicit PlaySceneInGame(const engine::WindowOptions& window) {
        engine::Log::SetEcho(false);
        engine::Resources::Reset();
        engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
        engine::Resources::AddSearchDir(BP_BUILD_DATA_DIR);
        engine::SettingsAssets::Clear();
        engine::Preferences::OpenInMemory();
        engine::Preferences::SetInt(Vantrel::PlaySceneHandler::kFinishTutorialKey, 1);
        engine::Input::Install();
        Vantrel::PlaySceneServices::Reset();
        opened_ = engine::Window::Open(window);
        if (const auto root = Data::Root::Data()) root->instantSaveData = std::make_shared<Data::InstantSave>(HalfFullGame());
        Vantrel::PlayScreens::Register();
        Vantrel::AppScreens::Register();
        Vantrel::ScreenCatalog::BuildContainers();
        ok_ = Vantrel::Scene::ChangeTo(Vantrel::PlaySceneHandler::kSceneName);
        runtime.AdvanceSeconds(kPastTransition);
    }
    ~PlaySceneInGame() { engine::Window::Close(); }

    // The scene stands with the stored game in play.
    bool ready() const {
        engine::SceneObject* current = Vantrel::Scene::CurrentScene();
        auto* handler = current ? current->GetComponent<Vantrel::PlaySceneHandler>() : nullptr;
        return ok_ && opened_ && handler && handler->tavlor && handler->tavlor->CurrentScore() == HalfFullGame().saveCurrentScore;
    }

    engine::HeadlessRuntime runtime;

private:
    bool ok_ = false;
    bool opened_ = false;
};

void BM_PlaySceneFrame(benchmark::State& state) {
    const bool render = state.range(0) != 0;
    PlaySceneInGame scene({.headless = true, .drawOnDemand = !render});
    if (!scene.ready()) {
        state.SkipWithError("the play scene did not resume the stored game");
        return;
    }
    for (auto _ : state) {
        if (render) engine::SceneChanges::Mark();
        scene.runtime.StepFrames(1);
    }
    state.counters["objects"] = engine::World::objectCount();
    if (render) {
        const engine::RenderPipeline::Stats drawn = engine::RenderPipeline::lastFrameStats();
        state.counters["cameras"] = drawn.cameras;
        state.counters["renderers"] = drawn.renderers;
    }
}
BENCHMARK(BM_PlaySceneFrame)->ArgName("render")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_WindowFrame(benchmark::State& state) {
    const bool changed = state.range(0) != 0;
    // Without a display the offscreen driver stands in; SDL's own choice wins when set.
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    PlaySceneInGame scene({.width = 640, .height = 960, .windowWidth = 600, .windowHeight = 900});
    if (!scene.ready()) {
        state.SkipWithError("no window, or the play scene did not resume the stored game");
        return;
    }
    scene.runtime.StepFrames(1);  // the first frame of the window draws
    const uint64_t drawnBefore = engine::Window::framesDrawn();
    for (auto _ : state) {
        if (changed) engine::SceneChanges::Mark();
        scene.runtime.StepFrames(1);
    }
    const uint64_t drawn = engine::Window::framesDrawn() - drawnBefore;
    if (drawn != static_cast<uint64_t>(changed ? state.iterations() : 0)) {
        state.SkipWithError(changed ? "a changed frame was not drawn" : "an idle frame was drawn");
    }
    state.counters["drawn"] = static_cast<double>(drawn);
    state.counters["software"] = engine::Window::softwareRenderer() ? 1 : 0;
}
BENCHMARK(BM_WindowFrame)->ArgName("changed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
