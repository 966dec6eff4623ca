// JsonDeserializationException is raised by the JSON reader for text it cannot read (and for a
// value that does not convert to the requested type). It carries the byte position of the
// failure, so callers can log the line and column of bad packed or stored JSON.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "puzzle/JsonSerializationException.h"

namespace puzzle {

class JsonDeserializationException : public JsonSerializationException {
public:
    static constexpr std::int64_t kNoIndex = -1;

    explicit JsonDeserializationException(const std::string& message, std::int64_t index = kNoIndex)
        : JsonSerializationException(message), index_(index)
    {
    }

    // Byte offset into the source text, or kNoIndex.
    std::int64_t index() const { return index_; }

    // Line: 1 + the line feeds before the position. Column: on the first line 1 + the
    // characters before the position; on later lines 1 + the characters from the line feed
    // before the position (that line feed counted). Characters are UTF-8 code points.
    void GetLineAndColumn(std::string_view source, int& line, int& column) const;

private:
    std::int64_t index_;
};

} // namespace puzzle
