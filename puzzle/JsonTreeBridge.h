// JsonTreeBridge turns a light JSON tree (the one server replies and automation requests are
// parsed into) into this package's JsonValue, keeping member order, so that text the game
// sends or signs is laid out by the package's own writer. Binary and discarded values become
// none. Any thread; no state.
#pragma once

#include <nlohmann/json.hpp>

#include "puzzle/JsonValue.h"

namespace puzzle {

class JsonTreeBridge {
public:
    template <class Tree>
    static JsonValue ToValue(const Tree& tree);
};

template <class Tree>
JsonValue JsonTreeBridge::ToValue(const Tree& tree)
{
    using Type = nlohmann::json::value_t;
    switch (tree.type()) {
    case Type::boolean: return JsonValue(tree.template get<bool>());
    case Type::number_integer: return JsonValue(tree.template get<std::int64_t>());
    case Type::number_unsigned: return JsonValue(tree.template get<std::uint64_t>());
    case Type::number_float: return JsonValue(tree.template get<double>());
    case Type::string: return JsonValue(tree.template get_ref<const std::string&>());
    case Type::array: {
        JsonValue items = JsonValue::MakeArray();
        for (const auto& item : tree)
            items.Push(ToValue(item));
        return items;
    }
    case Type::object: {
        JsonValue object = JsonValue::MakeObject();
        for (const auto& [key, value] : tree.items())
            object.AsObject().push_back({ key, ToValue(value) });
        return object;
    }
    default: return JsonValue();
    }
}

} // namespace puzzle
