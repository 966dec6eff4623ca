// Bridge to the app's Android-side toast class: shows a short text over the game. The class
// is looked up by name at the first call and kept; while it is missing a toast shows nothing.
#pragma once

#include <string>

namespace Vantrel {

class ToastBridge {
public:
    static constexpr const char* CLASS_NAME = "com.nettaro.sablecrest.bridge.toast.ToastEmberBridge";

    static void showToast(const std::string& msg);
    static bool TryToFindToastBridge();
};

} // namespace Vantrel
