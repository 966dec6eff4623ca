// Where the game server is and how long a request to it may take, read from the settings
// ("server.gameHost", "server.timeoutSeconds", "server.testHeader"). The address must be an
// https origin; anything else counts as no server, so every online feature fails softly and
// play goes on. Read by the account, leaderboard and competition tools and the request tool.
#pragma once

#include <string>
#include <string_view>

namespace Vantrel {

class GameServerConfig {
public:
    static constexpr const char* kHostSetting = "server.gameHost";
    static constexpr const char* kTimeoutSetting = "server.timeoutSeconds";
    static constexpr const char* kTestHeaderSetting = "server.testHeader";
    static constexpr double kDefaultTimeoutSeconds = 15.0;

    // The https origin without a trailing "/"; empty when none is set or it is not https.
    static std::string BaseAddress();
    // The base address followed by the endpoint's path; empty without a base address.
    static std::string Url(std::string_view path);
    // A positive time-out for one request; the default for a missing or unusable value.
    static double TimeoutSeconds();
    // The common client header used when the Android side cannot build one.
    static std::string TestHeader();
    static bool IsGameServerUrl(std::string_view url);
};

} // namespace Vantrel
