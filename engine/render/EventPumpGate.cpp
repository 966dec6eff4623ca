/*
 * Decides from a few flags, the time of the last pump and a poll of the X connection whether a
 * frame must pump events. Without a connection to follow, each frame pumps.
 */
#include "engine/render/EventPumpGate.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

namespace engine {

namespace {

bool Readable(int fd) {
    // The zero timeout makes poll return at once instead of blocking the frame.
    pollfd ready{fd, POLLIN, 0};
    // An error on the connection is the pump's to find and report.
    return poll(&ready, 1, 0) != 0;
}

}  // namespace

void EventPumpGate::Attach(SDL_Window* window) {
    Detach();
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display) {
        Follow(ConnectionNumber(info.info.x11.display));
    }
#else
    (void)window;
#endif
}

void EventPumpGate::Follow(int fd) {
    Detach();
    xConnection_ = fd;
}

void EventPumpGate::Detach() {
    xConnection_ = -1;
    // Makes the first frame after attaching pump, so lastPump_ is not consulted before Pumped has
    // set it.
    talked_ = true;
    typing_ = false;
}

bool EventPumpGate::PumpDue() const {
    if (xConnection_ < 0 || talked_ || typing_) return true;
    if (std::chrono::steady_clock::now() - lastPump_ >= kQuietPump) return true;
    return Readable(xConnection_);
}

void EventPumpGate::Pumped() {
    talked_ = false;
    lastPump_ = std::chrono::steady_clock::now();
}

}  // namespace engine
