// JsonWriterSettings tune a JsonWriter: pretty printing (line breaks and one tab per level, the
// default) or compact output for the automation server, the deepest nesting written, a member
// that opens every record with its type's name (none: off), whether a record member is left
// out while a bool member named after it plus "Specified" is false, and a routine that writes
// date-times in place of the sortable universal form. Nothing in the game sets the last three.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace puzzle {

class JsonWriter;

struct JsonWriterSettings {
    static constexpr int kDefaultMaxDepth = 25;
    // Named after a record's type in its type hint.
    static constexpr const char* kAssemblyName = "blockpuzzle";
    using DateTime = std::chrono::sys_time<std::chrono::nanoseconds>;
    using DateTimeSerializer = std::function<void(JsonWriter&, DateTime)>;

    int maxDepth = kDefaultMaxDepth;
    std::string newLine = "\n";
    bool prettyPrint = true;
    std::string tab = "\t";
    std::optional<std::string> typeHintName;
    bool useXmlSerializationAttributes = false;
    DateTimeSerializer dateTimeSerializer;
};

} // namespace puzzle
