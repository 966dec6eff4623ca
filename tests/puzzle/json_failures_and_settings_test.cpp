// The JSON package's failure messages, each raised by the case that raises it, and the reader
// and writer settings with their defaults and what each changes.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "puzzle/JsonContextHolder.h"
#include "puzzle/JsonDeserializationException.h"
#include "puzzle/JsonFields.h"
#include "puzzle/JsonReader.h"
#include "puzzle/JsonWriter.h"

using puzzle::JsonFields;
using puzzle::JsonReader;
using puzzle::JsonWriter;

namespace failures {

// The plain record for the null and conversion cases.
struct Item {
    int id = 0;
    std::string label;
    static const JsonFields<Item>& Fields()
    {
        // A function-local static is built on the first call and lives on, so the returned
        // reference stays valid.
        static const JsonFields<Item> fields("failures.Item", {{"id", &Item::id}, {"label", &Item::label}});
        return fields;
    }
};

// The constructor throws, so the reader fails while making the object, before it can set a field.
// The error names the type as the field table does.
struct Fragile {
    int id = 0;
    Fragile() { throw std::runtime_error("no memory for it"); }
    static const JsonFields<Fragile>& Fields()
    {
        static const JsonFields<Fragile> fields("failures.Fragile", {{"id", &Fragile::id}});
        return fields;
    }
};

// Takes items one by one and refuses negative ones.
struct Bag {
    // There is no field table here, so the name in the error message comes from this constant.
    static constexpr const char* kFullTypeName = "failures.Bag";
    using value_type = int;
    std::vector<int> items;
    // Not an aggregate: it is filled through Add, never made from the items.
    Bag() = default;
    void Add(int item)
    {
        // Checked before the push, so a refused item leaves the bag as it was. For [1, -1] the 1
        // is stored, then the -1 throws, and the reader is expected to turn that into its own
        // exception.
        if (item < 0) {
            throw std::out_of_range("negative");
        }
        items.push_back(item);
    }
    // The iterators let the writer walk the items and write the bag as a plain array.
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
};

// Takes all items at once, at most two.
struct Pair {
    static constexpr const char* kFullTypeName = "failures.Pair";
    using value_type = int;
    std::vector<int> items;
    Pair() = default;
    void AddRange(std::vector<int> more)
    {
        // The sum is checked before anything is inserted, so a call takes all the items or none.
        // With [1, 2, 3] it is 0 + 3 > 2 and throws, while [5] fits.
        if (items.size() + more.size() > 2) {
            throw std::length_error("more than two");
        }
        items.insert(items.end(), more.begin(), more.end());
    }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
};

// The link mark replaces the array by a string in the JSON, so a number in its place is refused
// when reading. On writing, the part between the dollar signs has to be filled from a custom field
// called nope, which nobody supplies.
struct Linked {
    std::vector<int> levels;
    static const JsonFields<Linked>& Fields()
    {
        static const JsonFields<Linked> fields("failures.Linked", {
            {"levels", &Linked::levels, puzzle::JsonFileLink{"levels_$nope$"}},
        });
        return fields;
    }
};

// The table lists x but no field called "key", which the writer demands of types derived from
// JsonContextHolder.
struct HolderWithoutKey : puzzle::JsonContextHolder {
    int x = 1;
    static const JsonFields<HolderWithoutKey>& Fields()
    {
        static const JsonFields<HolderWithoutKey> fields("failures.HolderWithoutKey", {{"x", &HolderWithoutKey::x}});
        return fields;
    }
};

// A member written only while its flag says so, by mark or by the XML naming convention.
struct Optional {
    int score = 5;
    // Missing from the field table, so this flag steers the output without appearing in it.
    bool hasScore = false;
    int bonus = 7;
    // Listed in the table as an ordinary member, so it is written itself. It holds back bonus only
    // when the XML convention is switched on in the writer settings.
    bool bonusSpecified = false;
    static const JsonFields<Optional>& Fields()
    {
        static const JsonFields<Optional> fields("failures.Optional", {
            {"score", &Optional::score, puzzle::JsonSpecifiedProperty<Optional>{&Optional::hasScore}},
            {"bonus", &Optional::bonus},
            {"bonusSpecified", &Optional::bonusSpecified},
        });
        return fields;
    }
};

struct Stamp {
    // 86400 s is exactly one day after the Unix epoch, so it reads as 1970-01-02T00:00:00Z, or as
    // day number 1.
    std::chrono::sys_seconds at{std::chrono::seconds{86400}};
    static const JsonFields<Stamp>& Fields()
    {
        static const JsonFields<Stamp> fields("failures.Stamp", {{"at", &Stamp::at}});
        return fields;
    }
};

} // namespace failures

namespace {

using namespace failures;

// Stands for the exception type a case expects: the reader's, the writer's or
// std::invalid_argument.
enum class Kind { Reading, Writing, Argument };

struct Case {
    const char* message;
    Kind kind;
    // Kept as a callable so that the failure happens inside the try block and not while the table
    // is being built.
    std::function<void()> raise;
};

puzzle::JsonReaderSettings NoNullValues()
{
    puzzle::JsonReaderSettings settings;
    // Null is accepted for plain values by default, so the null case can fail only with this
    // turned off.
    settings.Coercion.allowNullValueTypes = false;
    return settings;
}

puzzle::JsonValue Nested(int arrays)
{
    puzzle::JsonValue value = puzzle::JsonValue::MakeArray();
    // Starts at 1 because the innermost array already exists: Nested(1) is [] and Nested(2) is
    // [[]]. Nested(26) is therefore one level beyond the default depth of 25.
    for (int i = 1; i < arrays; ++i) {
        puzzle::JsonValue outer = puzzle::JsonValue::MakeArray();
        outer.Push(std::move(value));
        value = std::move(outer);
    }
    return value;
}

TEST(JsonFailures, EachMessageIsRaisedByTheCaseThatRaisesIt)
{
    // Some messages have more than one cause, so they appear more than once. A missing comma, as
    // in [1 2], is reported as an unterminated array, just like a missing bracket. Unquoted names
    // are allowed, yet {1: 2} fails because a number is no name.
    const Case cases[] = {
        {"Illegal JSON sequence.", Kind::Reading, [] { JsonReader::Deserialize("[1, @]"); }},
        {"Illegal JSON sequence.", Kind::Reading, [] { JsonReader::Deserialize("/ 1"); }},
        {"Unterminated comment block.", Kind::Reading, [] { JsonReader::Deserialize("/* open [1]"); }},
        {"Illegal JSON number.", Kind::Reading, [] { JsonReader::Deserialize("[1.]"); }},
        {"Illegal JSON number.", Kind::Reading, [] { JsonReader::Deserialize("2e+"); }},
        {"Expected JSON string.", Kind::Reading, [] { JsonReader::Deserialize<Linked>(R"({"levels": 5})"); }},
        {"Unterminated JSON string.", Kind::Reading, [] { JsonReader::Deserialize("'open"); }},
        {"Expected JSON array.", Kind::Reading, [] { JsonReader("{}").BeginArray(); }},
        {"Unterminated JSON array.", Kind::Reading, [] { JsonReader::Deserialize("[1, 2"); }},
        {"Unterminated JSON array.", Kind::Reading, [] { JsonReader::Deserialize("[1 2]"); }},
        {"Expected JSON object.", Kind::Reading, [] { JsonReader("[]").BeginObject(); }},
        {"Unterminated JSON object.", Kind::Reading, [] { JsonReader::Deserialize(R"({"a": 1)"); }},
        {"Expected JSON object property name.", Kind::Reading, [] { JsonReader::Deserialize("{1: 2}"); }},
        {"Expected JSON object property name delimiter.", Kind::Reading, [] { JsonReader::Deserialize(R"({"a" 1})"); }},
        {"int32 does not accept null as a value", Kind::Reading,
         [] { JsonReader(R"({"id": null})", NoNullValues()).Deserialize<Item>(); }},
        {"Error instantiating failures.Fragile", Kind::Reading, [] { JsonReader::Deserialize<Fragile>(R"({"id": 1})"); }},
        {"Error calling Add on failures.Bag", Kind::Reading, [] { JsonReader::Deserialize<Bag>("[1, -1]"); }},
        {"Error calling AddRange on failures.Pair", Kind::Reading, [] { JsonReader::Deserialize<Pair>("[1, 2, 3]"); }},
        {"Error converting string to int32", Kind::Reading, [] { JsonReader::Deserialize<Item>(R"({"id": "x"})"); }},
        {"The maxiumum depth of 25 was exceeded. Check for cycles in object graph.", Kind::Writing,
         [] { JsonWriter::Serialize(Nested(26)); }},
        {"JsonContextHolder class should have a \"key\" Field! on Type(failures.HolderWithoutKey)", Kind::Writing,
         [] { JsonWriter::Serialize(HolderWithoutKey{}); }},
        {"Custom Field nope is not found", Kind::Argument, [] { JsonWriter::Serialize(Linked{{1}}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            c.raise();
            // Reached only if the call returns normally; without it a case that raises nothing
            // would pass unnoticed.
            ADD_FAILURE() << "nothing raised";
        } catch (const puzzle::JsonDeserializationException& error) {
            // The handler that runs shows which type was thrown, and the comparison with kind
            // catches a right message carried by the wrong type. An exception that fits none of
            // the three handlers leaves the loop, so later cases don't run.
            EXPECT_EQ(c.kind, Kind::Reading);
            EXPECT_STREQ(error.what(), c.message);
            // Reading errors also carry a position in the text, which must not be negative.
            EXPECT_GE(error.index(), 0);
        } catch (const puzzle::JsonSerializationException& error) {
            EXPECT_EQ(c.kind, Kind::Writing);
            EXPECT_STREQ(error.what(), c.message);
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(c.kind, Kind::Argument);
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(JsonFailures, CollectionsThatFillThemselvesReadAndWriteTheirItems)
{
    // Bag receives its items one by one through Add and Pair gets them together through AddRange,
    // so both ways of filling are covered.
    EXPECT_EQ(JsonReader::Deserialize<Bag>("[3, 4]")->items, (std::vector<int>{3, 4}));
    EXPECT_EQ(JsonReader::Deserialize<Pair>("[5]")->items, (std::vector<int>{5}));
    puzzle::JsonWriterSettings compact;
    // Pretty printing is on by default and would add white space to the expected text.
    compact.prettyPrint = false;
    Bag bag;
    bag.Add(1);
    bag.Add(2);
    EXPECT_EQ(JsonWriter::Serialize(bag, compact), "[1,2]");
}

TEST(JsonSettings, DefaultsAreLenientReadingAndPlainPrettyWriting)
{
    const puzzle::JsonReaderSettings reader;
    EXPECT_TRUE(reader.Coercion.allowNullValueTypes);
    EXPECT_TRUE(reader.allowUnquotedObjectKeys);
    EXPECT_FALSE(reader.typeHintName);
    const puzzle::JsonWriterSettings writer;
    // The depth case above relies on this default, both in its 26 nested arrays and in its
    // message, so they have to change together.
    EXPECT_EQ(writer.maxDepth, 25);
    EXPECT_TRUE(writer.prettyPrint);
    EXPECT_EQ(writer.tab, "\t");
    EXPECT_FALSE(writer.typeHintName);
    EXPECT_FALSE(writer.useXmlSerializationAttributes);
    EXPECT_FALSE(writer.dateTimeSerializer);
    // A null leaves a plain value as it was while null values are allowed.
    EXPECT_EQ(JsonReader::Deserialize<Item>(R"({"id": null, "label": "x"})")->id, 0);
}

// The cases differ in one setting or one flag at a time. The score is missing from every text but
// the second, since hasScore is on there alone. With the XML convention, bonus follows
// bonusSpecified, and the flag is written either way.
TEST(JsonSettings, WriterSettingsChangeWhatRecordsShow)
{
    struct Case {
        const char* what;
        std::function<void(puzzle::JsonWriterSettings&)> set;
        Optional value;
        const char* text;
    };
    Optional scored;
    scored.hasScore = true;
    Optional specified;
    specified.bonusSpecified = true;
    const Case cases[] = {
        {"a member whose flag is off is left out", [](auto&) {}, Optional{}, R"({"bonus":7,"bonusSpecified":false})"},
        {"a member whose flag is on is written", [](auto&) {}, scored,
         R"({"score":5,"bonus":7,"bonusSpecified":false})"},
        {"the XML convention leaves out what is not specified", [](auto& s) { s.useXmlSerializationAttributes = true; },
         Optional{}, R"({"bonusSpecified":false})"},
        {"the XML convention writes what is specified", [](auto& s) { s.useXmlSerializationAttributes = true; },
         specified, R"({"bonus":7,"bonusSpecified":true})"},
        {"a type hint opens the record", [](auto& s) { s.typeHintName = "$type"; }, Optional{},
         R"({"$type":"failures.Optional, blockpuzzle","bonus":7,"bonusSpecified":false})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New settings for each case, so a change made by one can't reach the next. The case's own
        // change comes last and could override the compact form.
        puzzle::JsonWriterSettings settings;
        settings.prettyPrint = false;
        c.set(settings);
        EXPECT_EQ(JsonWriter::Serialize(c.value, settings), c.text);
    }

    puzzle::JsonWriterSettings dates;
    dates.prettyPrint = false;
    EXPECT_EQ(JsonWriter::Serialize(Stamp{}, dates), R"({"at":"1970-01-02T00:00:00Z"})");
    // Once set, the callback writes the whole value in place of the quoted date text. Here it
    // rounds down to whole days, so 86400 s becomes the bare number 1.
    dates.dateTimeSerializer = [](JsonWriter& writer, puzzle::JsonWriterSettings::DateTime at) {
        writer.WriteInteger(std::chrono::floor<std::chrono::days>(at).time_since_epoch().count());
    };
    EXPECT_EQ(JsonWriter::Serialize(Stamp{}, dates), R"({"at":1})");
}

} // namespace
