// JsonReader reads JSON text into values: untyped into JsonValue, or typed straight into C++
// values and records that declare their JSON fields (JsonFields). It is lenient as the game's
// data has always been: comments, single quotes, unquoted keys, a leading "+", NaN and
// Infinity, trailing commas. Only the first value of the text is read. It treats its input as
// hostile: nesting is bounded (settings.maxDepth, counted as the writer counts it) and every
// failure is a JsonDeserializationException with the byte position, never a crash.
//
// The level data, context holders, the reminder list, the scene graph and the online replies
// read through it. Typed reading is defined in JsonCodec.h (included at the end).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "puzzle/JsonDeserializationException.h"
#include "puzzle/JsonReaderSettings.h"
#include "puzzle/JsonScalar.h"
#include "puzzle/JsonToken.h"
#include "puzzle/JsonValue.h"

namespace puzzle {

class JsonReader {
public:
    static constexpr const char* kExpectedString = "Expected JSON string.";
    static constexpr const char* kExpectedArray = "Expected JSON array.";
    static constexpr const char* kExpectedObject = "Expected JSON object.";

    // The text is viewed, not copied: it must outlive the reader.
    explicit JsonReader(std::string_view source, JsonReaderSettings settings = {});
    explicit JsonReader(const char* source, JsonReaderSettings settings = {})
        : JsonReader(std::string_view(source), std::move(settings))
    {
    }
    JsonReader(std::string&& source, JsonReaderSettings settings = {}) = delete;
    // A reader for a document linked from another one: the nesting depth carries on, so
    // documents that link each other in a circle hit the depth bound.
    JsonReader(std::string_view source, const JsonReaderSettings& settings, int startDepth);

    const JsonReaderSettings& Settings() const { return settings_; }
    std::string_view Source() const { return source_; }
    std::size_t SourceLength() const { return source_.size(); }
    std::size_t index() const { return index_; }
    int depth() const { return depth_; }

    // One untyped value from the current position (or from start); none for empty text.
    JsonValue Deserialize();
    JsonValue Deserialize(std::size_t start);
    // One value read into T; none when the text holds none (null, undefined, nothing).
    template <class T>
    std::optional<T> Deserialize();
    template <class T>
    std::optional<T> Deserialize(std::size_t start);

    static JsonValue Deserialize(std::string_view text, std::size_t start = 0);
    template <class T>
    static std::optional<T> Deserialize(std::string_view text, std::size_t start = 0);

    // --- Steps used by the typed codecs (JsonCodec.h) ---

    // The next value as a scalar. Literals, numbers and texts are consumed; for an array or
    // object nothing is consumed; a none value (null, undefined, or no value at all before a
    // delimiter or the end) gives kind None.
    JsonScalar ReadScalar();
    // True when the next value is none (consuming null or undefined).
    bool SkipNone();
    // Position of the value last started by ReadScalar or SkipNone.
    std::size_t valueStart() const { return valueStart_; }

    // Arrays: BeginArray at "["; then while (ArrayItemFollows()) { read item; ArrayItemDone(); }
    void BeginArray();
    bool ArrayItemFollows();
    void ArrayItemDone();
    // Objects: BeginObject at "{"; then while (NextMember(name)) { read value; MemberDone(); }
    // The name views the source or scratch memory and is valid until the value is read.
    void BeginObject();
    bool NextMember(std::string_view& name);
    void MemberDone();
    // Reads and drops one value.
    void SkipValue();
    // A none value read for a plain value of that type: refused unless the settings allow it.
    void AcceptNone(std::string_view typeName) const;
    // Raises a reading error at the position of the value last started.
    [[noreturn]] void FailAtValue(const char* message) const;

private:
    JsonToken Tokenize(bool allowUnquoted);
    void SkipWhiteSpace();
    void SkipComment();
    bool MatchesLiteral(std::string_view literal) const;
    void ConsumeLiteral(std::string_view literal);
    JsonScalar ReadNumber();
    std::string_view ReadString();
    void AppendEscape(std::string& out);
    bool AppendUnicodeEscape(std::string& out);
    std::string_view ReadUnquotedName();
    void EnterContainer();
    void LeaveContainer();
    JsonValue ReadValue();
    JsonValue ReadArrayValue();
    JsonValue ReadObjectValue();
    [[noreturn]] void Fail(const char* message, std::size_t at) const;
    [[noreturn]] void FailConversion(const std::string& message) const;

    template <class T>
    std::optional<T> ReadTyped();

    std::string_view source_;
    JsonReaderSettings settings_;
    std::size_t index_ = 0;
    std::size_t valueStart_ = 0;
    static constexpr int kMemberContainerCost = 2;

    int depth_ = 0;
    // Set between a member's name and its value.
    bool memberValue_ = false;
    // What each open container added to depth_.
    std::vector<unsigned char> containerCosts_;
    std::string scratch_;
};

} // namespace puzzle

#include "puzzle/JsonCodec.h"
