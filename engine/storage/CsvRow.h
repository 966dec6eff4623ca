// Splits one line of a comma-separated table into its fields. A field that begins with a
// double quote runs to the next lone double quote, a doubled double quote inside standing for
// one, and whatever follows the closing quote up to the next comma is dropped; other fields run
// to the next comma. A line of n commas has n + 1 fields. Text tables packed with the app are
// read with it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class CsvRow {
public:
    static std::vector<std::string> Split(std::string_view line);
};

} // namespace engine
