// Reads members of the game server's JSON replies as hostile input: a missing member or
// one of the wrong type gives 0, false or nothing, and numbers are clamped into the range
// of the field they fill, so no server value can overflow the arithmetic done with it.
// Used by every reply record of the online tools.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Vantrel {

class ReplyFields {
public:
    // The member, or null when `object` is not an object, lacks it or holds null there.
    static const nlohmann::json* Member(const nlohmann::json& object, std::string_view name);

    // Numbers, and texts that are whole decimal numbers; fractions are cut off.
    static std::int64_t Int64(const nlohmann::json& object, std::string_view name);
    static std::int32_t Int32(const nlohmann::json& object, std::string_view name);
    // Texts only.
    static std::optional<std::string> Text(const nlohmann::json& object, std::string_view name);
    // Booleans, and numbers (not 0 is true).
    static bool Bool(const nlohmann::json& object, std::string_view name);

    static std::int64_t ToInt64(const nlohmann::json& value);
    static std::int32_t ClampToInt32(std::int64_t value);
};

} // namespace Vantrel
