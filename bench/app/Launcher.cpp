#include "bench/app/Launcher.h"

#include <chrono>
#include <cstdlib>
#include <unistd.h>

#include "app/GameWiring.h"
#include "automation/Server.h"
#include "engine/audio/Audio.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/FramePacer.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/native/DesktopNative.h"
#include "engine/render/Window.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/storage/Settings.h"
#include "framework/Platform.h"
#include "framework/Profile.h"
#include "gameplay/DataMigration.h"
#include "gameplay/PlaySceneHandler.h"
#include "gameplay/SaveInstantData.h"
#include "puzzle/TLConst.h"
#include "shell/Boot.h"
#include "shell/Scene.h"

namespace launcher_bench {

namespace {

using Shape = puzzle::TLConst::BLOCK_TYPE;

constexpr int kTargetFrameRate = 60;
constexpr int kMaxBootFrames = 900;
constexpr int kSettleFrames = 120;
// Any free port: benchmarks run side by side must not share one (a second server could not
// listen, and one run's driver would reach the other's game).
constexpr int kAutomationPort = 0;
constexpr int kAdTestLevel = 67109888;

constexpr int kSide = 8;
constexpr int kBasic = static_cast<int>(puzzle::TLConst::BOARD_TYPE::BASIC);
constexpr int kFullRows = 4;
constexpr int kLastRowCells = 4;
constexpr int kMaxCloseFrames = 120;
constexpr int kStillFrames = 20'000;
constexpr auto kMaxWaitForStill = std::chrono::seconds(15);

// Paced, since a popup leaves with a motion that runs on real seconds.
void CloseStartPopups(engine::FramePacer& pacer) {
    for (int frame = 0; frame < kMaxCloseFrames && (Vantrel::Scene::IsPopupOpen() || Vantrel::Scene::IsPopupClosing()); ++frame) {
        engine::SceneObject* popup = Vantrel::Scene::CurrentPopup();
        if (popup && !Vantrel::Scene::IsPopupClosing()) Vantrel::Scene::ClosePopup(popup->name());
        engine::FrameLoop::Step();
        pacer.Wait();
    }
}

}  // namespace

Vantrel::PlaySceneHandler* PlayScene() {
    engine::SceneObject* current = Vantrel::Scene::CurrentScene();
    if (!current || current->name() != Vantrel::PlaySceneHandler::kSceneName || !current->activeInHierarchy()) return nullptr;
    return current->GetComponent<Vantrel::PlaySceneHandler>();
}

// The lower four rows but their last column, and half of the fifth row, so the empty top
// leaves room for every piece.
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

Launcher::Launcher(const LauncherOptions& options)
    : folder_(std::filesystem::temp_directory_path() / ("bp-launcher-bench-" + std::to_string(::getpid()))),
      closeStartPopups_(options.closeStartPopups) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    std::filesystem::create_directories(folder_);
    setenv("XDG_DATA_HOME", folder_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
    engine::Log::SetEcho(false);
    engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
    engine::Resources::AddSearchDir(BP_BUILD_DATA_DIR);
    engine::Settings::Load();
    engine::Settings::Set(Orvane::Server::kPortSetting, kAutomationPort);
    engine::Preferences::Open((folder_ / "prefs.db").string());
    engine::Preferences::SetInt(Vantrel::PlaySceneHandler::kFinishTutorialKey, 1);
    engine::Preferences::SetInt(Vantrel::Profile::USER_LV_KEY, kAdTestLevel);
    // A returning player, who agreed to the terms at the first start.
    engine::Preferences::SetInt(Vantrel::Platform::GDPR_KEY, 1);
    if (options.storedGame) {
        // Stored by an earlier run, which moved the older record over already: the boot's
        // migration would otherwise replace the game with the (empty) older record.
        engine::Preferences::SetString(Vantrel::DataMigration::kGuardKey, Vantrel::DataMigration::kGuardValue);
        Vantrel::SaveInstantData::SerializeGame(*options.storedGame);
    }
    engine::Preferences::Save();
    engine::Time::SetTargetFrameRate(kTargetFrameRate);
    opened_ = engine::Window::Open({.windowWidth = kWindowWidth, .windowHeight = kWindowHeight});
    engine::Input::Install();
    // As the launcher: a window has sound (SDL's dummy driver in the benchmark runs).
    engine::Audio::Init(!opened_);
    engine::DesktopNative::Install();
    App::InstallSubsystems();
    Vantrel::Boot::Start();
    // Paced as the launcher paces, since the boot waits out real seconds.
    engine::FramePacer pacer;
    for (int frame = 0; frame < kMaxBootFrames && !PlayScene(); ++frame) {
        engine::FrameLoop::Step();
        pacer.Wait();
    }
    for (int frame = 0; frame < kSettleFrames; ++frame) {
        engine::FrameLoop::Step();
        pacer.Wait();
    }
    if (options.closeStartPopups) CloseStartPopups(pacer);
}

Launcher::~Launcher() {
    engine::FrameLoop::SetPaused(true);
    engine::FrameLoop::Quit();
    engine::World::Reset();
    engine::Audio::Shutdown();
    engine::Window::Close();
    engine::Preferences::Close();
    // The next launcher starts as a new process would: no popup stacked, no hook installed, no
    // pointer held or queued.
    engine::ProcessState::ResetAll();
    engine::Input::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

uintmax_t Launcher::writtenBytes() const {
    uintmax_t bytes = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_, error)) {
        if (entry.is_regular_file(error)) bytes += entry.file_size(error);
    }
    return bytes;
}

std::string Launcher::missing() const {
    if (!opened_ || engine::Window::headless()) return "no window could be opened";
    if (!PlayScene()) {
        engine::SceneObject* current = Vantrel::Scene::CurrentScene();
        return "the boot did not reach the play scene (it stands in " + (current ? current->name() : std::string("none")) + ")";
    }
    if (!PlayScene()->tavlor) return "the play scene has no game controller";
    if (closeStartPopups_ && Vantrel::Scene::IsPopupOpen()) return "a popup stays open over the play scene";
    return "";
}

bool Launcher::WaitUntilStill() {
    const auto until = std::chrono::steady_clock::now() + kMaxWaitForStill;
    int still = 0;
    while (still < kStillFrames && std::chrono::steady_clock::now() < until) {
        const uint64_t before = engine::Window::framesDrawn();
        engine::FrameLoop::Step();
        still = engine::Window::framesDrawn() == before ? still + 1 : 0;
    }
    return still >= kStillFrames;
}

}  // namespace launcher_bench
