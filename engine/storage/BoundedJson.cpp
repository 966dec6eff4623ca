/*
 * Turns untrusted text or a file into JSON, or into an empty optional after logging why.
 * ParseObjectFile reads a file and hands its text to ParseObject, which adds a type check to
 * Parse, where the size and depth limits are applied.
 */
#include "engine/storage/BoundedJson.h"

#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct TooDeep {};

}  // namespace

std::optional<nlohmann::json> BoundedJson::Parse(std::string_view text, std::string_view source) {
    const std::string where(source);
    if (text.size() > kMaxBytes) {
        Log::Error(where + ": " + std::to_string(text.size()) + " bytes is over the limit");
        return std::nullopt;
    }
    // The library counts the outermost value as depth 0, so depth 64 passes and 65 throws.
    // Returning false would only discard that value and go on parsing; throwing ends the parse at
    // once.
    const auto limitDepth = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kMaxDepth) {
            throw TooDeep{};
        }
        return true;
    };
    try {
        return nlohmann::json::parse(text, limitDepth);
    } catch (const TooDeep&) {
        Log::Error(where + ": nested deeper than " + std::to_string(kMaxDepth) + " levels");
    } catch (const nlohmann::json::parse_error& error) {
        // The library's message quotes the text it read; only the offset is safe to show.
        Log::Error(where + ": not valid JSON (at byte " + std::to_string(error.byte) + ")");
    } catch (const nlohmann::json::exception&) {
        // A number such as 1e999 does not fit a double and raises out_of_range, which is not a
        // parse_error.
        Log::Error(where + ": not valid JSON (a number out of range)");
    }
    return std::nullopt;
}

std::optional<nlohmann::json> BoundedJson::ParseObject(std::string_view text, std::string_view source) {
    auto value = Parse(text, source);
    // Parse has logged its own failure, so only a wrong type is logged here.
    if (value && !value->is_object()) {
        Log::Error(std::string(source) + ": expected a JSON object");
        return std::nullopt;
    }
    return value;
}

std::optional<nlohmann::json> BoundedJson::ParseObjectFile(const std::filesystem::path& file,
                                                           std::string_view source) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // The size is checked before the buffer is allocated.
    if (error || size > kMaxBytes) {
        Log::Error(std::string(source) + ": cannot be read (missing, unreadable or too large)");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string content(static_cast<std::size_t>(size), '\0');
    // Fails if the file could not be opened or has shrunk since it was measured.
    if (!in.read(content.data(), static_cast<std::streamsize>(content.size()))) {
        Log::Error(std::string(source) + ": cannot be read");
        return std::nullopt;
    }
    return ParseObject(content, source);
}

}  // namespace engine
