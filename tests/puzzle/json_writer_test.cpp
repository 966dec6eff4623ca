// The JSON writer: exact text for values, pretty printed with tabs and compact, number and text
// forms, and the nesting bound.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "puzzle/JsonSerializationException.h"
#include "puzzle/JsonWriter.h"

using puzzle::JsonValue;
using puzzle::JsonWriter;
using puzzle::JsonWriterSettings;

namespace {

// Takes the members by value and moves them on, so a braced list at the call site becomes the
// value's own members.
JsonValue Object(JsonValue::Object members)
{
    return JsonValue::MakeObject(std::move(members));
}

JsonValue Array(JsonValue::Array items)
{
    return JsonValue::MakeArray(std::move(items));
}

// Serialize called without settings pretty prints, so the one-line form needs this switch turned
// off.
std::string Compact(const JsonValue& value)
{
    JsonWriterSettings settings;
    settings.prettyPrint = false;
    return JsonWriter::Serialize(value, settings);
}

// The innermost empty array counts as a level: Nested(1) is [] and Nested(3) is [[[]]].
JsonValue Nested(int levels)
{
    JsonValue value = Array({});
    for (int i = 1; i < levels; ++i) {
        value = Array({value});
    }
    return value;
}

// The two texts of a case differ in white space alone: line breaks, tabs and the space after a
// colon.
struct LayoutCase {
    JsonValue value;
    const char* pretty;
    const char* compact;
};

} // namespace

TEST(JsonWriter, WritesValuesPrettyAndCompact)
{
    // A container as a member value starts on its own line, one level deeper than its key, even
    // when empty. In {"a":[1]} the key has one tab, the bracket two and the element three. A
    // container inside an array gets no such extra level.
    const std::vector<LayoutCase> cases = {
        {JsonValue(), "null", "null"},
        {true, "true", "true"},
        {Array({}), "[]", "[]"},
        {Object({}), "{}", "{}"},
        {Array({1, 2}), "[\n\t1,\n\t2\n]", "[1,2]"},
        {Object({{"a", 1}}), "{\n\t\"a\": 1\n}", "{\"a\":1}"},
        {Object({{"a", JsonValue()}}), "{\n\t\"a\": null\n}", "{\"a\":null}"},
        {Object({{"a", Array({1})}, {"b", "x"}}),
         "{\n\t\"a\": \n\t\t[\n\t\t\t1\n\t\t],\n\t\"b\": \"x\"\n}", "{\"a\":[1],\"b\":\"x\"}"},
        {Array({Object({{"id", 3}}), Array({})}), "[\n\t{\n\t\t\"id\": 3\n\t},\n\t[]\n]", "[{\"id\":3},[]]"},
        {Object({{"o", Object({})}}), "{\n\t\"o\": \n\t\t{}\n}", "{\"o\":{}}"},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.compact);
        EXPECT_EQ(JsonWriter::Serialize(c.value), c.pretty);
        EXPECT_EQ(Compact(c.value), c.compact);
    }
}

TEST(JsonWriter, WritesNumbersInTheirShortestRoundTripForm)
{
    struct Case {
        JsonValue value;
        const char* text;
    };
    // Exponent form depends on the digits needed as well as on size: 1e15 becomes 1E+15, while the
    // larger 12345678901234568 needs seventeen digits and stays plain. An integer is quoted when a
    // double cannot hold it exactly: 2^53 is bare and 2^53 + 1 is quoted, whereas the smallest
    // int64 is exactly -2^63 and stays bare. NaN and infinity have no JSON spelling and give null.
    const std::vector<Case> cases = {
        {0.1, "0.1"},
        {1.5, "1.5"},
        {-0.0, "-0"},
        {100.0, "100"},
        {123.456, "123.456"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1e14, "100000000000000"},
        {1e15, "1E+15"},
        {1.2345678901234568e20, "1.2345678901234568E+20"},
        {12345678901234568.0, "12345678901234568"},
        {5e-324, "5E-324"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
        {-2147483647 - 1, "-2147483648"},
        {std::int64_t{9007199254740992}, "9007199254740992"},
        {std::int64_t{9007199254740993}, "\"9007199254740993\""},
        {std::numeric_limits<std::int64_t>::max(), "\"9223372036854775807\""},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(JsonWriter::Serialize(c.value), c.text);
    }
}

TEST(JsonWriter, WritesFloatsAndUnsignedIntegers)
{
    // Widened to double first, 0.1f would print as 0.10000000149011612, so a float has to be
    // formatted at its own precision.
    EXPECT_EQ(JsonWriter::Serialize(0.1f), "0.1");
    // A float changes to exponent form sooner than a double, for which 1e14 is still plain.
    EXPECT_EQ(JsonWriter::Serialize(1e7f), "1E+07");
    EXPECT_EQ(JsonWriter::Serialize(1234567.0f), "1234567");
    EXPECT_EQ(JsonWriter::Serialize(std::numeric_limits<float>::quiet_NaN()), "null");
    EXPECT_EQ(JsonWriter::Serialize(std::uint8_t{200}), "200");
    EXPECT_EQ(JsonWriter::Serialize(std::numeric_limits<std::uint64_t>::max()), "\"18446744073709551615\"");
}

TEST(JsonWriter, EscapesTexts)
{
    struct Case {
        const char* text;
        const char* json;
    };
    const std::vector<Case> cases = {
        {"plain text", "\"plain text\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"<b>", "\"\\u003Cb>\""},
        {"\b\t\n\f\r", "\"\\b\\t\\n\\f\\r\""},
        {"\x01\x1f\x7f", "\"\\u0001\\u001F\\u007F\""},
        {"/'", "\"/'\""},
        {"\xC3\xA9", "\"\\u00E9\""},
        {"\xE2\x82\xAC", "\"\\u20AC\""},
        {"\xF0\x9F\x98\x80", "\"\\uD83D\\uDE00\""},
        {"bad \xFF byte", "\"bad \\uFFFD byte\""},
        {"cut \xE2\x82", "\"cut \\uFFFD\\uFFFD\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(JsonWriter::Serialize(JsonValue(c.text)), c.json);
    }
}

TEST(JsonWriter, HonoursCustomLineBreakAndTab)
{
    JsonWriterSettings settings;
    settings.newLine = "\r\n";
    // Repeated once per level, so the element at level three is indented by six spaces.
    settings.tab = "  ";
    EXPECT_EQ(JsonWriter::Serialize(Object({{"a", Array({1})}}), settings),
              "{\r\n  \"a\": \r\n    [\r\n      1\r\n    ]\r\n}");
}

TEST(JsonWriter, BoundsNestingAtTwentyFiveLevels)
{
    // The bound is inclusive: 25 levels are written and the 26th throws.
    EXPECT_EQ(Compact(Nested(25)), std::string(25, '[') + std::string(25, ']'));
    try {
        JsonWriter::Serialize(Nested(26));
        ADD_FAILURE() << "26 levels were written";
    } catch (const puzzle::JsonSerializationException& error) {
        // The whole message is compared, so a change to its wording or spelling in the writer has
        // to be made here too.
        EXPECT_STREQ(error.what(), "The maxiumum depth of 25 was exceeded. Check for cycles in object graph.");
    }
    JsonWriterSettings shallow;
    shallow.maxDepth = 2;
    EXPECT_EQ(JsonWriter::Serialize(Nested(2), shallow), "[\n\t[]\n]");
    // An array held by an object member costs one level more than one held by an array, as the
    // layout does: [[]] fits a bound of 2 and {"a":[]} does not.
    EXPECT_THROW(JsonWriter::Serialize(Object({{"a", Array({})}}), shallow), puzzle::JsonSerializationException);
}

TEST(JsonWriter, AppendsToTheCallersText)
{
    std::string out = "prefix:";
    // The writer works on the caller's string itself, so out must outlive it, and text already
    // there stays in front.
    JsonWriter writer(out);
    writer.Write(JsonValue(1));
    EXPECT_EQ(out, "prefix:1");
}
