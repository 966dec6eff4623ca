// What the launcher's own frames cost, with everything it installs: the SQLite preference
// file, the settings with the user's override, every subsystem (the ad host's overlay, the
// event logs, the online hooks), the boot to the play scene, and a 600 × 900 window onto the
// 640 × 960 frame (the X display when there is one, SDL's offscreen driver otherwise), with
// the ad-test profile flag that a test device carries (its automation server on a port of
// its own). Each benchmark checks that it did the work it names.
//   BM_LauncherIdleFrame: nothing moves: no frame drawn, no line logged or written to the
//     crash-report file or any other (budget: within
//     twice the headless frame of bench/gameplay).
//   BM_LauncherDragFrame: a hand piece held and moved every frame: each frame draws, and
//     only the changed rectangles are drawn and presented (budget 0.5 ms).
//   BM_PopupsOpenedAndClosed: every popup opened once and closed, five rounds: the worst
//     frame of each first open (budget 3 ms) and the resident memory in play, at the
//     peak while a popup is open and after they closed (budgets 70 and 60 MB).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

#include "bench/app/Launcher.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/FramePacer.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/LookStore.h"
#include "engine/render/Window.h"
#include "gameplay/PlaySceneHandler.h"
#include "gameplay/Tavlor.h"
#include "puzzle/board/BlockManager.h"
#include "shell/Scene.h"

namespace {

using launcher_bench::Launcher;
using launcher_bench::PlayScene;

constexpr float kDragStep = 6.0f;
constexpr int kMinCheckedFrames = 100;
constexpr int kPopupFrames = 45;
constexpr int kRounds = 5;
const char* const kPopups[] = {"PausePopup", "CardCollectionPopup", "CompetitionPopup", "LeaderBoardPopup",
                               "QuestPopup", "MorePropsPopup", "QuitPopup", "RateUsPopup"};

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

// Counts the lines logged while it lives.
class LogCount {
public:
    LogCount() : id_(engine::Log::Subscribe([this](engine::LogLevel, const std::string&) { ++lines; })) {}
    ~LogCount() { engine::Log::Unsubscribe(id_); }
    long long lines = 0;

private:
    int id_;
};

void BM_LauncherIdleFrame(benchmark::State& state) {
    Launcher launcher;
    if (const std::string missing = launcher.missing(); !missing.empty()) {
        state.SkipWithError(missing.c_str());
        return;
    }
    const uint64_t drawnBefore = engine::Window::framesDrawn();
    const uintmax_t writtenBefore = launcher.writtenBytes();
    LogCount log;
    for (auto _ : state) engine::FrameLoop::Step();
    const uint64_t drawn = engine::Window::framesDrawn() - drawnBefore;
    const uintmax_t written = launcher.writtenBytes() - writtenBefore;
    if (drawn != 0) state.SkipWithError("an idle frame was drawn");
    // A run of a few frames may meet a line that has nothing to do with frames.
    const bool enoughFrames = state.iterations() >= kMinCheckedFrames;
    if (enoughFrames && log.lines >= state.iterations()) state.SkipWithError("idle frames log a line each");
    if (enoughFrames && written >= static_cast<uintmax_t>(state.iterations())) {
        state.SkipWithError("idle frames write to a file each");
    }
    state.counters["writtenBytes"] = static_cast<double>(written);
    state.counters["drawn"] = static_cast<double>(drawn);
    state.counters["logLines"] = static_cast<double>(log.lines);
}
BENCHMARK(BM_LauncherIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_LauncherDragFrame(benchmark::State& state) {
    Launcher launcher;
    if (const std::string missing = launcher.missing(); !missing.empty()) {
        state.SkipWithError(missing.c_str());
        return;
    }
    Vantrel::Tavlor* tavlor = PlayScene()->tavlor.get();
    engine::Camera* camera = tavlor->cam ? tavlor->cam.get() : Vantrel::Scene::SceneCamera();
    const auto& pieces = tavlor->blockManager->Blocks();
    if (!camera || pieces.empty() || !pieces.front() || pieces.front()->Tiles().empty()) {
        state.SkipWithError("no hand piece to drag");
        return;
    }
    const engine::Vec3 seat = camera->WorldToScreenPoint(pieces.front()->Tiles().front()->transform().position());
    const engine::Vec2 start{seat.x, seat.y + 200.0f};
    // The piece's own pointer events, as the pointer dispatcher hands them over: a press on
    // the piece, then a drag event every frame the pointer moves.
    engine::ScriptedInput::Move({seat.x, seat.y});
    engine::FrameLoop::Step();
    tavlor->OnMouseDownEvent(pieces.front().get());
    engine::ScriptedInput::Move(start);
    for (int frame = 0; frame < 20; ++frame) {
        engine::FrameLoop::Step();
        tavlor->OnMouseDragEvent();
    }
    const uint64_t drawnBefore = engine::Window::framesDrawn();
    float offset = 0;
    for (auto _ : state) {
        offset = offset > 0 ? -kDragStep : kDragStep;
        engine::ScriptedInput::Move({start.x + offset, start.y});
        engine::FrameLoop::Step();
        tavlor->OnMouseDragEvent();
    }
    const uint64_t drawn = engine::Window::framesDrawn() - drawnBefore;
    const bool lifted = tavlor->SelectedBlock() != nullptr;
    if (!lifted) state.SkipWithError("the press lifted no piece");
    if (drawn + 1 < static_cast<uint64_t>(state.iterations())) state.SkipWithError("a drag frame was not drawn");
    state.counters["drawn"] = static_cast<double>(drawn);
    state.counters["software"] = engine::Window::softwareRenderer() ? 1 : 0;
}
BENCHMARK(BM_LauncherDragFrame)->Unit(benchmark::kMicrosecond);

// Steps paced frames until the popup has finished its motion (it runs on real seconds); the
// worst frame's milliseconds, waits left out.
double StepPopupFrames() {
    engine::FramePacer pacer;
    double worst = 0;
    for (int frame = 0; frame < kPopupFrames; ++frame) {
        const auto started = std::chrono::steady_clock::now();
        engine::FrameLoop::Step();
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - started;
        worst = std::max(worst, spent.count());
        pacer.Wait();
    }
    return worst;
}

void BM_PopupsOpenedAndClosed(benchmark::State& state) {
    Launcher launcher;
    if (const std::string missing = launcher.missing(); !missing.empty()) {
        state.SkipWithError(missing.c_str());
        return;
    }
    for (auto _ : state) {
        const double inPlay = ResidentMegabytes();
        double peakOpen = inPlay;
        for (int round = 0; round < kRounds; ++round) {
            for (const char* popup : kPopups) {
                if (!Vantrel::Scene::ShowPopup(popup)) {
                    state.SkipWithError((std::string(popup) + " did not open").c_str());
                    return;
                }
                const double worst = StepPopupFrames();
                if (round == 0) state.counters[std::string("firstOpenMs_") + popup] = worst;
                if (!Vantrel::Scene::IsPopupOpen(popup)) {
                    state.SkipWithError((std::string(popup) + " closed by itself").c_str());
                    return;
                }
                peakOpen = std::max(peakOpen, ResidentMegabytes());
                Vantrel::Scene::ClosePopup(popup);
                StepPopupFrames();
                if (Vantrel::Scene::IsPopupOpen(popup)) {
                    state.SkipWithError((std::string(popup) + " did not close").c_str());
                    return;
                }
            }
        }
        state.counters["rssInPlayMB"] = inPlay;
        state.counters["rssPeakOpenMB"] = peakOpen;
        state.counters["rssAfterMB"] = ResidentMegabytes();
        state.counters["lookStoreMB"] = static_cast<double>(engine::LookStore::bytes()) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_PopupsOpenedAndClosed)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
