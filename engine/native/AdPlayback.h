// What the desktop ad host is showing right now: nothing, a rewarded video or an
// interstitial, and how many seconds of it are left. The on-screen overlay reads it each frame.
#pragma once

namespace engine {

struct AdPlayback {
    enum class Kind { None, Rewarded, Interstitial };

    Kind kind = Kind::None;
    double secondsLeft = 0.0;

    bool playing() const { return kind != Kind::None; }
};

} // namespace engine
