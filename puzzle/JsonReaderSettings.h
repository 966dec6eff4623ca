// JsonReaderSettings tune a JsonReader: how read values convert to their targets (whether a
// null may stand for a plain value), whether object keys may go unquoted, the member that
// would carry a type name (none: type hints are off; nothing sets one), and how deep arrays
// and objects may nest before the text is refused (the bound keeps hostile text from
// exhausting the stack).
#pragma once

#include <optional>
#include <string>

namespace puzzle {

struct JsonReaderSettings {
    static constexpr int kDefaultMaxDepth = 25;

    struct TypeCoercion {
        // A null read into a number, boolean, enumeration or date-time leaves it as it was;
        // when off it is the error "{type} does not accept null as a value".
        bool allowNullValueTypes = true;
    };

    TypeCoercion Coercion;
    bool allowUnquotedObjectKeys = true;
    std::optional<std::string> typeHintName;
    int maxDepth = kDefaultMaxDepth;
};

} // namespace puzzle
