// Parses JSON text that comes from a file (settings, settings assets, stored credentials) as
// hostile input: bounded size and nesting depth, and an error line that names the source and
// the byte offset but never quotes the content, which may hold secrets.
#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace engine {

class BoundedJson {
public:
    static constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;
    static constexpr int kMaxDepth = 64;

    // The parsed value, or none after one logged error naming `source`.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string_view source);
    // As Parse, and the value must be an object.
    static std::optional<nlohmann::json> ParseObject(std::string_view text, std::string_view source);
    // Reads the file (refusing one over kMaxBytes) and parses it with ParseObject.
    static std::optional<nlohmann::json> ParseObjectFile(const std::filesystem::path& file,
                                                         std::string_view source);
};

}  // namespace engine
