// JsonEnumName pairs an enumeration value with the name the JSON text uses for it. An
// enumeration that should read and write by name declares, next to itself, a function found by
// argument-dependent lookup:
//     constexpr puzzle::JsonEnumName<Zone> kZoneNames[] = {{Zone::Start, "Start"}, ...};
//     constexpr std::span<const puzzle::JsonEnumName<Zone>> JsonEnumNames(Zone) { return kZoneNames; }
// Enumerations without such a function are read and written as their numbers.
#pragma once

#include <string_view>

namespace puzzle {

template <class E>
struct JsonEnumName {
    E value;
    std::string_view name;
};

} // namespace puzzle
