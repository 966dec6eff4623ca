// Reading a small JSON record from text nobody vouches for (a stored value, a packed table):
// the text is held to a size and a nesting depth before any of it is built, and a reader
// error comes back as no value with the reason rather than as an exception.
#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "puzzle/JsonReader.h"
#include "puzzle/JsonReaderSettings.h"

namespace puzzle {

struct JsonBounds {
    std::size_t maxBytes = 0;
    // Levels as JsonReader counts them.
    int maxDepth = 0;
};

// One T from text within bounds, or nothing with why (when given) saying what was wrong.
template <class T>
std::optional<T> ParseBounded(std::string_view text, JsonBounds bounds, std::string* why = nullptr)
{
    const auto fail = [why](std::string reason) {
        if (why) {
            *why = std::move(reason);
        }
        return std::optional<T>{};
    };
    if (text.size() > bounds.maxBytes) {
        return fail("larger than " + std::to_string(bounds.maxBytes) + " bytes");
    }
    JsonReaderSettings settings;
    settings.maxDepth = bounds.maxDepth;
    try {
        JsonReader reader(text, settings);
        std::optional<T> value = reader.Deserialize<T>();
        return value ? value : fail("empty");
    } catch (const std::exception& error) {
        return fail(std::string("unreadable: ") + error.what());
    }
}

} // namespace puzzle
