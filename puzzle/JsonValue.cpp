/*
 * Builds, reads and edits JsonValue trees over the variant in data_. A dictionary is a vector of
 * members, so lookups scan it in order and first-set order survives; Set relies on Find to choose
 * between replacing in place and appending.
 */
#include "puzzle/JsonValue.h"

#include <algorithm>

namespace puzzle {

namespace {

bool IsPlainValueKind(JsonValue::Kind kind)
{
    return kind == JsonValue::Kind::Bool || kind == JsonValue::Kind::Int || kind == JsonValue::Kind::Long
        || kind == JsonValue::Kind::Double;
}

} // namespace

JsonValue JsonValue::MakeArray() { return MakeArray(Array{}); }

JsonValue JsonValue::MakeObject() { return MakeObject(Object{}); }

JsonValue JsonValue::MakeArray(Array items)
{
    JsonValue value;
    value.data_ = std::move(items);
    return value;
}

JsonValue JsonValue::MakeObject(Object members)
{
    JsonValue value;
    value.data_ = std::move(members);
    return value;
}

bool JsonValue::IsNumber() const
{
    const Kind k = kind();
    return k == Kind::Int || k == Kind::Long || k == Kind::Double;
}

std::int64_t JsonValue::AsLong() const
{
    if (const auto* small = std::get_if<std::int32_t>(&data_)) {
        return *small;
    }
    return std::get<std::int64_t>(data_);
}

double JsonValue::AsDouble() const
{
    if (const auto* number = std::get_if<double>(&data_)) {
        return *number;
    }
    // Integers widen through AsLong, so one beyond 2^53 can round; a value that is no number
    // throws from std::get.
    return static_cast<double>(AsLong());
}

const JsonValue* JsonValue::Find(std::string_view key) const
{
    const auto* members = std::get_if<Object>(&data_);
    if (members == nullptr) {
        return nullptr;
    }
    const auto found = std::find_if(members->begin(), members->end(),
                                    [key](const Member& member) { return member.name == key; });
    return found == members->end() ? nullptr : &found->value;
}

JsonValue* JsonValue::Find(std::string_view key)
{
    // Dropping const is legitimate here because this overload runs on a non-const object.
    return const_cast<JsonValue*>(std::as_const(*this).Find(key));
}

void JsonValue::Set(std::string key, JsonValue value)
{
    if (IsNone()) {
        data_ = Object{};
    }
    if (JsonValue* existing = Find(key)) {
        *existing = std::move(value);
        return;
    }
    // Find also gives null for a value that is not a dictionary, so Set on a text, number or array
    // gets this far and std::get throws std::bad_variant_access.
    std::get<Object>(data_).push_back(Member{std::move(key), std::move(value)});
}

void JsonValue::Push(JsonValue value)
{
    if (IsNone()) {
        data_ = Array{};
    }
    std::get<Array>(data_).push_back(std::move(value));
}

std::optional<JsonValue::Kind> JsonValue::ItemKind() const
{
    const auto* items = std::get_if<Array>(&data_);
    if (items == nullptr) {
        return std::nullopt;
    }
    std::optional<Kind> common;
    bool holdsNone = false;
    for (const JsonValue& item : *items) {
        if (item.IsNone()) {
            holdsNone = true;
        } else if (!common) {
            common = item.kind();
        } else if (*common != item.kind()) {
            return std::nullopt;
        }
    }
    // [1, null] yields no kind, while ["a", null] yields String. An empty array, or one of nulls
    // alone, leaves common unset.
    if (common && holdsNone && IsPlainValueKind(*common)) {
        return std::nullopt;
    }
    return common;
}

bool operator==(const JsonValue& a, const JsonValue& b)
{
    // The variant compares the held alternative first, so integer 1 differs from double 1.0;
    // dictionaries with the same members in another order differ too.
    return a.data_ == b.data_;
}

} // namespace puzzle
