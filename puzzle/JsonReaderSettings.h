// JsonReaderSettings tune a JsonReader: whether object keys may go unquoted, and how deep
// arrays and objects may nest before the text is refused (the bound keeps hostile text from
// exhausting the stack).
#pragma once

namespace puzzle {

struct JsonReaderSettings {
    static constexpr int kDefaultMaxDepth = 25;

    bool allowUnquotedObjectKeys = true;
    int maxDepth = kDefaultMaxDepth;
};

} // namespace puzzle
