// What the launcher's own frames cost, with everything it installs: the SQLite preference
// file, the settings with the user's override, every subsystem (the ad host's overlay, the
// event logs, the online hooks), the boot to the play scene, and a 600 × 900 window onto the
// 640 × 960 frame (the X display when there is one, SDL's offscreen driver otherwise), with
// the ad-test profile flag that a test device carries (its automation server on a port of
// its own). Each benchmark checks that it did the work it names.
//   BM_LauncherIdleFrame: nothing moves (the check-in popup closed, the scene stood still):
//     no frame drawn, no line logged or written to the crash-report file or any other.
//     Paced, each frame waits for its 60-a-second slot as the launcher's do, and finds its
//     caches cold after the sleep (budget 50 µs); unpaced, frames run back to back.
//   BM_LauncherDragFrame: a hand piece pressed and carried by the pointer along a path across
//     the board of a half-full game, as a player's finger does (the check-in popup closed
//     first): each frame draws, the preview moves cell by cell and lines light up on the way,
//     and the piece is dropped where it last fitted. Besides the frame's time it reports the
//     CPU time of the process and of the X server per frame (budget 0.5 ms of CPU).
//   BM_LauncherMoveReleaseFrame: moves of a game on an empty board, one piece at a time as a
//     player makes them: a piece that fits is pressed, carried across the board until its
//     preview shows, and released; the frame that places it (the play scene's history save and
//     the end-of-frame commit to the SQLite file, and its draw) is timed. Each move must count
//     one more placed piece, store that record, and every third move must deal a new hand.
//     Besides the mean it reports the median and the worst of these frames, the median of the
//     drag frames, and the placing frame without its drawing (budget 150 µs).
//   BM_PopupsOpenedAndClosed: each of the 18 popups opened with what the game hands it and
//     closed, five rounds, over the play scene at rest (the check-in popup closed first);
//     each open must stand on the popup stack and change the frame drawn. It reports the
//     worst frame of each first open (budget 3 ms), the median of its frames and the most
//     CPU time one of them took (all threads), the worst frame of its second open, and the
//     resident memory in play, at the peak while a popup is open and after they closed
//     (budgets 70 and 60 MB). The median of all the frames of the opens and closes, their
//     90th percentile and the median of each one's first frame show what one noisy worst
//     frame hides.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <any>
#include <functional>
#include <time.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/app/Launcher.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/FramePacer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/LookStore.h"
#include "engine/render/Window.h"
#include "engine/storage/Preferences.h"
#include "gameplay/ContinuePopupHandler.h"
#include "gameplay/GameProps.h"
#include "gameplay/MagicBlockPopupHandler.h"
#include "gameplay/MorePropsPopupHandler.h"
#include "gameplay/PausePopupHandler.h"
#include "gameplay/PlaySceneHandler.h"
#include "gameplay/ResultPopupParam.h"
#include "gameplay/SaveInstantData.h"
#include "gameplay/Tavlor.h"
#include "puzzle/Data/Root.h"
#include "puzzle/board/Block.h"
#include "puzzle/board/Board.h"
#include "puzzle/board/BlockManager.h"
#include "online/CompetitionPopupHandler.h"
#include "online/GooglePlayPopupHandler.h"
#include "online/LeaderBoardInnerPanel.h"
#include "progression/CardInnerPannel.h"
#include "progression/CheckInClickParams.h"
#include "progression/CheckInHandler.h"
#include "progression/CheckInHelper.h"
#include "progression/CheckInRewardHandler.h"
#include "progression/QuestPopupHandler.h"
#include "progression/QuestRewardPopupHandler.h"
#include "shell/NetworkAlertPopHandler.h"
#include "shell/QuitPopupHandler.h"
#include "shell/RateUsPopupHandler.h"
#include "shell/RewardPopupHandler.h"
#include "shell/Scene.h"
#include "shell/WarningPopupHandler.h"

namespace {

using launcher_bench::Launcher;
using launcher_bench::PlayScene;

constexpr float kLiftPixels = 200.0f;
constexpr int kLiftFrames = 20;
constexpr int kSettleFrames = 10;
constexpr int kStepsPerCell = 4;
constexpr int kDropFrames = 120;
// Several passes of the path: the X server's time is counted in ticks of 10 ms.
constexpr int kDragFrames = 2000;
constexpr int kMinCheckedFrames = 100;
constexpr int kPacedIdleFrames = 600;
constexpr int kPopupFrames = 45;
constexpr int kRounds = 5;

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

// One frame as the launcher steps it, in seconds. Kept out of line so a profiler can count
// the frame alone (callgrind --toggle-collect on this function).
[[gnu::noinline]] double TimedStep() {
    const auto started = std::chrono::steady_clock::now();
    engine::FrameLoop::Step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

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
    const std::int64_t framesBefore = engine::Time::frameCount();
    LogCount log;
    if (state.range(0) != 0) {
        // As the launcher runs: each frame in its 60-a-second slot, the wait left out of the time.
        engine::FramePacer pacer;
        for (auto _ : state) {
            state.SetIterationTime(TimedStep());
            pacer.Wait();
        }
    } else {
        for (auto _ : state) state.SetIterationTime(TimedStep());
    }
    const uint64_t drawn = engine::Window::framesDrawn() - drawnBefore;
    const uintmax_t written = launcher.writtenBytes() - writtenBefore;
    const std::int64_t frames = engine::Time::frameCount() - framesBefore;
    if (frames != static_cast<std::int64_t>(state.iterations())) state.SkipWithError("a frame did not run");
    if (drawn != 0) state.SkipWithError("an idle frame was drawn");
    // A run of a few frames may meet a line that has nothing to do with frames.
    const bool enoughFrames = state.iterations() >= kMinCheckedFrames;
    if (enoughFrames && log.lines >= state.iterations()) state.SkipWithError("idle frames log a line each");
    if (enoughFrames && written >= static_cast<uintmax_t>(state.iterations())) {
        state.SkipWithError("idle frames write to a file each");
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["writtenBytes"] = static_cast<double>(written);
    state.counters["drawn"] = static_cast<double>(drawn);
    state.counters["logLines"] = static_cast<double>(log.lines);
}
// Paced frames take their 16.7 ms slot each whatever the frame costs, so their number is fixed
// (ten seconds of them) rather than grown until the frames' own time adds up.
BENCHMARK(BM_LauncherIdleFrame)->ArgName("paced")->Arg(1)->Iterations(kPacedIdleFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LauncherIdleFrame)->ArgName("paced")->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The CPU time of this process (every thread) and of the X server the window is on, in
// microseconds; the server's is -1 when it is not found (no display, or not an Xvfb here).
double ProcessCpuMicros() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// The Xvfb serving $DISPLAY: its command line names the display.
int XServerPid() {
    const char* display = std::getenv("DISPLAY");
    if (!display) return -1;
    const std::string wanted = std::string(display).substr(0, std::string(display).find('.'));
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || !std::isdigit(static_cast<unsigned char>(name[0]))) continue;
        std::ifstream file(entry.path() / "cmdline");
        std::vector<std::string> args;
        for (std::string arg; std::getline(file, arg, '\0');) args.push_back(arg);
        if (args.empty() || std::filesystem::path(args[0]).filename() != "Xvfb") continue;
        if (std::find(args.begin(), args.end(), wanted) != args.end()) return std::stoi(name);
    }
    return -1;
}

double XServerCpuMicros(int pid) {
    if (pid < 0) return -1;
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Fields after the command's closing parenthesis: state is the 3rd field, utime the 14th.
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i >= 14) ticks += std::stod(field);
    }
    return ticks * 1e6 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The pieces placed in the running game, as its record counts them.
int PlacedPieces() {
    const std::shared_ptr<Data::Root> root = Data::Root::Data();
    return root && root->instantSaveData ? root->instantSaveData->placedBlockCount : -1;
}

// The pointer's path across the board: for each row, from the left edge to the right and back
// on the next (the piece's first cell over each cell in turn, four steps to a cell), so the
// preview moves cell by cell, leaves the board at its edges and completes lines.
std::vector<engine::Vec2> PathAcrossTheBoard(const engine::Camera& camera, const puzzle::Board& board, engine::Vec2 grip) {
    std::vector<engine::Vec2> path;
    const auto screen = [&](int column, int row) {
        const engine::Vec3 p = camera.WorldToScreenPoint(board.TileAt(column, row)->transform().position());
        return engine::Vec2{p.x, p.y} - grip;
    };
    for (int row = 0; row < board.Height(); ++row) {
        const engine::Vec2 left = screen(0, row);
        const engine::Vec2 right = screen(board.Width() - 1, row);
        for (int step = 0; step <= kStepsPerCell * (board.Width() - 1); ++step) {
            const float t = static_cast<float>(step) / static_cast<float>(kStepsPerCell * (board.Width() - 1));
            path.push_back(row % 2 == 0 ? engine::Vec2::Lerp(left, right, t) : engine::Vec2::Lerp(right, left, t));
        }
    }
    return path;
}

void BM_LauncherDragFrame(benchmark::State& state) {
    // A game half full, a column short of four full rows: the path's preview completes them.
    Launcher launcher({.storedGame = launcher_bench::HalfFullGame(), .closeStartPopups = true});
    if (const std::string missing = launcher.missing(); !missing.empty()) {
        state.SkipWithError(missing.c_str());
        return;
    }
    Vantrel::Tavlor* tavlor = PlayScene()->tavlor.get();
    engine::Camera* camera = tavlor->cam ? tavlor->cam.get() : Vantrel::Scene::SceneCamera();
    const auto& pieces = tavlor->blockManager->Blocks();
    puzzle::Board* board = tavlor->board.get();
    // The upright pair of the hand: it fits in the open column and completes rows there.
    puzzle::Block* piece = nullptr;
    for (const auto& seat : pieces) {
        if (seat && seat->Matrix().Rows() > seat->Matrix().Columns()) piece = seat.get();
    }
    if (!camera || !board || board->Tiles().empty() || !piece) {
        state.SkipWithError("no board or upright hand piece to drag");
        return;
    }
    if (piece->Tiles().empty() || !piece->Tiles().front()) {
        state.SkipWithError("the hand piece has no cells");
        return;
    }
    // The player's finger: down on a cell of the piece in its seat (the piece's own origin may
    // lie between its cells), then carried up towards the board.
    const auto cellOnScreen = [&] {
        const engine::Vec3 p = camera->WorldToScreenPoint(piece->Tiles().front()->transform().position());
        return engine::Vec2{p.x, p.y};
    };
    const engine::Vec2 press = cellOnScreen();
    const engine::Vec2 lifted{press.x, press.y + kLiftPixels};
    engine::ScriptedInput::Press(press);
    engine::FrameLoop::Step();
    if (tavlor->SelectedBlock() != piece) {
        state.SkipWithError("a press on the piece did not pick it up");
        return;
    }
    for (int frame = 1; frame <= kLiftFrames; ++frame) {
        engine::ScriptedInput::Move(engine::Vec2::Lerp(press, lifted, static_cast<float>(frame) / kLiftFrames));
        engine::FrameLoop::Step();
    }
    for (int frame = 0; frame < kSettleFrames; ++frame) engine::FrameLoop::Step();
    // Where the piece's first cell stands from the finger once lifted.
    const std::vector<engine::Vec2> path = PathAcrossTheBoard(*camera, *board, lifted - cellOnScreen());
    const int xServer = XServerPid();
    int undrawn = 0;
    int previewMoves = 0;
    int highlightFrames = 0;
    std::size_t at = 0;
    engine::Vec2 lastFit = lifted;
    bool anyFit = false;
    puzzle::BoardMask::Bits preview = board->PreviewCells();
    const double cpuBefore = ProcessCpuMicros();
    const double xBefore = XServerCpuMicros(xServer);
    for (auto _ : state) {
        const engine::Vec2 pointer = path[at];
        at = (at + 1) % path.size();
        const uint64_t drawnBefore = engine::Window::framesDrawn();
        engine::ScriptedInput::Move(pointer);
        engine::FrameLoop::Step();
        if (engine::Window::framesDrawn() == drawnBefore) ++undrawn;
        if (board->PreviewCells() != preview) ++previewMoves;
        preview = board->PreviewCells();
        if (preview != 0) {
            lastFit = pointer;
            anyFit = true;
        }
        const puzzle::Board::Lines lines = board->FullLines(true);
        if (lines.rows != 0 || lines.columns != 0) ++highlightFrames;
    }
    const double cpu = ProcessCpuMicros() - cpuBefore;
    const double xCpu = xServer < 0 ? -1 : XServerCpuMicros(xServer) - xBefore;
    const double frames = static_cast<double>(state.iterations());
    // The drop: back to the last place the piece fitted, held still there, and released.
    const int placedBefore = PlacedPieces();
    for (int frame = 0; frame < kSettleFrames; ++frame) {
        engine::ScriptedInput::Move(lastFit);
        engine::FrameLoop::Step();
    }
    engine::ScriptedInput::Release(lastFit);
    // The placement's snap runs on real seconds.
    engine::FramePacer pacer;
    for (int frame = 0; frame < kDropFrames && PlacedPieces() == placedBefore; ++frame) {
        engine::FrameLoop::Step();
        pacer.Wait();
    }
    if (undrawn > 0) state.SkipWithError("a drag frame was not drawn");
    // The piece fits on fewer than half the cells of a half-full board.
    if (previewMoves * kStepsPerCell * 4 < state.iterations()) {
        state.SkipWithError("the preview did not move with the piece across the board");
    }
    if (highlightFrames == 0) state.SkipWithError("no line was highlighted on the way");
    if (!anyFit || PlacedPieces() == placedBefore) {
        state.SkipWithError("the drop placed no piece");
    }
    state.counters["previewMoves"] = previewMoves;
    state.counters["highlightFrames"] = highlightFrames;
    state.counters["cpuUsPerFrame"] = cpu / frames;
    state.counters["xServerUsPerFrame"] = xCpu < 0 ? -1 : xCpu / frames;
    state.counters["software"] = engine::Window::softwareRenderer() ? 1 : 0;
}
BENCHMARK(BM_LauncherDragFrame)->Iterations(kDragFrames)->Unit(benchmark::kMicrosecond);

// The frame at a share (0..1) of the frames' times sorted.
double Quantile(std::vector<double> frames, double share) {
    if (frames.empty()) return 0;
    std::sort(frames.begin(), frames.end());
    return frames[static_cast<std::size_t>(share * static_cast<double>(frames.size() - 1))];
}

constexpr int kMoves = 12;
constexpr int kPiecesPerDeal = 3;
constexpr int kMaxWaitFrames = 240;

// A running game on an empty board with a hand of three small pieces.
Data::InstantSave EmptyBoardGame() {
    Data::InstantSave game = launcher_bench::HalfFullGame();
    for (std::vector<int>& cell : game.saveBoardState) {
        cell[1] = 0;
        cell[2] = 0;
    }
    return game;
}

// Times the drawing of each frame: from the end of the phase before drawing to the end of the
// drawing phase, whose hooks (the window's among them) were added before it.
class DrawClock {
public:
    DrawClock()
        : before_(engine::FrameLoop::AddHook(engine::FramePhase::Tweens, [this] { started_ = Now(); })),
          after_(engine::FrameLoop::AddHook(engine::FramePhase::Render, [this] { lastMicros = Now() - started_; })) {}
    ~DrawClock() {
        engine::FrameLoop::RemoveHook(before_);
        engine::FrameLoop::RemoveHook(after_);
    }
    DrawClock(const DrawClock&) = delete;
    DrawClock& operator=(const DrawClock&) = delete;
    double lastMicros = 0;

private:
    static double Now() {
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    engine::FrameLoop::HookId before_;
    engine::FrameLoop::HookId after_;
    double started_ = 0;
};

double StepTimedMicros() {
    const auto started = std::chrono::steady_clock::now();
    engine::FrameLoop::Step();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count();
}

// A hand piece that fits somewhere, null when none does.
puzzle::Block* PieceThatFits(Vantrel::Tavlor& tavlor) {
    std::vector<int> fits;
    tavlor.FitHand(fits);
    const auto& pieces = tavlor.blockManager->Blocks();
    for (std::size_t seat = 0; seat < fits.size() && seat < pieces.size(); ++seat) {
        if (fits[seat] > 0 && pieces[seat] && !pieces[seat]->Tiles().empty()) return pieces[seat].get();
    }
    return nullptr;
}

// Presses the piece and carries it across the board until its preview shows; the pointer
// there, none when it never fits on the way. The drag frames' microseconds go to dragFrames.
std::optional<engine::Vec2> CarryToAFit(Vantrel::Tavlor& tavlor, puzzle::Block& piece, std::vector<double>& dragFrames) {
    engine::Camera* camera = tavlor.cam ? tavlor.cam.get() : Vantrel::Scene::SceneCamera();
    puzzle::Board& board = *tavlor.board;
    const auto cellOnScreen = [&] {
        const engine::Vec3 p = camera->WorldToScreenPoint(piece.Tiles().front()->transform().position());
        return engine::Vec2{p.x, p.y};
    };
    const engine::Vec2 press = cellOnScreen();
    const engine::Vec2 lifted{press.x, press.y + kLiftPixels};
    engine::ScriptedInput::Press(press);
    engine::FrameLoop::Step();
    if (tavlor.SelectedBlock() != &piece) return std::nullopt;
    for (int frame = 1; frame <= kLiftFrames; ++frame) {
        engine::ScriptedInput::Move(engine::Vec2::Lerp(press, lifted, static_cast<float>(frame) / kLiftFrames));
        engine::FrameLoop::Step();
    }
    for (const engine::Vec2 pointer : PathAcrossTheBoard(*camera, board, lifted - cellOnScreen())) {
        engine::ScriptedInput::Move(pointer);
        dragFrames.push_back(StepTimedMicros());
        if (board.PreviewCells() != 0) {
            for (int frame = 0; frame < kSettleFrames; ++frame) {
                engine::ScriptedInput::Move(pointer);
                dragFrames.push_back(StepTimedMicros());
            }
            return pointer;
        }
    }
    return std::nullopt;
}

// Steps paced frames until the game is ready for the next move: nothing placing, no piece
// held, the hand's pieces in their seats.
void WaitForTheNextMove(Vantrel::Tavlor& tavlor) {
    engine::FramePacer pacer;
    for (int frame = 0; frame < kMaxWaitFrames && (tavlor.IsPlacing() || tavlor.SelectedBlock()); ++frame) {
        engine::FrameLoop::Step();
        pacer.Wait();
    }
    for (int frame = 0; frame < kDropFrames; ++frame) {
        engine::FrameLoop::Step();
        pacer.Wait();
    }
}

void BM_LauncherMoveReleaseFrame(benchmark::State& state) {
    Launcher launcher({.storedGame = EmptyBoardGame(), .closeStartPopups = true});
    if (const std::string missing = launcher.missing(); !missing.empty()) {
        state.SkipWithError(missing.c_str());
        return;
    }
    if (!engine::Preferences::IsFileBacked()) {
        state.SkipWithError("the preferences are not in a file");
        return;
    }
    Vantrel::Tavlor& tavlor = *PlayScene()->tavlor;
    const std::shared_ptr<Data::Root> root = Data::Root::Data();
    std::vector<double> releaseFrames, dragFrames, releaseWork;
    const DrawClock draw;
    int moves = 0;
    int deals = 0;
    for (auto _ : state) {
        puzzle::Block* piece = PieceThatFits(tavlor);
        if (!piece) {
            state.SkipWithError("no hand piece fits the board");
            break;
        }
        const std::optional<engine::Vec2> fit = CarryToAFit(tavlor, *piece, dragFrames);
        if (!fit) {
            state.SkipWithError("the piece was not picked up or never fitted on its way");
            break;
        }
        const int placedBefore = PlacedPieces();
        const int drawnBefore = puzzle::Block::drawCount;
        engine::ScriptedInput::Release(*fit);
        // The placement's snap runs on real seconds; the frame that places the piece is timed.
        engine::FramePacer pacer;
        double placing = -1;
        for (int frame = 0; frame < kDropFrames && placing < 0; ++frame) {
            const double spent = StepTimedMicros();
            if (PlacedPieces() != placedBefore) {
                placing = spent;
                releaseWork.push_back(spent - draw.lastMicros);
            }
            pacer.Wait();
        }
        if (placing < 0 || PlacedPieces() != placedBefore + 1) {
            state.SkipWithError("the release placed no piece");
            break;
        }
        state.SetIterationTime(placing / 1e6);
        releaseFrames.push_back(placing);
        if (engine::Preferences::GetString(Vantrel::SaveInstantData::kSaveKey) !=
                Vantrel::SaveInstantData::ToText(*root->instantSaveData) ||
            Vantrel::SaveInstantData::DeserializeGame().placedBlockCount != PlacedPieces()) {
            state.SkipWithError("the move was not stored");
            break;
        }
        ++moves;
        WaitForTheNextMove(tavlor);
        if (puzzle::Block::drawCount != drawnBefore) ++deals;
    }
    if (deals != moves / kPiecesPerDeal) state.SkipWithError("the hand was not dealt on every third piece");
    state.counters["deals"] = deals;
    state.counters["releaseUsMedian"] = Quantile(releaseFrames, 0.5);
    state.counters["releaseUsMax"] = Quantile(releaseFrames, 1.0);
    state.counters["dragUsMedian"] = Quantile(dragFrames, 0.5);
    state.counters["undrawnUsMedian"] = Quantile(releaseWork, 0.5);
    state.counters["undrawnUsMax"] = Quantile(releaseWork, 1.0);
}
BENCHMARK(BM_LauncherMoveReleaseFrame)->Iterations(kMoves)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The milliseconds of one frame: on the clock, and of CPU time in all the process's threads
// (what the frame cost itself, whatever else the machine ran meanwhile).
struct FrameTimes {
    std::vector<double> wall;
    std::vector<double> cpu;
};

// Steps paced frames until the popup has finished its motion (it runs on real seconds); the
// times of each frame, waits left out.
FrameTimes StepPopupFrames() {
    engine::FramePacer pacer;
    FrameTimes times;
    for (int frame = 0; frame < kPopupFrames; ++frame) {
        const auto started = std::chrono::steady_clock::now();
        const double cpuBefore = ProcessCpuMicros();
        engine::FrameLoop::Step();
        times.cpu.push_back((ProcessCpuMicros() - cpuBefore) / 1e3);
        times.wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        pacer.Wait();
    }
    return times;
}

// A popup as the game opens it: its name and what the game hands it on entry (setting the
// shared state it reads first, where it reads one).
struct PopupOpen {
    const char* name;
    std::function<std::any()> enter;
};

std::any Nothing() { return {}; }
// What the play scene's buttons hand the popups they open.
std::any SceneButton() { return std::string(); }

std::vector<PopupOpen> EveryPopup() {
    const auto score = [] {
        Vantrel::PlaySceneHandler* scene = PlayScene();
        return scene && scene->tavlor ? scene->tavlor->CurrentScore() : 0;
    };
    return {
        {Vantrel::PausePopupHandler::kPopupName, SceneButton},
        {Vantrel::CardInnerPannel::kPopupName, SceneButton},
        {Vantrel::CompetitionPopupHandler::kPopupName, SceneButton},
        {Vantrel::LeaderBoardInnerPanel::kPopupName, SceneButton},
        {Vantrel::QuestPopupHandler::kPopupName, Nothing},
        {Vantrel::MorePropsPopupHandler::kPopupName, [] { return std::any(Vantrel::GameProps::PropsType::Train); }},
        {Vantrel::QuitPopupHandler::kPopupName, SceneButton},
        {Vantrel::RateUsPopupHandler::kPopupName, Nothing},
        {Vantrel::CheckInHandler::kPopupName, SceneButton},
        {Vantrel::GooglePlayPopupHandler::kPopupName, Nothing},
        // The end of a game: the score so far, then its result against the stored best.
        {Vantrel::ContinuePopupHandler::kPopupName, [score] { return std::any(score()); }},
        {Vantrel::ResultPopupParam::kPopupName,
         [score] {
             const int best = engine::Preferences::GetInt(Vantrel::Tavlor::HIGHSCORE_KEY, 0);
             return std::any(Vantrel::ResultPopupParam{score(), std::max(best, score()), false});
         }},
        // The first offer of each video: the offers shown before it.
        {Vantrel::MagicBlockPopupHandler::kPopupName, [] { return std::any(0); }},
        {Vantrel::RewardPopupHandler::kPopupName, Nothing},
        {Vantrel::WarningPopupHandler::kPopupName, Nothing},
        {Vantrel::NetworkAlertPopHandler::kPopupName,
         [] {
             Vantrel::NetworkAlertPopHandler::mode = Vantrel::NetworkAlertPopHandler::kDailyPromptMode;
             return Nothing();
         }},
        // The reward box's prize after its video, and the quest of the list's top row.
        {Vantrel::CheckInRewardHandler::kPopupName,
         [] {
             Vantrel::CheckInClickParams params;
             params.showType = Vantrel::CheckInClickParams::SHOW_TYPE_1;
             params.from = Vantrel::CheckInClickParams::FROM_BOX_REWARD;
             params.rs = {Vantrel::CheckInReward(Vantrel::CheckInHelper::getRandomPropsReward(), 1)};
             return std::any(params);
         }},
        {Vantrel::QuestRewardPopupHandler::kPopupName,
         [] {
             const std::vector<Vantrel::TLQuest*> quests = Vantrel::QuestPopupHandler::ListOrder();
             return quests.empty() ? Nothing() : std::any(quests.front());
         }},
    };
}

std::vector<uint32_t> FramePixels() {
    const engine::Image::Pixels& pixels = engine::Window::frame().pixels();
    return {pixels.begin(), pixels.end()};
}

// Whether the popup stands on the stack, shown, and its picture is on the frame.
std::string CheckShown(const char* popup, const std::vector<uint32_t>& atRest, uint64_t drawnBefore) {
    if (!Vantrel::Scene::IsPopupOpen(popup)) return " closed by itself";
    engine::SceneObject* root = engine::World::Find(popup, true);
    if (!root || !root->activeInHierarchy()) return " is on the stack but not shown";
    if (engine::Window::framesDrawn() == drawnBefore || FramePixels() == atRest) return " was not drawn";
    return "";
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
    const std::vector<PopupOpen> popups = EveryPopup();
    for (auto _ : state) {
        const double inPlay = ResidentMegabytes();
        double peakOpen = inPlay;
        std::vector<double> frames, firstFrames, firstOpenWorst, firstOpenWorstCpu;
        const std::vector<uint32_t> atRest = FramePixels();
        for (int round = 0; round < kRounds; ++round) {
            for (const PopupOpen& popup : popups) {
                const uint64_t drawnBefore = engine::Window::framesDrawn();
                if (!Vantrel::Scene::ShowPopup(popup.name, popup.enter())) {
                    state.SkipWithError((std::string(popup.name) + " did not open").c_str());
                    return;
                }
                const FrameTimes open = StepPopupFrames();
                const double worst = Quantile(open.wall, 1.0);
                frames.insert(frames.end(), open.wall.begin(), open.wall.end());
                firstFrames.push_back(open.wall.front());
                if (round == 0) {
                    state.counters[std::string("firstOpenMs_") + popup.name] = worst;
                    state.counters[std::string("firstOpenMedianMs_") + popup.name] = Quantile(open.wall, 0.5);
                    state.counters[std::string("firstOpenCpuMs_") + popup.name] = Quantile(open.cpu, 1.0);
                    firstOpenWorst.push_back(worst);
                    firstOpenWorstCpu.push_back(Quantile(open.cpu, 1.0));
                }
                if (round == 1) state.counters[std::string("reopenMs_") + popup.name] = worst;
                if (const std::string fault = CheckShown(popup.name, atRest, drawnBefore); !fault.empty()) {
                    state.SkipWithError((popup.name + fault).c_str());
                    return;
                }
                peakOpen = std::max(peakOpen, ResidentMegabytes());
                Vantrel::Scene::ClosePopup(popup.name);
                const FrameTimes close = StepPopupFrames();
                frames.insert(frames.end(), close.wall.begin(), close.wall.end());
                firstFrames.push_back(close.wall.front());
                if (Vantrel::Scene::IsPopupOpen(popup.name) || Vantrel::Scene::IsPopupOpen()) {
                    state.SkipWithError((std::string(popup.name) + " did not close").c_str());
                    return;
                }
            }
        }
        state.counters["popups"] = static_cast<double>(popups.size());
        state.counters["firstOpenMsWorst"] = Quantile(firstOpenWorst, 1.0);
        state.counters["firstOpenCpuMsWorst"] = Quantile(firstOpenWorstCpu, 1.0);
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
