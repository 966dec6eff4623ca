// Desktop stand-in of the app's network bridge class: "openNetwork" would open the
// device's network settings screen; the desktop has none, so it says so in a toast (and the log).
#pragma once

#include "engine/native/NativeClass.h"

namespace engine {

class NetworkSettingsScreen {
public:
    static constexpr const char* CLASS_NAME = "com.nettaro.sablecrest.bridge.network.NetworkBridge";
    static constexpr const char* NO_SETTINGS_TOAST = "Turn the network on in your computer's settings";

    static NativeClassPtr CreateClass();
};

} // namespace engine
