// Desktop stand-in of the app's network bridge class: "openNetwork" would open the
// device's network settings screen; the desktop has none, so it leaves one log line.
#pragma once

#include "engine/native/NativeClass.h"

namespace engine {

class NetworkSettingsScreen {
public:
    static constexpr const char* CLASS_NAME = "com.nettaro.sablecrest.bridge.network.NetworkBridge";

    static NativeClassPtr CreateClass();
};

} // namespace engine
