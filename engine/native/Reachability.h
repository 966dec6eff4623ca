// Desktop stand-in of the device's internet reachability, which callers test before a server
// request or a rewarded video. The desktop is taken as online unless the setting
// "native.offline" is true or a test sets the state directly.
#pragma once

#include <optional>

namespace engine {

class Reachability {
public:
    static constexpr const char* OFFLINE_SETTING = "native.offline";

    static bool IsInternetReachable();
    // Overrides the setting; none goes back to it.
    static void SetReachable(std::optional<bool> reachable);
};

} // namespace engine
