/*
 * Turns the stored server settings into values that requests can use, checking them on each call,
 * so a changed setting counts from the next call. Url builds on BaseAddress, and an empty string
 * from either means that there is no usable server. The settings stay as they are; a bad address
 * only leaves a warning in the log.
 */
#include "online/GameServerConfig.h"

#include <algorithm>
#include <cctype>

#include "engine/storage/Settings.h"
#include "framework/Debugger.h"

namespace Vantrel {
namespace {

constexpr std::string_view kSecureScheme = "https://";

// The prefix must already be lower case, because only the text is folded. The size test comes
// first since std::equal reads as many characters of the text as the prefix has.
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size()
        && std::equal(prefix.begin(), prefix.end(), text.begin(),
            [](char p, char t) { return p == std::tolower(static_cast<unsigned char>(t)); });
}

// One flag serves all messages, so the first problem met is the only one logged in a process.
void WarnOnce(const char* message)
{
    static bool warned = false;
    if (!warned) {
        warned = true;
        Diagnostics::Debugger::LogWarning(message);
    }
}

} // namespace

bool GameServerConfig::IsGameServerUrl(std::string_view url)
{
    // The scheme alone, 8 characters, is refused: something must follow it.
    return url.size() > kSecureScheme.size() && StartsWithNoCase(url, kSecureScheme);
}

std::string GameServerConfig::BaseAddress()
{
    std::string host = engine::Settings::GetString(kHostSetting, "");
    if (host.empty()) {
        WarnOnce("GameServerConfig: no game server address is set (server.gameHost); online features are off");
        return {};
    }
    if (!IsGameServerUrl(host)) {
        WarnOnce("GameServerConfig: the game server address (server.gameHost) is not an https origin; online features are off");
        return {};
    }
    while (host.ends_with('/'))
        host.pop_back();
    return host;
}

std::string GameServerConfig::Url(std::string_view path)
{
    const std::string base = BaseAddress();
    return base.empty() ? std::string() : base + std::string(path);
}

double GameServerConfig::TimeoutSeconds()
{
    const double seconds = engine::Settings::GetDouble(kTimeoutSetting, kDefaultTimeoutSeconds);
    // Written so that NaN, which fails every comparison, also gives the default, as do zero and
    // negative values.
    return seconds > 0.0 ? seconds : kDefaultTimeoutSeconds;
}

std::string GameServerConfig::TestHeader()
{
    return engine::Settings::GetString(kTestHeaderSetting, "");
}

} // namespace Vantrel
