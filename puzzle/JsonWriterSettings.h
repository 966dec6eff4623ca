// JsonWriterSettings tune a JsonWriter: pretty printing (line breaks and one tab per level, the
// default) or compact output for the automation server, and the deepest nesting written.
#pragma once

#include <string>

namespace puzzle {

struct JsonWriterSettings {
    static constexpr int kDefaultMaxDepth = 25;

    int maxDepth = kDefaultMaxDepth;
    std::string newLine = "\n";
    bool prettyPrint = true;
    std::string tab = "\t";
};

} // namespace puzzle
