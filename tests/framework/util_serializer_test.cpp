/*
 * Checks that lists, maps and stored values survive being turned into text and back, and what
 * happens to text that does not fit. Serialization is driven through nlohmann json, which finds
 * the to_json and from_json functions of Entry beside the type. The PlayerPrefsSerializer tests
 * work on a preference store held in memory, opened before each test and closed after it.
 */
#include "framework/PlayerPrefsSerializer.h"
#include "framework/Serialization.h"

#include "engine/storage/Preferences.h"
#include "framework/Base64.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using Vantrel::PlayerPrefsSerializer;
using Vantrel::Serialization;

namespace {

struct Entry {
    std::string name;
    int score = 0;
    bool operator==(const Entry&) const = default;
};

void to_json(nlohmann::json& json, const Entry& entry)
{
    json = {{"name", entry.name}, {"score", entry.score}};
}

void from_json(const nlohmann::json& json, Entry& entry)
{
    // at() throws for a missing key and for a value that is not an object, which is what the
    // encoded 42 in the damaged samples would run into here.
    json.at("name").get_to(entry.name);
    json.at("score").get_to(entry.score);
}

class PlayerPrefsSerializerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Preferences::OpenInMemory(); }
    void TearDown() override { engine::Preferences::Close(); }
};

} // namespace

TEST(SerializationTest, ListIsWrittenUnderTargetAndReadBack)
{
    const Serialization<Entry> written({{"a", 3}, {"b", 5}});
    const nlohmann::json json = written;
    // The default json object keeps its keys sorted, so the dumped text is stable and can be
    // compared whole.
    EXPECT_EQ(json.dump(), R"({"target":[{"name":"a","score":3},{"name":"b","score":5}]})");

    const auto read = nlohmann::json::parse(json.dump()).get<Serialization<Entry>>();
    EXPECT_EQ(read.ToList(), written.ToList());
}

TEST(SerializationTest, MapIsWrittenAsKeysAndValuesAndReadBack)
{
    // The pairs go in as b, a and come out in the map's key order; a key and its value share the
    // same index in the two arrays.
    const Serialization<std::string, int> written(std::map<std::string, int>{{"b", 2}, {"a", 1}});
    const nlohmann::json json = written;
    EXPECT_EQ(json.dump(), R"({"keys":["a","b"],"values":[1,2]})");
    EXPECT_EQ((json.get<Serialization<std::string, int>>().ToDictionary()), written.ToDictionary());
}

TEST(SerializationTest, MapReadsOnlyTheCompletePairs)
{
    struct Case {
        const char* json;
        std::map<std::string, int> expected;
    };
    // The shorter array decides: three keys and two values give two pairs, and surplus values are
    // dropped.
    const Case cases[] = {
        {R"({"keys":["a","b","c"],"values":[1,2]})", {{"a", 1}, {"b", 2}}},
        {R"({"keys":["a"],"values":[1,2,3]})", {{"a", 1}}},
        {R"({"keys":[],"values":[1]})", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ((nlohmann::json::parse(c.json).get<Serialization<std::string, int>>().ToDictionary()),
                  c.expected)
            << c.json;
    }
}

TEST(SerializationTest, MapWithARepeatedKeyIsRefused)
{
    const auto json = nlohmann::json::parse(R"({"keys":["a","a"],"values":[1,2]})");
    EXPECT_THROW((json.get<Serialization<std::string, int>>()), nlohmann::json::exception);
}

TEST_F(PlayerPrefsSerializerTest, RoundTripsThroughTheStoreWithoutSaving)
{
    const std::vector<Entry> entries{{"first", 1}, {"second", -7}};
    PlayerPrefsSerializer::Save("history", entries);
    EXPECT_TRUE(engine::Preferences::HasKey("history"));
    EXPECT_EQ(PlayerPrefsSerializer::Load<std::vector<Entry>>("history"), entries);
    EXPECT_EQ(PlayerPrefsSerializer::Decode<std::vector<Entry>>(PlayerPrefsSerializer::Encode(entries)), entries);
}

TEST_F(PlayerPrefsSerializerTest, MissingOrDamagedTextReadsAsNothing)
{
    EXPECT_EQ(PlayerPrefsSerializer::Load<Entry>("absent"), std::nullopt);

    std::string deep(200, '\x81'); // CBOR arrays nested 200 deep
    deep += '\x01';
    // The last sample consists of valid base64 characters and is four over the length limit.
    const std::string damaged[] = {
        "",
        "not base64!",
        Vantrel::Base64::Encode("\xff\xff"),
        Vantrel::Base64::Encode(deep),
        PlayerPrefsSerializer::Encode(42), // another shape
        std::string(PlayerPrefsSerializer::kMaxEncodedChars + 4, 'A'),
    };
    for (const std::string& text : damaged) {
        EXPECT_EQ(PlayerPrefsSerializer::Decode<Entry>(text), std::nullopt) << text.substr(0, 40);
    }
}
