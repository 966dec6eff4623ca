// JsonCodec<T> reads and writes one C++ type as JSON; the reader's and writer's typed entry
// points and every record field go through it. Supported: bool, integers (not the character
// types), float, double, std::string, enumerations (by name when they declare JsonEnumNames,
// else by number), JsonValue, std::vector, std::map with text keys, std::optional,
// std::unique_ptr and std::shared_ptr (none when empty), system-clock time points (ISO 8601
// universal text) and records that declare `static const JsonFields<R>& Fields()`.
//
// Each codec offers Read(reader, target), Write(writer, value), IsNone(value) (a member the
// writer leaves out: none, or an empty text) and IsContainer(value) (written one level
// deeper when it is a member's value). A JSON null leaves numbers, booleans and enumerations
// as they are and empties texts, sequences, dictionaries and records.
#pragma once

#include <chrono>
#include <concepts>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "puzzle/JsonCoercion.h"
#include "puzzle/JsonContextHolder.h"
#include "puzzle/JsonEnumName.h"
#include "puzzle/JsonReader.h"
#include "puzzle/JsonSerializationException.h"
#include "puzzle/JsonWriter.h"

namespace puzzle {

// Declared without a body, which is enough for JsonRecord to compare types. The record codec calls
// members of both templates, so their definitions must be known wherever a record is read or
// written.
template <class R>
class JsonFields;
template <class R>
class JsonField;

// Fields() must return exactly the JsonFields of T itself. A class that merely inherits Fields()
// from a record returns the base's JsonFields and so does not count as a record until it declares
// its own.
template <class T>
concept JsonRecord = std::default_initializable<T> && requires {
    { T::Fields() } -> std::same_as<const JsonFields<T>&>;
};

// The argument of JsonEnumNames only selects the overload for E; the codec passes E{} and gets the
// whole table of names back.
template <class E>
concept JsonNamedEnum = std::is_enum_v<E> && requires(E value) {
    { JsonEnumNames(value) } -> std::convertible_to<std::span<const JsonEnumName<E>>>;
};

// signed char and unsigned char are not excluded, so one-byte integers are read and written as
// numbers, while plain char has no codec.
template <class T>
concept JsonInteger = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>
    && !std::same_as<T, wchar_t> && !std::same_as<T, char8_t> && !std::same_as<T, char16_t>
    && !std::same_as<T, char32_t>;

template <class T>
struct JsonCodec; // no codec: the type cannot be read or written as JSON

// A fresh value to read into; a record whose constructor fails is the error "Error
// instantiating " followed by its type's name.
template <class T>
T JsonNew()
{
    // Only a record has a typeName() to put into the message. For other types an exception from
    // the constructor passes through unchanged, and T{} gives zero, false or an empty value.
    if constexpr (JsonRecord<T>) {
        try {
            return T{};
        } catch (const std::exception&) {
            throw JsonTypeCoercionException("Error instantiating " + T::Fields().typeName());
        }
    } else {
        return T{};
    }
}

// Shared by the codecs of plain values.
struct JsonScalarCodec {
    // A derived codec can hide this answer with its own, as the text codec does with IsNone.
    template <class T>
    static bool IsNone(const T&) { return false; }
    template <class T>
    static bool IsContainer(const T&) { return false; }
};

template <>
struct JsonCodec<bool> : JsonScalarCodec {
    static void Read(JsonReader& reader, bool& target)
    {
        // The null test has to come before the coercion, because ToBool would refuse a null with
        // "Error converting null to bool". The same order holds in the other scalar codecs.
        const JsonScalar value = reader.ReadScalar();
        if (value.kind == JsonScalar::Kind::None) {
            reader.AcceptNone("bool");
        } else {
            target = JsonCoercion::ToBool(value);
        }
    }
    static void Write(JsonWriter& writer, bool value) { writer.WriteBool(value); }
};

template <JsonInteger T>
struct JsonCodec<T> : JsonScalarCodec {
    // Chosen by size and sign rather than by type, so long and long long share a name where both
    // have eight bytes. The name appears in conversion errors.
    static constexpr std::string_view Name()
    {
        constexpr bool kSigned = std::is_signed_v<T>;
        switch (sizeof(T)) {
        case 1: return kSigned ? "int8" : "uint8";
        case 2: return kSigned ? "int16" : "uint16";
        case 4: return kSigned ? "int32" : "uint32";
        default: return kSigned ? "int64" : "uint64";
        }
    }
    static void Read(JsonReader& reader, T& target)
    {
        const JsonScalar value = reader.ReadScalar();
        if (value.kind == JsonScalar::Kind::None) {
            reader.AcceptNone(Name());
        } else {
            target = JsonCoercion::ToInteger<T>(value, Name());
        }
    }
    static void Write(JsonWriter& writer, T value)
    {
        constexpr std::size_t kPlainBytes = 4;
        // Types of up to four bytes fit into int64 whatever their sign, so a uint32 of 4294967295
        // keeps its value. Eight-byte types are split by sign, since the upper half of uint64 has
        // no int64 counterpart.
        if constexpr (sizeof(T) <= kPlainBytes) {
            writer.WriteInteger(static_cast<std::int64_t>(value));
        } else if constexpr (std::is_signed_v<T>) {
            writer.WriteLong(static_cast<std::int64_t>(value));
        } else {
            writer.WriteUnsignedLong(static_cast<std::uint64_t>(value));
        }
    }
};

template <>
struct JsonCodec<double> : JsonScalarCodec {
    static void Read(JsonReader& reader, double& target)
    {
        const JsonScalar value = reader.ReadScalar();
        if (value.kind == JsonScalar::Kind::None) {
            reader.AcceptNone("double");
        } else {
            target = JsonCoercion::ToDouble(value, "double");
        }
    }
    static void Write(JsonWriter& writer, double value) { writer.WriteDouble(value); }
};

template <>
struct JsonCodec<float> : JsonScalarCodec {
    static void Read(JsonReader& reader, float& target)
    {
        const JsonScalar value = reader.ReadScalar();
        if (value.kind == JsonScalar::Kind::None) {
            reader.AcceptNone("float");
        } else {
            // Goes through double inside ToFloat, yet a failure still names "float" as the target
            // type.
            target = JsonCoercion::ToFloat(value);
        }
    }
    static void Write(JsonWriter& writer, float value) { writer.WriteFloat(value); }
};

template <>
struct JsonCodec<std::string> : JsonScalarCodec {
    static void Read(JsonReader& reader, std::string& target)
    {
        // Numbers and booleans are accepted too and turned into their text, so a JSON 12 read into
        // a string member gives "12". Arrays and objects are refused by ToText.
        const JsonScalar value = reader.ReadScalar();
        if (value.kind == JsonScalar::Kind::None) {
            target.clear();
        } else {
            JsonCoercion::ToText(value, target);
        }
    }
    static void Write(JsonWriter& writer, const std::string& value) { writer.WriteText(value); }
    // Text members that are empty are left out, like none.
    static bool IsNone(const std::string& value) { return value.empty(); }
};

// Reading and writing both try the name table first and fall back to the underlying number. That
// fallback is compiled for named enumerations as well, so the underlying type needs a codec of its
// own in every case.
template <class E>
    requires std::is_enum_v<E>
struct JsonCodec<E> : JsonScalarCodec {
    using Number = std::underlying_type_t<E>;

    static void Read(JsonReader& reader, E& target)
    {
        const JsonScalar value = reader.ReadScalar();
        if (value.kind == JsonScalar::Kind::None) {
            reader.AcceptNone("enum");
            return;
        }
        if constexpr (JsonNamedEnum<E>) {
            // Names are compared exactly, including case. A text that matches no name is not
            // refused here but goes on to the integer conversion below, as does a JSON number.
            if (value.kind == JsonScalar::Kind::String) {
                for (const JsonEnumName<E>& entry : JsonEnumNames(E{})) {
                    if (entry.name == value.text) {
                        target = entry.value;
                        return;
                    }
                }
            }
        }
        // The number is cast without a look at the name table, so a value without a name can be
        // read; Write then puts it out as a number again.
        target = static_cast<E>(JsonCoercion::ToInteger<Number>(value, "enum"));
    }
    static void Write(JsonWriter& writer, E value)
    {
        if constexpr (JsonNamedEnum<E>) {
            if (const std::string_view* name = NameOf(value)) {
                writer.WriteText(*name);
                return;
            }
        }
        JsonCodec<Number>::Write(writer, static_cast<Number>(value));
    }
    // The value's name, or its number as text.
    static std::string Text(E value)
    {
        if constexpr (JsonNamedEnum<E>) {
            if (const std::string_view* name = NameOf(value)) {
                return std::string(*name);
            }
        }
        return std::to_string(static_cast<Number>(value));
    }

private:
    // Returns the first entry with this value, so of two names for one value the earlier is
    // written while both can be read. The pointer leads into the table behind JsonEnumNames, which
    // must therefore outlive the call.
    static const std::string_view* NameOf(E value)
    {
        if constexpr (JsonNamedEnum<E>) {
            for (const JsonEnumName<E>& entry : JsonEnumNames(E{})) {
                if (entry.value == value) {
                    return &entry.name;
                }
            }
        }
        return nullptr;
    }
};

template <class Clock, class Duration>
    requires std::same_as<Clock, std::chrono::system_clock>
struct JsonCodec<std::chrono::time_point<Clock, Duration>> : JsonScalarCodec {
    using TimePoint = std::chrono::time_point<Clock, Duration>;

    static void Read(JsonReader& reader, TimePoint& target)
    {
        const JsonScalar value = reader.ReadScalar();
        if (value.kind == JsonScalar::Kind::None) {
            reader.AcceptNone("date-time");
        } else {
            // Rounds down to the precision of the target, also before 1970. With whole seconds,
            // 1969-12-31T23:59:59.5Z becomes 23:59:59, where a plain cast would round towards zero
            // and give midnight of the next day.
            target = std::chrono::floor<Duration>(JsonCoercion::ToDateTime(value));
        }
    }
    static void Write(JsonWriter& writer, const TimePoint& value)
    {
        // A serializer in the settings replaces the default text entirely: it gets the writer
        // itself and must write the value.
        if (const auto& serializer = writer.Settings().dateTimeSerializer) {
            serializer(writer, std::chrono::time_point_cast<std::chrono::nanoseconds>(value));
            return;
        }
        std::string text;
        JsonCoercion::AppendDateTime(text, std::chrono::time_point_cast<std::chrono::nanoseconds>(value));
        writer.WriteText(text);
    }
};

// Has no JsonScalarCodec base, because whether the value is none or a container depends on what it
// holds at run time.
template <>
struct JsonCodec<JsonValue> {
    static void Read(JsonReader& reader, JsonValue& target) { target = reader.Deserialize(); }
    static void Write(JsonWriter& writer, const JsonValue& value) { writer.WriteJsonValue(value); }
    static bool IsNone(const JsonValue& value) { return value.IsNone(); }
    static bool IsContainer(const JsonValue& value)
    {
        return value.kind() == JsonValue::Kind::Array || value.kind() == JsonValue::Kind::Object;
    }
};

// A sequence as an array, each item's index on the writer's path while it is written.
template <class E, class Items>
void JsonWriteItems(JsonWriter& writer, const Items& items)
{
    // The path gets one entry for the whole sequence, and each item sets its index in it: three
    // items are written under 0, 1 and 2. The index has to be set anew for every item, since a
    // record with a key field replaces the top entry by its key.
    writer.OpenArray();
    // Kept per sequence and not in the writer, so a nested array or object tracks its own first
    // element.
    bool any = false;
    std::size_t index = 0;
    writer.PushPath(index);
    // E cannot be deduced and is named by the caller, so each item is written with the codec of E
    // even if the iterator yields something that merely converts to it.
    for (const E& item : items) {
        writer.Separate(any);
        writer.SetPathIndex(index++);
        JsonCodec<E>::Write(writer, item);
    }
    writer.PopPath();
    writer.CloseArray(any);
}

template <class E, class Allocator>
struct JsonCodec<std::vector<E, Allocator>> {
    using Vector = std::vector<E, Allocator>;

    static void Read(JsonReader& reader, Vector& target)
    {
        // ReadScalar reports only the kind of an array; BeginArray then enters it. Any other kind
        // stops here, so a text in this place gives "Error converting string to array".
        const JsonScalar value = reader.ReadScalar();
        if (value.kind == JsonScalar::Kind::None) {
            target.clear();
            return;
        }
        if (value.kind != JsonScalar::Kind::Array) {
            JsonCoercion::Fail(value.kind, "array");
        }
        // Old items are dropped before the first new one is read. If a later item fails, target
        // holds the items read up to then.
        target.clear();
        reader.BeginArray();
        while (reader.ArrayItemFollows()) {
            // Each item starts from a fresh value, so a null or a missing member cannot pick up
            // data from the item before it.
            E item = JsonNew<E>();
            JsonCodec<E>::Read(reader, item);
            target.push_back(std::move(item));
            reader.ArrayItemDone();
        }
    }
    static void Write(JsonWriter& writer, const Vector& value) { JsonWriteItems<E>(writer, value); }
    static bool IsNone(const Vector&) { return false; }
    static bool IsContainer(const Vector&) { return true; }
};

template <class V, class Compare, class Allocator>
struct JsonCodec<std::map<std::string, V, Compare, Allocator>> {
    using Map = std::map<std::string, V, Compare, Allocator>;

    static void Read(JsonReader& reader, Map& target)
    {
        const JsonScalar value = reader.ReadScalar();
        target.clear();
        if (value.kind == JsonScalar::Kind::None) {
            return;
        }
        if (value.kind != JsonScalar::Kind::Object) {
            JsonCoercion::Fail(value.kind, "dictionary");
        }
        reader.BeginObject();
        std::string_view name;
        while (reader.NextMember(name)) {
            // The name is only a view, so it is copied into an owned key before the reader moves
            // on into the value.
            std::string key(name);
            V item = JsonNew<V>();
            JsonCodec<V>::Read(reader, item);
            // When a key occurs twice the last value wins: {"a":1,"a":2} gives a = 2.
            target.insert_or_assign(std::move(key), std::move(item));
            reader.MemberDone();
        }
    }
    static void Write(JsonWriter& writer, const Map& value)
    {
        writer.OpenObject();
        bool any = false;
        // Entries come out in the map's sort order, and none is left out: an empty text or an
        // empty pointer still gets its member here, unlike in a record.
        for (const auto& [key, item] : value) {
            writer.Separate(any);
            writer.WriteMemberName(key);
            writer.WriteMemberValue(item);
        }
        writer.CloseObject(any);
    }
    static bool IsNone(const Map&) { return false; }
    static bool IsContainer(const Map&) { return true; }
};

// False for every T, but dependent on it, so the static_assert below fires only when a map with
// other keys is really used and not whenever this header is included.
template <class T>
inline constexpr bool kJsonNoCodec = false;

// A dictionary is keyed by text in JSON; other keys are refused when the program is built.
template <class K, class V, class Compare, class Allocator>
    requires(!std::same_as<K, std::string>)
struct JsonCodec<std::map<K, V, Compare, Allocator>> {
    static_assert(kJsonNoCodec<K>,
                  "Types which implement Generic IDictionary<TKey, TValue> need to have string keys to be deserialized.");
};

// A collection of the program's own that fills itself: made from the read items when it has a
// constructor taking them, else filled through its AddRange(items) or, item by item, its
// Add(item); written as an array of what it iterates over. A failing fill is the error "Error
// calling AddRange on " or "Error calling Add on " followed by the type's name (kFullTypeName).
template <class T>
concept JsonFilledCollection = std::default_initializable<T> && requires { T::kFullTypeName; }
    && requires(T& collection, typename T::value_type item, std::vector<typename T::value_type> items) {
           collection.begin();
           collection.end();
           requires requires { collection.AddRange(std::move(items)); } || requires { collection.Add(std::move(item)); };
       };

// A type that is both a record and a fillable collection is handled as a record; without the
// second condition both codecs would match and the choice would be ambiguous.
template <JsonFilledCollection C>
    requires(!JsonRecord<C>)
struct JsonCodec<C> {
    using Item = typename C::value_type;
    using Items = std::vector<Item>;

    static void Read(JsonReader& reader, C& target)
    {
        Items items;
        // Leans on the vector codec for the null, kind and item rules. A null therefore gives no
        // items, and target is replaced by an empty collection.
        JsonCodec<Items>::Read(reader, items);
        // The first way that compiles is taken: constructor, then AddRange, then Add. An exception
        // from the constructor is not reworded, since only the other two go through Fill.
        if constexpr (std::constructible_from<C, Items>) {
            target = C(std::move(items));
        } else if constexpr (requires { target.AddRange(std::move(items)); }) {
            // Filled on the side and moved over at the end, so a failing AddRange or Add leaves
            // target as it was.
            C filled;
            Fill("Error calling AddRange on ", [&] { filled.AddRange(std::move(items)); });
            target = std::move(filled);
        } else {
            C filled;
            Fill("Error calling Add on ", [&] {
                for (Item& item : items) {
                    filled.Add(std::move(item));
                }
            });
            target = std::move(filled);
        }
    }
    static void Write(JsonWriter& writer, const C& value) { JsonWriteItems<Item>(writer, value); }
    static bool IsNone(const C&) { return false; }
    static bool IsContainer(const C&) { return true; }

private:
    template <class Step>
    static void Fill(const char* failure, Step step)
    {
        try {
            step();
        } catch (const std::exception&) {
            // Thrown as JsonTypeCoercionException so that ReadTyped catches it and reports it like
            // any failed conversion.
            throw JsonTypeCoercionException(failure + std::string(C::kFullTypeName));
        }
    }
};

// std::optional, std::unique_ptr and std::shared_ptr: none when empty.
template <class Holder, class E>
struct JsonNullableCodec {
    static void Write(JsonWriter& writer, const Holder& value)
    {
        if (value) {
            JsonCodec<E>::Write(writer, *value);
        } else {
            writer.WriteNull();
        }
    }
    // Looks through the holder: an optional that holds an empty string counts as none, just like
    // an empty optional, and is left out as a member.
    static bool IsNone(const Holder& value) { return !value || JsonCodec<E>::IsNone(*value); }
    static bool IsContainer(const Holder& value) { return value && JsonCodec<E>::IsContainer(*value); }
};

template <class E>
struct JsonCodec<std::optional<E>> : JsonNullableCodec<std::optional<E>, E> {
    static void Read(JsonReader& reader, std::optional<E>& target)
    {
        // The null is consumed by SkipNone before any element is made, so the codec of E never
        // sees it and its own null rule does not apply.
        if (reader.SkipNone()) {
            target.reset();
            return;
        }
        target.emplace(JsonNew<E>());
        JsonCodec<E>::Read(reader, *target);
    }
};

template <class E, class Deleter>
struct JsonCodec<std::unique_ptr<E, Deleter>> : JsonNullableCodec<std::unique_ptr<E, Deleter>, E> {
    static void Read(JsonReader& reader, std::unique_ptr<E, Deleter>& target)
    {
        if (reader.SkipNone()) {
            target.reset();
            return;
        }
        // The object is read completely before it replaces the old one. If reading throws, target
        // keeps what it pointed to.
        auto item = std::make_unique<E>(JsonNew<E>());
        JsonCodec<E>::Read(reader, *item);
        target = std::move(item);
    }
};

template <class E>
struct JsonCodec<std::shared_ptr<E>> : JsonNullableCodec<std::shared_ptr<E>, E> {
    static void Read(JsonReader& reader, std::shared_ptr<E>& target)
    {
        if (reader.SkipNone()) {
            target.reset();
            return;
        }
        // A new object is made instead of writing into the old one, so other owners of the old
        // object do not see the change.
        auto item = std::make_shared<E>(JsonNew<E>());
        JsonCodec<E>::Read(reader, *item);
        target = std::move(item);
    }
};

template <JsonRecord R>
struct JsonCodec<R> {
    // Members absent from the text keep the values of a freshly made record.
    static void Read(JsonReader& reader, R& target)
    {
        const JsonScalar value = reader.ReadScalar();
        if (value.kind == JsonScalar::Kind::None) {
            target = R{};
            return;
        }
        if (value.kind != JsonScalar::Kind::Object) {
            JsonCoercion::Fail(value.kind, R::Fields().typeName());
        }
        // Reading fills a separate record and moves it over only when the whole object was read,
        // so an error halfway leaves target unchanged. Nothing is merged: old member values of
        // target are lost even when the text does not mention them.
        R fresh = JsonNew<R>();
        ReadMembers(reader, fresh);
        target = std::move(fresh);
    }
    static void Write(JsonWriter& writer, const R& value)
    {
        const JsonFields<R>& fields = R::Fields();
        // Has to come before StampKey and the members, because both work with the current path:
        // the record's key then stands in it in place of the entry that the enclosing sequence or
        // member put there.
        if (const auto* keyField = fields.keyField()) {
            writer.ReplacePathTop(keyField->Text(value));
        }
        // Decided at compile time, so other records carry none of this. The missing field is
        // reported before any output of this record is written.
        if constexpr (std::derived_from<R, JsonContextHolder>) {
            if (fields.Find("key") == nullptr) {
                throw JsonSerializationException("JsonContextHolder class should have a \"key\" Field! on Type("
                                                 + fields.typeName() + ")");
            }
            value.StampKey(writer.PathText());
        }
        writer.OpenObject();
        bool any = false;
        // The hint is the object's first member. It goes through Separate like the others, so the
        // first real field after it is set apart properly.
        if (const auto& hint = writer.Settings().typeHintName) {
            writer.Separate(any);
            writer.WriteMemberName(*hint);
            writer.WriteMemberValue(fields.typeName() + ", " + JsonWriterSettings::kAssemblyName);
        }
        for (const auto& field : fields) {
            // Decided before Separate is called, so a member left out leaves no separator behind.
            if (field.IsSkipped(value) || IsUnspecified(writer, fields, field, value)) {
                continue;
            }
            writer.Separate(any);
            writer.WriteMemberName(field.name());
            // The field's name is on the path only while its value is written. A nested record may
            // replace this entry by its key; PopPath removes it either way.
            writer.PushPath(field.name());
            field.Write(writer, value);
            writer.PopPath();
        }
        writer.CloseObject(any);
    }
    static bool IsNone(const R&) { return false; }
    static bool IsContainer(const R&) { return true; }

private:
    // With the XML serialization convention on: a bool field named after the member plus
    // "Specified" that is false leaves the member out.
    static bool IsUnspecified(const JsonWriter& writer, const JsonFields<R>& fields, const JsonField<R>& field,
                              const R& value)
    {
        if (!writer.Settings().useXmlSerializationAttributes) {
            return false;
        }
        // For a field "Count" this looks up "CountSpecified". Without such a field the member is
        // written as usual.
        const auto* specified = fields.Find(field.name() + kSpecifiedSuffix);
        return specified != nullptr && specified->Text(value) == JsonCoercion::BoolText(false);
    }
    static constexpr const char* kSpecifiedSuffix = "Specified";

    static void ReadMembers(JsonReader& reader, R& target)
    {
        const JsonFields<R>& fields = R::Fields();
        // Declared outside the loop so that one cursor serves the lookups of the whole object.
        std::size_t cursor = 0;
        reader.BeginObject();
        std::string_view name;
        // Every value has to be consumed before MemberDone, whether its field is known or not. A
        // member that occurs twice is read twice into the same record.
        while (reader.NextMember(name)) {
            if (const auto* field = fields.Find(name, cursor)) {
                field->Read(reader, target);
            } else {
                reader.SkipValue(); // a key the record does not know is dropped
            }
            reader.MemberDone();
        }
    }
};

// --- Typed entry points of JsonReader and JsonWriter ---

template <class T>
std::optional<T> JsonReader::ReadTyped()
{
    // Tested first, so a null yields an empty optional for every T, also for those whose codec
    // would turn it into an empty value.
    if (SkipNone()) {
        return std::nullopt;
    }
    std::optional<T> result;
    try {
        result.emplace(JsonNew<T>());
        JsonCodec<T>::Read(*this, *result);
    } catch (const JsonTypeCoercionException& error) {
        // Only conversion errors are handed to FailConversion; other exceptions leave the reader
        // as they are.
        FailConversion(error.what());
    }
    return result;
}

template <class T>
std::optional<T> JsonReader::Deserialize()
{
    return ReadTyped<T>();
}

template <class T>
std::optional<T> JsonReader::Deserialize(std::size_t start)
{
    // A start beyond the end is pulled back to the end of the text, so the index never points
    // outside it.
    index_ = std::min(start, source_.size());
    return ReadTyped<T>();
}

template <class T>
std::optional<T> JsonReader::Deserialize(std::string_view text, std::size_t start)
{
    JsonReader reader(text);
    return reader.Deserialize<T>(start);
}

template <class T>
void JsonWriter::Write(const T& value)
{
    JsonCodec<T>::Write(*this, value);
}

template <class T>
std::string JsonWriter::Serialize(const T& value)
{
    // The temporary settings live until this call has returned, which covers the writer's whole
    // life.
    return Serialize(value, JsonWriterSettings{});
}

template <class T>
std::string JsonWriter::Serialize(const T& value, const JsonWriterSettings& settings)
{
    // Must be declared before the writer, which appends to it.
    std::string output;
    JsonWriter writer(output, settings);
    writer.Write(value);
    return output;
}

template <class T>
void JsonWriter::WriteMemberValue(const T& value)
{
    // Separates name and value, as in "a": 1; compact output has no such space.
    if (settings_.prettyPrint) {
        out_ += ' ';
    }
    // Scalars and empty holders stay on the line of the name. An empty optional of a vector is no
    // container, so its null is written here.
    if (!JsonCodec<T>::IsContainer(value)) {
        JsonCodec<T>::Write(*this, value);
        return;
    }
    // Pairs with the decrement of depth_ below, so the container is written one level deeper and
    // the next member returns to the level of this one.
    BeginMemberContainer();
    JsonCodec<T>::Write(*this, value);
    --depth_;
}

} // namespace puzzle
