// The device-login reply's result: player id, user name, the two tokens, the expiry time and
// the country. A missing result or member leaves its field empty or 0. Read by
// AccountServerTool and LoginServer.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Vantrel {

struct LoginRespModule {
    std::int64_t sid = 0;
    std::string username;
    std::string token;
    std::string refresh;
    std::int64_t expires = 0;
    std::string country;

    static LoginRespModule FromResult(const std::optional<nlohmann::json>& result);
};

} // namespace Vantrel
