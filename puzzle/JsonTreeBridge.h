// JsonTreeBridge turns a light JSON tree (the one server replies and automation requests are
// parsed into) into this package's JsonValue, keeping member order, so that text the game
// sends or signs is laid out by the package's own writer; and back, so that text read by the
// package's own lenient reader is handed on as the light tree its callers take. Binary and
// discarded values become none. Any thread; no state.
#pragma once

#include <nlohmann/json.hpp>

#include "puzzle/JsonValue.h"

namespace puzzle {

class JsonTreeBridge {
public:
    template <class Tree>
    static JsonValue ToValue(const Tree& tree);
    template <class Tree>
    static Tree ToTree(const JsonValue& value);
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

template <class Tree>
Tree JsonTreeBridge::ToTree(const JsonValue& value)
{
    switch (value.kind()) {
    case JsonValue::Kind::Bool: return Tree(value.AsBool());
    case JsonValue::Kind::Int:
    case JsonValue::Kind::Long: return Tree(value.AsLong());
    case JsonValue::Kind::Double: return Tree(value.AsDouble());
    case JsonValue::Kind::String: return Tree(value.AsString());
    case JsonValue::Kind::Array: {
        Tree items = Tree::array();
        for (const JsonValue& item : value.AsArray())
            items.push_back(ToTree<Tree>(item));
        return items;
    }
    case JsonValue::Kind::Object: {
        Tree object = Tree::object();
        for (const JsonValue::Member& member : value.AsObject())
            object[member.name] = ToTree<Tree>(member.value);
        return object;
    }
    case JsonValue::Kind::None: break;
    }
    return Tree();
}

} // namespace puzzle
