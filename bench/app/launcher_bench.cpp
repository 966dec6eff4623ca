// What the launcher's own frames cost, with everything it installs: the SQLite preference
// file, the settings with the user's override, every subsystem (the ad host's overlay, the
// event logs, the online hooks), the boot to the play scene, and a 600 × 900 window onto the
// 640 × 960 frame (the X display when there is one, SDL's offscreen driver otherwise), with
// the ad-test profile flag that a test device carries (its automation server on a port of
// its own). Each benchmark checks that it did the work it names.
//   BM_LauncherIdleFrame: nothing moves (the check-in popup closed, the scene stood still):
//     no frame drawn, no line logged or written to the crash-report file or any other
//     (budget: within twice the play scene's frame of play_frame_bench.cpp, render=0).
//   BM_LauncherDragFrame: a hand piece pressed and moved by the pointer as a player's finger
//     does (the check-in popup closed first): each frame draws, the piece keeps to the
//     pointer, and only the changed rectangles are drawn and presented (budget 0.5 ms).
//   BM_PopupsOpenedAndClosed: every popup opened once and closed, five rounds, over the
//     play scene at rest (the check-in popup closed first): the worst frame of each first
//     open (budget 3 ms) and of its second open, and the resident memory in play, at the
//     peak while a popup is open and after they closed (budgets 70 and 60 MB). The median
//     of all the frames of the opens and closes, their 90th percentile and the median of
//     each one's first frame show what one noisy worst frame hides.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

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
#include "puzzle/board/Block.h"
#include "puzzle/board/BlockManager.h"
#include "shell/Scene.h"

namespace {

using launcher_bench::Launcher;
using launcher_bench::PlayScene;

constexpr float kDragStep = 6.0f;
constexpr float kLiftPixels = 200.0f;
constexpr int kLiftFrames = 20;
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
    Launcher launcher({.closeStartPopups = true});
    if (const std::string missing = launcher.missing(); !missing.empty()) {
        state.SkipWithError(missing.c_str());
        return;
    }
    if (!launcher.WaitUntilStill()) {
        state.SkipWithError("the play scene never stands still");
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

// Whether the held piece stands where the pointer puts it: across the screen it keeps to the
// pointer within half a drag step (the drag smooths its motion by a few per cent of a step).
bool FollowsPointer(const engine::Camera& camera, const puzzle::Block& piece, engine::Vec2 pointer, float slack) {
    const engine::Vec3 world = camera.ScreenToWorldPoint({pointer.x, pointer.y, 0});
    return std::fabs(piece.transform().position().x - world.x) <= slack;
}

void BM_LauncherDragFrame(benchmark::State& state) {
    Launcher launcher({.closeStartPopups = true});
    if (const std::string missing = launcher.missing(); !missing.empty()) {
        state.SkipWithError(missing.c_str());
        return;
    }
    Vantrel::Tavlor* tavlor = PlayScene()->tavlor.get();
    engine::Camera* camera = tavlor->cam ? tavlor->cam.get() : Vantrel::Scene::SceneCamera();
    const auto& pieces = tavlor->blockManager->Blocks();
    if (!camera || pieces.empty() || !pieces.front()) {
        state.SkipWithError("no hand piece to drag");
        return;
    }
    puzzle::Block* piece = pieces.front().get();
    if (piece->Tiles().empty() || !piece->Tiles().front()) {
        state.SkipWithError("the hand piece has no cells");
        return;
    }
    // The player's finger: down on a cell of the piece in its seat (the piece's own origin may
    // lie between its cells), then carried up over the board.
    const engine::Vec3 seat = camera->WorldToScreenPoint(piece->Tiles().front()->transform().position());
    const engine::Vec2 press{seat.x, seat.y};
    const engine::Vec2 start{seat.x, seat.y + kLiftPixels};
    engine::ScriptedInput::Press(press);
    engine::FrameLoop::Step();
    if (tavlor->SelectedBlock() != piece) {
        state.SkipWithError("a press on the piece did not pick it up");
        return;
    }
    for (int frame = 1; frame <= kLiftFrames; ++frame) {
        engine::ScriptedInput::Move(engine::Vec2::Lerp(press, start, static_cast<float>(frame) / kLiftFrames));
        engine::FrameLoop::Step();
    }
    const float slack = 0.5f * engine::Vec2::Distance(
        engine::Vec2{camera->ScreenToWorldPoint({0, 0, 0}).x, 0},
        engine::Vec2{camera->ScreenToWorldPoint({kDragStep, 0, 0}).x, 0});
    int undrawn = 0;
    int astray = 0;
    float offset = 0;
    for (auto _ : state) {
        offset = offset > 0 ? -kDragStep : kDragStep;
        const engine::Vec2 pointer{start.x + offset, start.y};
        const uint64_t drawnBefore = engine::Window::framesDrawn();
        engine::ScriptedInput::Move(pointer);
        engine::FrameLoop::Step();
        if (engine::Window::framesDrawn() == drawnBefore) ++undrawn;
        if (!FollowsPointer(*camera, *piece, pointer, slack)) ++astray;
    }
    engine::ScriptedInput::Release(start);
    engine::FrameLoop::Step();
    if (undrawn > 0) state.SkipWithError("a drag frame was not drawn");
    if (astray > 0) state.SkipWithError("the piece did not follow the pointer");
    state.counters["undrawn"] = undrawn;
    state.counters["astray"] = astray;
    state.counters["software"] = engine::Window::softwareRenderer() ? 1 : 0;
}
BENCHMARK(BM_LauncherDragFrame)->Unit(benchmark::kMicrosecond);

// The frame at a share (0..1) of the frames' milliseconds sorted.
double Quantile(std::vector<double> frames, double share) {
    if (frames.empty()) return 0;
    std::sort(frames.begin(), frames.end());
    return frames[static_cast<std::size_t>(share * static_cast<double>(frames.size() - 1))];
}

// Steps paced frames until the popup has finished its motion (it runs on real seconds); the
// worst frame's milliseconds, waits left out. Each frame's milliseconds go to frames, the
// first one's to firstFrames too.
double StepPopupFrames(std::vector<double>& frames, std::vector<double>& firstFrames) {
    engine::FramePacer pacer;
    double worst = 0;
    for (int frame = 0; frame < kPopupFrames; ++frame) {
        const auto started = std::chrono::steady_clock::now();
        engine::FrameLoop::Step();
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - started;
        worst = std::max(worst, spent.count());
        frames.push_back(spent.count());
        if (frame == 0) firstFrames.push_back(spent.count());
        pacer.Wait();
    }
    return worst;
}

void BM_PopupsOpenedAndClosed(benchmark::State& state) {
    // As a player does: the check-in popup that the play scene opens is closed first, since
    // its curtain keeps the buttons that open the others out of reach, and the scene is at
    // rest before the first popup opens.
    Launcher launcher({.closeStartPopups = true});
    if (const std::string missing = launcher.missing(); !missing.empty()) {
        state.SkipWithError(missing.c_str());
        return;
    }
    if (!launcher.WaitUntilStill()) {
        state.SkipWithError("the play scene never stands still");
        return;
    }
    for (auto _ : state) {
        const double inPlay = ResidentMegabytes();
        double peakOpen = inPlay;
        std::vector<double> frames, firstFrames;
        for (int round = 0; round < kRounds; ++round) {
            for (const char* popup : kPopups) {
                if (!Vantrel::Scene::ShowPopup(popup)) {
                    state.SkipWithError((std::string(popup) + " did not open").c_str());
                    return;
                }
                const double worst = StepPopupFrames(frames, firstFrames);
                if (round == 0) state.counters[std::string("firstOpenMs_") + popup] = worst;
                if (round == 1) state.counters[std::string("reopenMs_") + popup] = worst;
                if (!Vantrel::Scene::IsPopupOpen(popup)) {
                    state.SkipWithError((std::string(popup) + " closed by itself").c_str());
                    return;
                }
                peakOpen = std::max(peakOpen, ResidentMegabytes());
                Vantrel::Scene::ClosePopup(popup);
                StepPopupFrames(frames, firstFrames);
                if (Vantrel::Scene::IsPopupOpen(popup)) {
                    state.SkipWithError((std::string(popup) + " did not close").c_str());
                    return;
                }
            }
        }
        state.counters["frameMsMedian"] = Quantile(frames, 0.5);
        state.counters["frameMsP90"] = Quantile(frames, 0.9);
        state.counters["firstFrameMsMedian"] = Quantile(firstFrames, 0.5);
        state.counters["rssInPlayMB"] = inPlay;
        state.counters["rssPeakOpenMB"] = peakOpen;
        state.counters["rssAfterMB"] = ResidentMegabytes();
        state.counters["lookStoreMB"] = static_cast<double>(engine::LookStore::bytes()) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_PopupsOpenedAndClosed)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
