// EventPumpGate: whether a frame's SDL event pump can find anything. On X11 the pump asks the
// X connection for data several times and runs Xlib's queue code even when nothing came, and
// after a paced frame's sleep that is the larger part of an idle frame. The gate lets a frame
// leave the pump out while the connection has nothing to read and nothing since the last pump
// can have read events into Xlib's queue for it: no present (which waits on the server), no
// text being typed (an input method answers over a connection of its own), and a last pump
// recent enough that SDL's own timed duties (screen saver, focus, signals) stay on time; any
// other round trip is caught by that bound too. Other video drivers pump every frame. The
// Window drives it; main thread only.
#pragma once

#include <chrono>

struct SDL_Window;

namespace engine {

class EventPumpGate {
public:
    // The longest a frame goes without a pump.
    static constexpr std::chrono::milliseconds kQuietPump{500};

    // Follows the window's X connection; with any other driver every frame pumps.
    void Attach(SDL_Window* window);
    // Follows the display connection `fd` (its descriptor).
    void Follow(int fd);
    void Detach();

    bool PumpDue() const;
    void Pumped();
    // The game waited on the display server, which may have queued events meanwhile.
    void Talked() { talked_ = true; }
    // Text is being typed into a field: every frame pumps.
    void SetTyping(bool typing) { typing_ = typing; }

private:
    int xConnection_ = -1;
    bool talked_ = true;
    bool typing_ = false;
    std::chrono::steady_clock::time_point lastPump_;
};

}  // namespace engine
