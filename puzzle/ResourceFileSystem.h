// ResourceFileSystem is the game's JSON storage back end. Documents live as
// "text/<subPath>/<name>.txt" (subPath is the level-data set's postfix, set by the level data):
// written ones in the writable level store under the user's data folder, never in the packed
// data; a read takes the stored document when there is one, else the packed one. Context
// texts live in the preference store under their key. Document names come from data,
// so only plain relative names are accepted: segments of letters, digits, "_", "-" and ".",
// never "." or "..".
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "puzzle/IJsonFileSystem.h"

namespace puzzle {

class ResourceFileSystem : public IJsonFileSystem {
public:
    static constexpr std::string_view kFolder = "text";
    static constexpr std::string_view kExtension = ".txt";
    static constexpr std::size_t kMaxNameLength = 200;
    // The level store's folder under the user's data folder.
    static constexpr std::string_view kStoreFolder = "levels";

    // The data-set folder under kFolder; empty for the default set.
    static inline std::string subPath;

    std::string Read(std::string_view name) override;
    // Replaces the stored document as a whole: a failed write leaves the earlier one.
    JsonWriteResult Write(std::string_view name, std::string_view text) override;
    std::string LoadContext(std::string_view key) override;
    // Stores a context text in the preference store.
    void SaveContext(std::string_view key, std::string_view text) override;

    // The resource path of a document, or "" when the name or sub-path is refused.
    static std::string PathOf(std::string_view name);
    // The writable level store; none when the user has no data folder.
    static std::optional<std::filesystem::path> StoreDir();

private:
    static bool IsPlainRelativeName(std::string_view name);
    static std::optional<std::string> ReadStored(const std::string& path);
    static JsonWriteResult Store(std::string_view name, std::string_view text);
};

} // namespace puzzle
