// JsonScalar is one value as the JSON reader hands it to a typed read: a literal, number or
// text already consumed, or the start of an array or object not yet consumed. Its text views
// the source or the reader's scratch buffer and lives only until the reader moves on.
#pragma once

#include <cstdint>
#include <string_view>

namespace puzzle {

struct JsonScalar {
    enum class Kind { None, Bool, Int32, Int64, Double, String, Array, Object };

    Kind kind = Kind::None;
    bool boolean = false;
    std::int64_t integer = 0;
    double number = 0.0;
    std::string_view text;
};

} // namespace puzzle
