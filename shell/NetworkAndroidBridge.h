// The bridge to the app's Android-side class that opens the device's network settings. The
// class is looked up by name until it is found and then kept; while it is missing nothing is
// called.
#pragma once

namespace Vantrel {

class NetworkAndroidBridge {
public:
    static constexpr const char* CLASS_NAME = "com.nettaro.sablecrest.bridge.network.NetworkBridge";
    static constexpr const char* OPEN_METHOD = "openNetwork";

    static void OpenNetwork();
    static bool TryToFindNetworkBridge();
};

}  // namespace Vantrel
