// Wrappers that let a list or a map be written as a JSON record. A list becomes the object
// {"target": [...]}; a map becomes {"keys": [...], "values": [...]}, which reads back into a
// map of the first min(keys, values) pairs. The competitions are stored this way.
#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <vector>

namespace Vantrel {

template <class... Ts>
class Serialization;

template <class T>
class Serialization<T> {
public:
    Serialization() = default;
    explicit Serialization(std::vector<T> list) : target(std::move(list)) {}

    std::vector<T> ToList() const { return target; }

    std::vector<T> target;

    friend void to_json(nlohmann::json& json, const Serialization& value)
    {
        json = nlohmann::json{{"target", value.target}};
    }
    friend void from_json(const nlohmann::json& json, Serialization& value)
    {
        value.target = json.at("target").template get<std::vector<T>>();
    }
};

template <class TKey, class TValue>
class Serialization<TKey, TValue> {
public:
    Serialization() = default;
    explicit Serialization(std::map<TKey, TValue> map) : target(std::move(map)) {}

    std::map<TKey, TValue> ToDictionary() const { return target; }

    std::vector<TKey> keys;
    std::vector<TValue> values;
    std::map<TKey, TValue> target;

    // Refills keys and values from the map, in the map's order, as writing does.
    void OnBeforeSerialize()
    {
        keys.clear();
        values.clear();
        for (const auto& [key, value] : target) {
            keys.push_back(key);
            values.push_back(value);
        }
    }

    // Rebuilds the map from the pairs read; a key given twice is an error of the data.
    void OnAfterDeserialize()
    {
        target.clear();
        const std::size_t count = std::min(keys.size(), values.size());
        for (std::size_t i = 0; i < count; ++i) {
            if (!target.emplace(keys[i], values[i]).second) {
                throw nlohmann::json::other_error::create(
                    599, "Serialization: a key is given twice", static_cast<const nlohmann::json*>(nullptr));
            }
        }
    }

    friend void to_json(nlohmann::json& json, const Serialization& value)
    {
        Serialization written(value.target);
        written.OnBeforeSerialize();
        json = nlohmann::json{{"keys", written.keys}, {"values", written.values}};
    }
    friend void from_json(const nlohmann::json& json, Serialization& value)
    {
        value.keys = json.at("keys").template get<std::vector<TKey>>();
        value.values = json.at("values").template get<std::vector<TValue>>();
        value.OnAfterDeserialize();
    }
};

} // namespace Vantrel
