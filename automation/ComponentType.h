// What the automation server knows of one component type by name: its short and full name,
// whether it is the game's own or the platform's, whether it belongs to the retained-mode UI
// toolkit (and which of the toolkit's controls it is), how to tell that an element is of the
// type, and the read-only properties and parameterless methods drivers may reach by name.
// Entries live in ComponentTypes.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <typeindex>

#include "automation/ElementHandle.h"
#include "automation/TypeName.h"

namespace Orvane {

enum class TypeKit { None, UiToolkit };
enum class UiRole { None, Button, InputField, Toggle };

struct ComponentType {
    using Matcher = std::function<bool(const ElementHandle&)>;
    using Getter = std::function<std::string(const ElementHandle&)>;
    // Gives the result's text form, or none when the method returns nothing.
    using Method = std::function<std::optional<std::string>(const ElementHandle&)>;

    TypeName name;
    TypeKit kit = TypeKit::None;
    UiRole role = UiRole::None;
    // The element is of this type (or of a type derived from it).
    Matcher matches;
    // The exact C++ type; none for the transform and for bases that only carry members.
    std::optional<std::type_index> exact;
    std::map<std::string, Getter, std::less<>> properties;
    std::map<std::string, Method, std::less<>> methods;
};

}  // namespace Orvane
