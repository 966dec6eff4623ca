// The device's native activity indicator (the spinning wheel drawn by the system over the
// app). The desktop has none: the stand-in keeps whether it would be spinning and leaves one
// log line per change, which is all the boot and the busy indicator need.
#pragma once

namespace Vantrel {

class NativeActivityIndicator {
public:
    static void Start();
    static void Stop();
    static bool IsRunning();
};

}  // namespace Vantrel
