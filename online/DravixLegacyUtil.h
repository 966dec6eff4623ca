// A conversion kept from the game-backend client's older interface: an untyped map of decoded
// values into a typed one. Throws nlohmann::json::exception when an entry is not of the asked
// type; an empty (null) value becomes the type's empty value. Nothing in the game calls it.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace Vantrel {

class DravixLegacyUtil {
public:
    template <class K, class V>
    static std::map<K, V> HashtableToDictionary(const nlohmann::ordered_json& table)
    {
        std::map<K, V> typed;
        if (!table.is_object())
            return typed;
        for (const auto& [key, value] : table.items())
            typed.emplace(nlohmann::json(key).template get<K>(), value.is_null() ? V {} : value.template get<V>());
        return typed;
    }
};

} // namespace Vantrel
