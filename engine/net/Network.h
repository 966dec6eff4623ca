// Whether the network can be reached. The desktop is taken as online unless the setting
// "net.offline" is true or a test forces a state; HttpClient fails every request at once
// with the error "offline" while the network is unreachable, so offline behaviour can be
// exercised without pulling a cable. Safe from any thread.
#pragma once

#include <optional>

namespace engine {

class Network {
public:
    static constexpr const char* kOfflineSetting = "net.offline";
    static constexpr const char* kOfflineError = "offline";

    static bool IsReachable();
    // Overrides the setting; none goes back to it.
    static void ForceReachable(std::optional<bool> reachable);
};

}  // namespace engine
