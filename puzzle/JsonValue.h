// JsonValue is a JSON value read without a target type: none, a boolean, a 32-bit or 64-bit
// integer, a double, a text, an array, or a string-keyed dictionary that keeps its keys in the
// order they were first set. The JSON reader produces it for untyped reads and unknown shapes;
// callers build it to write free-form replies with the JSON writer.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace puzzle {

class JsonValue {
public:
    enum class Kind { None, Bool, Int, Long, Double, String, Array, Object };
    struct Member;
    using Array = std::vector<JsonValue>;
    using Object = std::vector<Member>;

    // Defined below Member: the value's storage can only be built and destroyed once Member is
    // complete, which the class body does not see yet.
    JsonValue();
    JsonValue(std::nullptr_t);
    JsonValue(bool value);
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    JsonValue(T value);
    JsonValue(double value);
    JsonValue(std::string value);
    JsonValue(std::string_view value);
    JsonValue(const char* value);

    // Overloads rather than default arguments: a default `Object{}` would need Member complete
    // inside this class, which not every compiler allows.
    static JsonValue MakeArray();
    static JsonValue MakeArray(Array items);
    static JsonValue MakeObject();
    static JsonValue MakeObject(Object members);

    Kind kind() const;
    bool IsNone() const { return kind() == Kind::None; }
    bool IsNumber() const;

    // The held value; asking for another kind throws std::bad_variant_access, except that the
    // integer and double accessors accept any number that fits.
    bool AsBool() const;
    std::int64_t AsLong() const;
    double AsDouble() const;
    const std::string& AsString() const;
    const Array& AsArray() const;
    Array& AsArray();
    const Object& AsObject() const;
    Object& AsObject();

    // Dictionary access: the value under key, or null when absent (or not a dictionary).
    const JsonValue* Find(std::string_view key) const;
    JsonValue* Find(std::string_view key);
    // Sets key, replacing an earlier value in place; turns a none value into a dictionary.
    void Set(std::string key, JsonValue value);
    // Appends to an array; turns a none value into an array.
    void Push(JsonValue value);

    // The common kind of an array's items, as the reader types an array read without a target:
    // the kind of the non-none items when they all agree and none of them is missing where a
    // plain value kind cannot hold none; no kind (an array of plain values) otherwise.
    std::optional<Kind> ItemKind() const;

    friend bool operator==(const JsonValue& a, const JsonValue& b);

private:
    template <std::integral T>
    void SetInteger(T value);

    std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string, Array, Object> data_;
};

struct JsonValue::Member {
    std::string name;
    JsonValue value;

    friend bool operator==(const Member&, const Member&) = default;
};

inline JsonValue::JsonValue() = default;
inline JsonValue::JsonValue(std::nullptr_t) {}
inline JsonValue::JsonValue(bool value) : data_(value) {}
template <std::integral T>
    requires(!std::same_as<T, bool>)
inline JsonValue::JsonValue(T value)
{
    SetInteger(value);
}
inline JsonValue::JsonValue(double value) : data_(value) {}
inline JsonValue::JsonValue(std::string value) : data_(std::move(value)) {}
inline JsonValue::JsonValue(std::string_view value) : data_(std::string(value)) {}
inline JsonValue::JsonValue(const char* value) : data_(std::string(value)) {}

template <std::integral T>
inline void JsonValue::SetInteger(T value)
{
    if (std::in_range<std::int32_t>(value)) {
        data_ = static_cast<std::int32_t>(value);
    } else if (std::in_range<std::int64_t>(value)) {
        data_ = static_cast<std::int64_t>(value);
    } else {
        data_ = static_cast<double>(value);
    }
}

inline JsonValue::Kind JsonValue::kind() const { return static_cast<Kind>(data_.index()); }
inline bool JsonValue::AsBool() const { return std::get<bool>(data_); }
inline const std::string& JsonValue::AsString() const { return std::get<std::string>(data_); }
inline const JsonValue::Array& JsonValue::AsArray() const { return std::get<Array>(data_); }
inline JsonValue::Array& JsonValue::AsArray() { return std::get<Array>(data_); }
inline const JsonValue::Object& JsonValue::AsObject() const { return std::get<Object>(data_); }
inline JsonValue::Object& JsonValue::AsObject() { return std::get<Object>(data_); }

} // namespace puzzle
