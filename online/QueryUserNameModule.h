// The user-information reply's result: player id, user name and whether the name is one the
// player chose. A missing result or member leaves its field empty, 0 or false. Read by
// AccountServerTool.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Vantrel {

struct QueryUserNameModule {
    std::int64_t sid = 0;
    std::string username;
    bool nameValid = false;

    static QueryUserNameModule FromResult(const std::optional<nlohmann::json>& result);
};

} // namespace Vantrel
