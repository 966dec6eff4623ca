// The desktop launcher: reads the command line, opens the data folder, the settings and the
// preference store, writes the preset preferences, opens the window (or runs headless), then
// steps the frame loop at the target frame rate until the game quits, a frame limit is reached
// or the process is asked to stop.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/FrameLoop.h"
#include "engine/core/FramePacer.h"
#include "engine/core/LaunchOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/native/DesktopNative.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/storage/CredentialStore.h"
#include "engine/storage/FileCredentialStore.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/storage/Settings.h"
#include "app/GameWiring.h"
#include "shell/Boot.h"

namespace {

// Returned for a bad command line, so that a script can tell it from the 0 of help, version and a
// normal end.
constexpr int kExitUsage = 2;
constexpr int kTargetFrameRate = 60;

std::atomic<bool> stopSignalled{false};

// Only stores a flag, as little else is allowed inside a signal handler; RunFrames reads it
// between frames and the normal shutdown follows.
void OnStopSignal(int) { stopSignalled.store(true); }

// A data folder given on the command line wins over the source tree's. The build folder is added
// as a further search folder in either case, if it exists.
void OpenStorage(const engine::LaunchOptions& options) {
    if (options.dataDir()) {
        engine::Resources::SetDataDir(*options.dataDir());
    } else if (std::filesystem::is_directory(BP_SOURCE_DATA_DIR)) {
        engine::Resources::SetDataDir(BP_SOURCE_DATA_DIR);
    }
    if (std::filesystem::is_directory(BP_BUILD_DATA_DIR)) engine::Resources::AddSearchDir(BP_BUILD_DATA_DIR);
    engine::Settings::Load();

    if (options.prefsFile()) {
        engine::Preferences::Open(*options.prefsFile());
    } else {
        engine::Preferences::OpenDefault();
    }
    if (auto path = engine::FileCredentialStore::DefaultPath()) {
        engine::CredentialStore::Install(std::make_shared<engine::FileCredentialStore>(*path));
    }
}

void OpenDevices(const engine::LaunchOptions& options) {
    engine::WindowOptions window;
    window.headless = options.headless();
    window.drawOnDemand = options.headless();
    if (!engine::Window::Open(window)) engine::Log::Warning("No window could be opened: running headless");
    engine::Input::Install();
    // Needs the outcome of Window::Open, so it comes after it: a failed window sets the same flag
    // as a headless run.
    engine::Audio::Init(options.headless() || !engine::Window::isOpen());
    engine::DesktopNative::Install();
}

void CloseDevices() {
    engine::Audio::Shutdown();
    engine::Window::Close();
}

void WritePresets(const engine::LaunchOptions& options) {
    for (const auto& preset : options.presets()) {
        std::visit(
            [&preset](const auto& value) {
                using V = std::decay_t<decltype(value)>;
                // Picks the setter by the value's type at compile time. Whatever is neither int
                // nor float goes to SetString, so a new preset type needs its own branch unless it
                // converts to text.
                if constexpr (std::is_same_v<V, int>) {
                    engine::Preferences::SetInt(preset.key, value);
                } else if constexpr (std::is_same_v<V, float>) {
                    engine::Preferences::SetFloat(preset.key, value);
                } else {
                    engine::Preferences::SetString(preset.key, value);
                }
            },
            preset.value);
    }
    // A launch without presets leaves the stored preferences unsaved here.
    if (!options.presets().empty()) engine::Preferences::Save();
}

void RunFrames(const engine::LaunchOptions& options) {
    engine::FramePacer pacer;
    long long frames = 0;
    while (!engine::FrameLoop::quitRequested() && !stopSignalled.load()) {
        // Tested before the step, so a limit of 0 runs no frame and a limit of 3 runs exactly
        // three.
        if (options.frames() && frames >= *options.frames()) break;
        engine::FrameLoop::Step();
        ++frames;
        pacer.Wait();
    }
}

}  // namespace

int main(int argc, char** argv) {
    const engine::LaunchOptions options = engine::LaunchOptions::Parse(argc, argv);
    // argc may be 0, and then argv[0] holds no name.
    const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "blockpuzzle";
    if (!options.ok()) {
        std::fprintf(stderr, "%s: %s\n%s", program.c_str(), options.error().c_str(),
                     engine::LaunchOptions::Usage(program).c_str());
        return kExitUsage;
    }
    if (options.help()) {
        std::fputs(engine::LaunchOptions::Usage(program).c_str(), stdout);
        return 0;
    }
    if (options.version()) {
        std::printf("%s %s\n", program.c_str(), BP_VERSION);
        return 0;
    }

    // Set before anything is opened: a signal during startup leaves the loop without a frame, and
    // the shutdown below still runs.
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    OpenStorage(options);
    // The presets need the preferences that OpenStorage opened, and come before the boot so that
    // it finds them in place.
    WritePresets(options);
    engine::Time::SetTargetFrameRate(kTargetFrameRate);
    OpenDevices(options);
    App::InstallSubsystems();
    Vantrel::Boot::Start();

    RunFrames(options);
    // Taken after the last frame, while the world and the window still exist.
    if (options.screenshotFile()) engine::Screenshot::Write(*options.screenshotFile());

    // As on the device, a pause comes before the quit: the session closes and the wallet is saved.
    engine::FrameLoop::SetPaused(true);
    // The preferences close last, so that whatever the pause, the quit and the world's reset store
    // still finds them open.
    engine::FrameLoop::Quit();
    engine::World::Reset();
    CloseDevices();
    engine::Preferences::Close();
    return 0;
}
