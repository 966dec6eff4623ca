// Stores any value that converts to and from the light JSON tree in one preference text:
// the value is written in the compact binary form CBOR and carried as Base64. Reading
// treats the stored text as hostile: oversized, malformed or too deeply nested data and a
// value of another shape read as nothing, with an error line.
#pragma once

#include "framework/Debugger.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Vantrel {

class PlayerPrefsSerializer {
public:
    static constexpr std::size_t kMaxEncodedChars = 1u << 20;
    static constexpr std::size_t kMaxDepth = 64;

    template <class T>
    static std::string Encode(const T& serializableObject)
    {
        return EncodeTree(nlohmann::json(serializableObject));
    }

    // Stores the text under the key; the store is not saved here.
    template <class T>
    static void Save(const std::string& prefKey, const T& serializableObject)
    {
        StoreText(prefKey, Encode(serializableObject));
    }

    template <class T>
    static std::optional<T> Decode(const std::string& serialized)
    {
        std::optional<nlohmann::json> tree = DecodeTree(serialized);
        if (!tree || tree->is_null()) {
            return std::nullopt;
        }
        try {
            return tree->template get<T>();
        } catch (const nlohmann::json::exception& error) {
            Diagnostics::Debugger::LogError(std::string("PlayerPrefsSerializer.Decode: ") + error.what());
            return std::nullopt;
        }
    }

    // None when the key is missing.
    template <class T>
    static std::optional<T> Load(const std::string& prefKey)
    {
        std::optional<std::string> text = LoadText(prefKey);
        if (!text) {
            return std::nullopt;
        }
        return Decode<T>(*text);
    }

    static std::string EncodeTree(const nlohmann::json& tree);
    static std::optional<nlohmann::json> DecodeTree(const std::string& serialized);

private:
    static void StoreText(const std::string& prefKey, const std::string& text);
    static std::optional<std::string> LoadText(const std::string& prefKey);
};

} // namespace Vantrel
