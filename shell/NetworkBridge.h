// The platform-neutral door to the device's network settings screen; on this build it goes
// to the Android-side bridge.
#pragma once

namespace Vantrel {

class NetworkBridge {
public:
    static void OpenNetwork();
};

}  // namespace Vantrel
