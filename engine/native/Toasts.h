// Desktop stand-in of the app's toast bridge class ("showToast" with a text): the newest
// toast is kept with the engine's real time at which it arrived, so the render side can draw
// it over the game for a short moment. A toast may be posted from any thread.
#pragma once

#include "engine/native/NativeClass.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Toast {
    std::string text;
    double shownAt = 0.0; // engine real time at which it arrived
};

class Toasts {
public:
    static constexpr const char* CLASS_NAME = "com.nettaro.sablecrest.bridge.toast.ToastEmberBridge";
    static constexpr double DURATION_SECONDS = 2.0;

    static void Show(const std::string& text);
    // The toast to draw now, if one is still on screen. Main thread.
    static std::optional<Toast> Current();
    // Every text shown in this run, oldest first (for tests and logs).
    static std::vector<std::string> History();

    static NativeClassPtr CreateClass();
};

} // namespace engine
