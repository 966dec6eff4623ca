// Desktop stand-in of the app's toast bridge class ("showToast" with a text). As on a phone,
// toasts take turns: each shows for DURATION_SECONDS of the engine's real time, and one that
// arrives while another shows waits until it ends. ToastOverlay draws the current one. A toast
// may be posted from any thread.
#pragma once

#include "engine/native/NativeClass.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Toast {
    std::string text;
    double shownAt = 0.0; // engine real time at which it began to show
};

class Toasts {
public:
    static constexpr const char* CLASS_NAME = "com.nettaro.sablecrest.bridge.toast.ToastEmberBridge";
    static constexpr double DURATION_SECONDS = 2.0;
    // Waiting toasts beyond this are dropped (the newest), so a burst cannot hold the screen
    // for minutes.
    static constexpr size_t MAX_WAITING = 8;

    static void Show(const std::string& text);
    // The toast to draw now, if one is on screen. Main thread.
    static std::optional<Toast> Current();
    // Every text shown in this run, oldest first (for tests and logs).
    static std::vector<std::string> History();

    static NativeClassPtr CreateClass();
};

} // namespace engine
