// The JSON reader: lenient input read into untyped values, typed conversions, error messages
// with their positions, and the nesting bound.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "puzzle/JsonReader.h"
#include "puzzle/JsonWriter.h"

using puzzle::JsonDeserializationException;
using puzzle::JsonReader;
using puzzle::JsonWriter;
using puzzle::JsonWriterSettings;
using puzzle::JsonValue;

namespace {

// Lets the tables below spell expected objects as nested brace lists. The members are taken by
// value and moved on, so a temporary list is not copied again.
JsonValue Object(JsonValue::Object members)
{
    return JsonValue::MakeObject(std::move(members));
}

JsonValue Array(JsonValue::Array items)
{
    return JsonValue::MakeArray(std::move(items));
}

// A row with {} as its expected value holds a default JsonValue, which is what null, undefined and
// empty text read as.
struct ValueCase {
    const char* text;
    JsonValue expected;
};

// The index counts bytes from 0, while line and column count from 1. A two-byte character
// therefore moves the index by two but the column by one.
struct ErrorCase {
    const char* text;
    const char* message;
    std::int64_t index;
    int line;
    int column;
};

// Gives arrays nested in arrays with an empty innermost one: Nested(3) is "[[[]]]". The opening
// bracket of level n stands at index n - 1.
std::string Nested(int levels)
{
    return std::string(static_cast<std::size_t>(levels), '[') + std::string(static_cast<std::size_t>(levels), ']');
}

} // namespace

TEST(JsonReader, ReadsLenientTextIntoValues)
{
    const std::vector<ValueCase> cases = {
        {"", {}},
        {"  /* only a comment */  ", {}},
        {"// line comment\n", {}},
        {"null", {}},
        {"undefined", {}},
        {"{a: 1, 'b': \"x\"}", Object({{"a", 1}, {"b", "x"}})},
        {"{ key : 1 }", Object({{"key", 1}})},
        {"+5", 5},
        {"-Infinity", -std::numeric_limits<double>::infinity()},
        {"Infinity", std::numeric_limits<double>::infinity()},
        {"123456789012345678", std::int64_t{123456789012345678}},
        {"1234567890123456789", 1234567890123456789.0},
        {"2147483648", std::int64_t{2147483648}},
        {"2147483647", std::int32_t{2147483647}},
        {"-2147483648", std::int32_t{-2147483647 - 1}},
        {"1.5", 1.5},
        {"1e3", 1000.0},
        {"0.1", 0.1},
        {"-0.25E-2", -0.0025},
        {"1e400", std::numeric_limits<double>::infinity()},
        {"[1,]", Array({1})},
        {"[,1]", Array({JsonValue(), 1})},
        {"[1, [2, {}], []]", Array({1, Array({2, Object({})}), Array({})})},
        {"{a:}", Object({{"a", JsonValue()}})},
        {"{\"a\":1,\"b\":2,\"a\":3}", Object({{"a", 3}, {"b", 2}})},
        {"[1] trailing text is ignored", Array({1})},
        {"tru", true},
        {"false", false},
        {"\"\\u00e9\"", "\xC3\xA9"},
        {"\"\\uD83D\\uDE00\"", "\xF0\x9F\x98\x80"},
        {"\"\\uD83D\"", "\xEF\xBF\xBD"},
        {"\"\\uZZ12\"", "uZZ12"},
        {"'say \"hi\"'", "say \"hi\""},
        {"\"it's \\'quoted\\'\"", "it's 'quoted'"},
        {"\"a\\0b\"", "ab"},
        {"\"\\/\\\\\\q\"", "/\\q"},
        {"\"\\b\\f\\n\\r\\t\"", "\b\f\n\r\t"},
        {"\xC2\xA0 7", 7},
        {"/* first */ [1, // one\n 2]", Array({1, 2})},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(JsonReader::Deserialize(c.text), c.expected);
    }
}

// Stands apart from the table above because NaN never equals itself, so EXPECT_EQ would fail on a
// correct result.
TEST(JsonReader, ReadsNaNAsADouble)
{
    const JsonValue value = JsonReader::Deserialize("NaN");
    ASSERT_EQ(value.kind(), JsonValue::Kind::Double);
    EXPECT_TRUE(std::isnan(value.AsDouble()));
}

TEST(JsonReader, TypesUntypedArraysByTheirItems)
{
    struct Case {
        const char* text;
        std::optional<JsonValue::Kind> kind;
    };
    // std::nullopt means the items share no kind. An int32 and an int64 count as different kinds,
    // so [1, 2147483648] has none. Null goes along with strings but not with numbers, and an empty
    // array has no kind at all.
    const std::vector<Case> cases = {
        {"[1, 2, 3]", JsonValue::Kind::Int},
        {"[1, \"a\"]", std::nullopt},
        {"[1, 2147483648]", std::nullopt},
        {"[\"a\", null]", JsonValue::Kind::String},
        {"[1, null]", std::nullopt},
        {"[{}, {a: 1}]", JsonValue::Kind::Object},
        {"[]", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(JsonReader::Deserialize(c.text).ItemKind(), c.kind);
    }
}

TEST(JsonReader, ReportsErrorsWithPositionLineAndColumn)
{
    // The index depends on the error. An unclosed string or comment is reported at its opening
    // character, a bad number at its first digit, and an unclosed array or object at the place
    // where a comma or the closing bracket was expected, which for "[1," is the end of the text,
    // 3. One comment before a value is skipped; a second one is an illegal sequence.
    const std::vector<ErrorCase> cases = {
        {"[1 2]", "Unterminated JSON array.", 3, 1, 4},
        {"[1,", "Unterminated JSON array.", 3, 1, 4},
        {"[", "Unterminated JSON array.", 1, 1, 2},
        {"{\"a\" 1}", "Expected JSON object property name delimiter.", 5, 1, 6},
        {"{,}", "Expected JSON object property name.", 1, 1, 2},
        {"{true: 1}", "Expected JSON object property name.", 1, 1, 2},
        {"{\"a\":1", "Unterminated JSON object.", 6, 1, 7},
        {"{\"a\":1 \"b\":2}", "Unterminated JSON object.", 7, 1, 8},
        {"\"abc", "Unterminated JSON string.", 0, 1, 1},
        {"'abc\\", "Unterminated JSON string.", 0, 1, 1},
        {"/* open", "Unterminated comment block.", 0, 1, 1},
        {"/x", "Illegal JSON sequence.", 0, 1, 1},
        {"/* a */ /* b */ 1", "Illegal JSON sequence.", 8, 1, 9},
        {"abc", "Illegal JSON sequence.", 0, 1, 1},
        {"1.", "Illegal JSON number.", 0, 1, 1},
        {"[7, 1e+]", "Illegal JSON number.", 4, 1, 5},
        // Lines after the first count the line feed itself in the column.
        {"[\n  1,\n  @]", "Illegal JSON sequence.", 9, 3, 4},
        {"{\n\"\xC3\xA9\": x}", "Illegal JSON sequence.", 8, 2, 7},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            JsonReader::Deserialize(c.text);
            ADD_FAILURE() << "no error";
        } catch (const JsonDeserializationException& error) {
            EXPECT_STREQ(error.what(), c.message);
            EXPECT_EQ(error.index(), c.index);
            int line = 0;
            int column = 0;
            // The exception carries an index but not the text, so the caller must pass the same
            // text that was read.
            error.GetLineAndColumn(c.text, line, column);
            EXPECT_EQ(line, c.line);
            EXPECT_EQ(column, c.column);
        }
    }
}

TEST(JsonReader, LineAndColumnClampThePositionToTheText)
{
    const JsonDeserializationException error("x", 100);
    int line = 0;
    int column = 0;
    error.GetLineAndColumn("ab\ncd", line, column);
    EXPECT_EQ(line, 2);
    EXPECT_EQ(column, 4);
}

TEST(JsonReader, BoundsNestingAtTwentyFiveLevels)
{
    // 25 is the last depth allowed; one level more is refused below.
    EXPECT_NO_THROW(JsonReader::Deserialize(Nested(25)));
    EXPECT_NO_THROW(JsonReader::Deserialize<std::vector<std::vector<int>>>("[[1]]"));
    try {
        JsonReader::Deserialize(Nested(26));
        ADD_FAILURE() << "26 levels were read";
    } catch (const JsonDeserializationException& error) {
        EXPECT_STREQ(error.what(), "The maximum depth of 25 was exceeded.");
        // The 26th opening bracket is the one that exceeds the bound, and counted from 0 it stands
        // at index 25.
        EXPECT_EQ(error.index(), 25);
    }
    // Objects count as levels too, and hostile depth is refused long before the stack runs out.
    std::string objects;
    for (int i = 0; i < 26; ++i) {
        objects += "{a:";
    }
    EXPECT_THROW(JsonReader::Deserialize(objects), JsonDeserializationException);
    EXPECT_THROW(JsonReader::Deserialize(std::string(1'000'000, '[')), JsonDeserializationException);
}

// `levels` objects, each but the first the value of a member of the one before.
std::string NestedMembers(int levels, const std::string& open = "{\"a\":", const std::string& close = "}")
{
    // With the default pieces, two levels give {"a":{"a":1}}. The opening and closing pieces must
    // mirror each other, as in "[{" and "}]", or the text is malformed.
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += open;
    text += "1";
    for (int i = 0; i < levels; ++i)
        text += close;
    return text;
}

// Ties the reader's bound to the writer's: a text that is accepted must also be writable, so that
// loaded data can be saved again.
TEST(JsonReader, WhatItReadsTheWriterWritesBack)
{
    struct Case {
        std::string text;
        bool read;
    };
    // A container that is a member's value costs two levels, while one that is an array's item
    // costs one. Hence 14 nested objects need 1 + 13 * 2 = 27 levels, and nine pairs of "[{" need
    // 2 + 8 * 3 = 26, but 25 plain arrays need just 25.
    const Case cases[] = {
        {NestedMembers(13), true},    // 1 + 12 member containers of two levels each = 25
        {NestedMembers(14), false},   // 27
        {NestedMembers(13, "{\"a\":[", "]}"), false},
        {NestedMembers(8, "[{\"a\":", "}]"), true},  // 2 + 7 pairs of an array of two and an object = 23
        {NestedMembers(9, "[{\"a\":", "}]"), false},
        {Nested(25), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (!c.read) {
            EXPECT_THROW(JsonReader::Deserialize(c.text), JsonDeserializationException);
            // A refused text leaves no value to hand to the writer.
            continue;
        }
        const JsonValue value = JsonReader::Deserialize(c.text);
        // The depth rule has to hold in both layouts, so each value is written indented and
        // compact.
        for (bool pretty : {true, false}) {
            JsonWriterSettings settings;
            settings.prettyPrint = pretty;
            EXPECT_NO_THROW(JsonWriter::Serialize(value, settings));
        }
    }
}

TEST(JsonReader, ReadsFromAStartPositionAndStopsAfterOneValue)
{
    const std::string text = "junk {\"a\": 1} more";
    JsonReader reader(text);
    EXPECT_EQ(reader.Deserialize(5), Object({{"a", 1}}));
    // The object starts at 5 and its closing brace is at 12, so the reader stops at 13, just
    // behind it, and leaves " more" unread.
    EXPECT_EQ(reader.index(), 13u);
    EXPECT_EQ(JsonReader::Deserialize<int>("x 42", 2), 42);
}

TEST(JsonReader, RefusesUnquotedKeysWhenTheSettingIsOff)
{
    puzzle::JsonReaderSettings strict;
    // The same text reads without error under the default settings, so the exception is due to
    // this switch.
    strict.allowUnquotedObjectKeys = false;
    JsonReader reader("{a: 1}", strict);
    EXPECT_THROW(reader.Deserialize(), JsonDeserializationException);
}

TEST(JsonReader, ConvertsValuesToTheRequestedType)
{
    EXPECT_EQ(JsonReader::Deserialize<int>("\"12\""), 12);
    EXPECT_EQ(JsonReader::Deserialize<int>("\" -7 \""), -7);
    // Halves round to the even neighbour: 2.5 gives 2, while 3.5 gives 4.
    EXPECT_EQ(JsonReader::Deserialize<int>("2.5"), 2);
    EXPECT_EQ(JsonReader::Deserialize<int>("3.5"), 4);
    EXPECT_EQ(JsonReader::Deserialize<int>("true"), 1);
    // This is 2^53 + 1, which a double cannot hold, so the quoted digits must be converted as an
    // integer without a detour through double.
    EXPECT_EQ(JsonReader::Deserialize<std::int64_t>("\"9007199254740993\""), 9007199254740993);
    EXPECT_EQ(JsonReader::Deserialize<std::uint8_t>("255"), 255);
    EXPECT_EQ(JsonReader::Deserialize<std::string>("12"), "12");
    // The text passes through a number first, so the spelling "1.50" is lost and the shortest form
    // comes back.
    EXPECT_EQ(JsonReader::Deserialize<std::string>("1.50"), "1.5");
    // A boolean turns into text with a capital letter, unlike the JSON literal true.
    EXPECT_EQ(JsonReader::Deserialize<std::string>("true"), "True");
    EXPECT_EQ(JsonReader::Deserialize<bool>("\" TRUE \""), true);
    EXPECT_EQ(JsonReader::Deserialize<bool>("0"), false);
    EXPECT_EQ(JsonReader::Deserialize<double>("\"1e3\""), 1000.0);
    EXPECT_EQ(JsonReader::Deserialize<double>("7"), 7.0);
    EXPECT_EQ(JsonReader::Deserialize<float>("0.1"), 0.1f);
    // A null item becomes the element type's zero, whereas a null in place of the whole value
    // gives std::nullopt, as the next check shows.
    EXPECT_EQ(JsonReader::Deserialize<std::vector<int>>("[1, null, 3]"), (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(JsonReader::Deserialize<int>("null"), std::nullopt);
    EXPECT_EQ(JsonReader::Deserialize<int>(""), std::nullopt);
}

TEST(JsonReader, RaisesConversionFailuresAsReadingErrorsAtTheValue)
{
    struct Case {
        const char* text;
        const char* message;
        std::int64_t index;
    };
    const auto readInt = [](const char* text) { JsonReader::Deserialize<int>(text); };
    const auto readByte = [](const char* text) { JsonReader::Deserialize<std::uint8_t>(text); };
    const auto readInts = [](const char* text) { JsonReader::Deserialize<std::vector<int>>(text); };
    // Generic in its first parameter because every reading lambda has a type of its own. Each one
    // fixes the target type, while the case carries only text and expectations.
    const auto expectError = [](auto read, const Case& c) {
        SCOPED_TRACE(c.text);
        try {
            read(c.text);
            ADD_FAILURE() << "no error";
        } catch (const JsonDeserializationException& error) {
            EXPECT_STREQ(error.what(), c.message);
            EXPECT_EQ(error.index(), c.index);
        }
    };
    expectError(readInt, {"2147483648", "Error converting int64 to int32", 0});
    expectError(readInt, {"\"abc\"", "Error converting string to int32", 0});
    expectError(readInt, {"NaN", "Error converting double to int32", 0});
    expectError(readInt, {"[1]", "Error converting array to int32", 0});
    // The message names the type the number was read as, int32, and not the text it came from.
    expectError(readByte, {"-1", "Error converting int32 to uint8", 0});
    // The space before the value is skipped, so the index is that of the 5.
    expectError(readInts, {" 5", "Error converting int32 to array", 1});
    // The error points at the item that failed and not at the array around it: 'x' starts at index
    // 4.
    expectError(readInts, {"[1, 'x']", "Error converting string to int32", 4});
}
