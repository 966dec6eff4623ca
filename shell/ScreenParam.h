// ScreenParam reads a screen's entry parameter as the type the screen takes. The game hands
// that type over itself; a test driver (the automation server's ChangeScene) hands over the
// JSON value it was sent, which is read here as the same values: a JSON integer within range
// as an int, a boolean as a bool, a string as a text, and a record through its own FromJson.
// Anything else reads as none, so that the screen can refuse it. Any thread; no state.
#pragma once

#include <any>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>

namespace Vantrel {

class ScreenParam {
public:
    template <class T>
    static std::optional<T> Read(const std::any& param);

    template <class T>
    static std::optional<T> FromJson(const nlohmann::json& value);

    // The parameter as a log line shows it: the JSON text when it came as JSON.
    static std::string Describe(const std::any& param);
};

template <class T>
std::optional<T> ScreenParam::Read(const std::any& param) {
    if (const T* value = std::any_cast<T>(&param)) return *value;
    if (const auto* json = std::any_cast<nlohmann::json>(&param)) return FromJson<T>(*json);
    return std::nullopt;
}

template <class T>
std::optional<T> ScreenParam::FromJson(const nlohmann::json& value) {
    if constexpr (requires { { T::FromJson(value) } -> std::same_as<std::optional<T>>; }) {
        return T::FromJson(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (value.is_boolean()) return value.get<bool>();
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, int>) {
        constexpr std::int64_t kLowest = std::numeric_limits<int>::min();
        constexpr std::int64_t kHighest = std::numeric_limits<int>::max();
        if (value.is_number_unsigned() && value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kHighest)) {
            return static_cast<int>(value.get<std::uint64_t>());
        }
        if (value.is_number_integer() && !value.is_number_unsigned()) {
            const auto number = value.get<std::int64_t>();
            if (number >= kLowest && number <= kHighest) return static_cast<int>(number);
        }
        return std::nullopt;
    } else {
        static_assert(std::is_same_v<T, std::string>, "a screen parameter read from JSON needs a FromJson");
        if (value.is_string()) return value.get<std::string>();
        return std::nullopt;
    }
}

inline std::string ScreenParam::Describe(const std::any& param) {
    if (const auto* json = std::any_cast<nlohmann::json>(&param)) {
        return json->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return param.has_value() ? std::string("a value of another type") : std::string("nothing");
}

}  // namespace Vantrel
