// A map of decoded game-backend values (texts, numbers, booleans, maps, lists) with typed
// reads that never fail: an absent key or a text that does not parse reads as "", false or
// 0. The section clients hand their results out in this form (GameVar is one).
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace Vantrel {

class PDictionary {
public:
    using Json = nlohmann::ordered_json;

    PDictionary() = default;
    // Copies every entry of a map; anything else gives an empty map.
    explicit PDictionary(const Json& data);
    virtual ~PDictionary() = default;

    std::string GetString(const std::string& key) const;
    bool GetBool(const std::string& key) const;
    int32_t GetInt(const std::string& key) const;
    int64_t GetLong(const std::string& key) const;
    float GetFloat(const std::string& key) const;
    PDictionary GetDictionary(const std::string& key) const;
    void SetProperty(const std::string& key, Json value);
    bool Has(const std::string& key) const { return entries_.contains(key); }
    const Json& entries() const { return entries_; }

    // The "name" entry, or a note that there is none.
    virtual std::string ToString() const;

protected:
    virtual std::string TypeName() const { return "PDictionary"; }

private:
    Json entries_ = Json::object();
};

} // namespace Vantrel
