// DataSets names the level-data sets packed with the game: the default set (empty postfix)
// and the sets "A" to "G" that the data-set switch cycles through. A postfix comes from the
// preference store or a tapped object before it becomes part of a resource name and a folder
// path, so DataContainer accepts only the names listed here.
#pragma once

#include <array>
#include <string_view>

namespace puzzle {

class DataSets {
public:
    static constexpr std::array<std::string_view, 7> kPostfixes = {"A", "B", "C", "D",
                                                                   "E", "F", "G"};

    // True for the empty postfix (the default set) and for every packed set's postfix.
    static bool IsKnownPostfix(std::string_view postfix);
};

} // namespace puzzle
