// Launcher: the launcher's start-up for a benchmark, with everything it installs: the SQLite
// preference file in a folder of the run's own, the settings with the user's override, every
// subsystem (the ad host's overlay, the event logs, the online hooks), the boot to the play
// scene, and a 600 × 900 window onto the 640 × 960 frame (the X display when there is one,
// SDL's offscreen driver otherwise), with the ad-test profile flag that a test device carries
// (its automation server on a port of its own). A game stored before the boot is resumed by
// it, as the launcher resumes a player's game, and the popups the play scene opens at the start
// may be closed, as the player closes them. The benchmarks of bench/app build one each and
// step engine::FrameLoop themselves; it closes everything again when it goes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "puzzle/Data/InstantSave.h"

namespace Vantrel {
class PlaySceneHandler;
}

namespace launcher_bench {

constexpr int kWindowWidth = 600;
constexpr int kWindowHeight = 900;

struct LauncherOptions {
    // The running game in the preference file before the boot; none starts a fresh game.
    std::optional<Data::InstantSave> storedGame{};
    // Closes what the play scene opened over itself at the start (the day's check-in), as the
    // player does before playing: until then its curtain takes every press on the board.
    bool closeStartPopups = false;
};

// The play scene's handler while the play scene stands, else null.
Vantrel::PlaySceneHandler* PlayScene();

// 32 of the 64 cells filled, no line complete, and a hand of three pieces that all fit.
Data::InstantSave HalfFullGame();

class Launcher {
public:
    explicit Launcher(const LauncherOptions& options = {});
    ~Launcher();
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;

    // Bytes in the files the run writes (preferences, event logs, the crash-report file).
    uintmax_t writtenBytes() const;

    // Empty when the launcher stands in the play scene in a window; what is missing otherwise.
    std::string missing() const;

    // Steps frames unpaced, as a timed loop does, until none has drawn for a while; false when
    // the scene never stands still. A game past its first sets, for one, offers the rotate
    // video a moment after the start with a badge that bounces for a few seconds.
    bool WaitUntilStill();

private:
    std::filesystem::path folder_;
    bool opened_ = false;
    bool closeStartPopups_ = false;
};

}  // namespace launcher_bench
