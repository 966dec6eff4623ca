// Launch to the first drawn frame of the play scene, from a fresh process: each iteration
// starts this program again (so every static facade, the level data and the templates start
// cold) with a probe that runs the launcher's start-up path — the SQLite preference file, the
// settings, the devices with the launcher's 600 × 900 window onto the 640 × 960 frame (a real
// window on the X display: run it under Xvfb; without a display it fails), every subsystem installed as the launcher wires them, and the boot — and
// steps the frame loop until a frame of "PlayScene" has been drawn into the window.
// The probe reports that moment through a pipe; the iteration's time runs from the spawn to
// the report. Paced runs wait for the 60-a-second frame slots as the launcher does; unpaced
// runs step as fast as they can (the work alone). The budget is 300 ms.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameWiring.h"
#include "bench/app/Launcher.h"
#include "engine/audio/Audio.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/FramePacer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/native/DesktopNative.h"
#include "engine/render/Window.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/storage/Settings.h"
#include "framework/Platform.h"
#include "gameplay/PlaySceneHandler.h"
#include "shell/Boot.h"
#include "shell/Scene.h"

extern char** environ;

namespace {

constexpr const char* kProbeFdVariable = "BP_LAUNCH_PROBE_FD";
constexpr const char* kProbePacedVariable = "BP_LAUNCH_PROBE_PACED";
constexpr const char* kProbeName = "LaunchProbe";
constexpr int kTargetFrameRate = 60;
// Far more frames than a launch takes: a boot that never reaches the play scene ends the probe.
constexpr int kMaxProbeFrames = 1200;

struct ProbeReport {
    double bootMilliseconds = 0;  // measured inside the probe, from its start
    int frames = 0;               // frames stepped up to and including the first play-scene frame
    bool windowed = false;        // the launcher's window was open and drew that frame
};

// A window on a display: SDL's offscreen and dummy drivers draw into memory alone.
bool OnADisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return !engine::Window::headless() && driver != nullptr && std::string_view(driver) != "offscreen" &&
           std::string_view(driver) != "dummy";
}

bool PlaySceneShown() {
    engine::SceneObject* current = Vantrel::Scene::CurrentScene();
    return current && current->name() == Vantrel::PlaySceneHandler::kSceneName && current->activeInHierarchy();
}

// The launcher's start-up path, for a returning player with no running game stored: the
// preference file (SQLite) in a folder of the probe's own, every subsystem installed as the
// launcher wires them, and no automation server (it starts only on test profiles).
std::filesystem::path ProbeFolder(pid_t probe) {
    return std::filesystem::temp_directory_path() / ("bp-launch-probe-" + std::to_string(probe));
}

void StartLikeTheLauncher() {
    const std::filesystem::path folder = ProbeFolder(::getpid());
    std::filesystem::create_directories(folder);
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    engine::Log::SetEcho(false);
    engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
    engine::Resources::AddSearchDir(BP_BUILD_DATA_DIR);
    engine::Settings::Load();
    engine::Preferences::Open((folder / "prefs.db").string());
    engine::Preferences::SetInt(Vantrel::PlaySceneHandler::kFinishTutorialKey, 1);
    // A returning player, who agreed to the terms at the first start.
    engine::Preferences::SetInt(Vantrel::Platform::GDPR_KEY, 1);
    engine::Preferences::Save();
    engine::Time::SetTargetFrameRate(kTargetFrameRate);
    const bool windowed = engine::Window::Open({.windowWidth = launcher_bench::kWindowWidth,
                                                .windowHeight = launcher_bench::kWindowHeight});
    engine::Input::Install();
    engine::Audio::Init(!windowed);
    engine::DesktopNative::Install();
    App::InstallSubsystems();
    Vantrel::Boot::Start();
}

ProbeReport RunLaunch(bool paced) {
    const auto started = std::chrono::steady_clock::now();
    StartLikeTheLauncher();
    engine::FramePacer pacer;
    ProbeReport report;
    bool drawn = false;
    while (report.frames < kMaxProbeFrames && !drawn) {
        const uint64_t drawnBefore = engine::Window::framesDrawn();
        engine::FrameLoop::Step();
        ++report.frames;
        drawn = PlaySceneShown() && engine::Window::framesDrawn() != drawnBefore;
        if (paced && !drawn) pacer.Wait();
    }
    if (!drawn) report.frames = -1;
    report.windowed = OnADisplay();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - started;
    report.bootMilliseconds = spent.count();
    return report;
}

// The child's side: launch, report, and leave at once (teardown is not part of a launch).
void LaunchProbe(benchmark::State& state) {
    const int fd = std::atoi(std::getenv(kProbeFdVariable));
    const bool paced = std::getenv(kProbePacedVariable) && std::string(std::getenv(kProbePacedVariable)) == "1";
    for (auto _ : state) {
        const ProbeReport report = RunLaunch(paced);
        const ssize_t written = ::write(fd, &report, sizeof report);
        ::_exit(written == static_cast<ssize_t>(sizeof report) ? 0 : 1);
    }
}

// Only a spawned probe process registers the probe.
const bool probeRegistered =
    std::getenv(kProbeFdVariable) && benchmark::RegisterBenchmark(kProbeName, LaunchProbe)->Iterations(1) != nullptr;

std::vector<std::string> ProbeEnvironment(int fd, bool paced) {
    std::vector<std::string> env;
    // The video driver is SDL's own choice, as the launcher's: the X display under Xvfb, or
    // none (and no window) without a display.
    for (char** entry = environ; *entry; ++entry) {
        if (std::string_view(*entry).starts_with("SDL_VIDEODRIVER=")) continue;
        env.emplace_back(*entry);
    }
    env.push_back(std::string(kProbeFdVariable) + "=" + std::to_string(fd));
    env.push_back(std::string(kProbePacedVariable) + "=" + (paced ? "1" : "0"));
    env.emplace_back("SDL_AUDIODRIVER=dummy");
    env.emplace_back("ALSOFT_DRIVERS=null");
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// One fresh process launched; false when it could not be started or reported nothing.
bool SpawnProbe(bool paced, double& seconds, ProbeReport& report) {
    int ends[2];
    if (::pipe(ends) != 0) return false;
    ::fcntl(ends[0], F_SETFD, FD_CLOEXEC);
    std::vector<std::string> args{"/proc/self/exe", std::string("--benchmark_filter=^") + kProbeName + "/"};
    std::vector<std::string> env = ProbeEnvironment(ends[1], paced);
    std::vector<char*> argv = Pointers(args);
    std::vector<char*> envp = Pointers(env);
    const auto started = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv.data(), envp.data());
    ::close(ends[1]);
    const ssize_t got = spawned == 0 ? ::read(ends[0], &report, sizeof report) : -1;
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - started;
    ::close(ends[0]);
    int status = 0;
    if (spawned == 0) {
        ::waitpid(child, &status, 0);
        std::error_code ignored;
        std::filesystem::remove_all(ProbeFolder(child), ignored);
    }
    seconds = spent.count();
    return got == static_cast<ssize_t>(sizeof report) && report.frames > 0;
}

void BM_LaunchToFirstPlaySceneFrame(benchmark::State& state) {
    const bool paced = state.range(0) != 0;
    double bootMilliseconds = 0;
    int frames = 0;
    for (auto _ : state) {
        double seconds = 0;
        ProbeReport report;
        if (!SpawnProbe(paced, seconds, report)) {
            state.SkipWithError("the launch probe did not reach the play scene");
            break;
        }
        if (!report.windowed) {
            state.SkipWithError("the launch probe could not open the launcher's window");
            break;
        }
        state.SetIterationTime(seconds);
        bootMilliseconds += report.bootMilliseconds;
        frames = report.frames;
    }
    state.counters["boot_ms"] = benchmark::Counter(bootMilliseconds, benchmark::Counter::kAvgIterations);
    state.counters["frames"] = frames;
}
BENCHMARK(BM_LaunchToFirstPlaySceneFrame)
    ->ArgName("paced")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace
