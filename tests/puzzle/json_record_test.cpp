// Records declared with JsonFields: round trips, members left out and coming back with their
// constructor values, nested and nullable members, enumerations, dictionaries, time points,
// context-holder keys, key fields and linked documents.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "puzzle/JsonContextHolder.h"
#include "puzzle/JsonFields.h"
#include "puzzle/JsonFileNotFoundException.h"
#include "puzzle/JsonFileSystem.h"
#include "puzzle/JsonReader.h"
#include "puzzle/JsonWriter.h"

using puzzle::JsonFields;
using puzzle::JsonReader;
using puzzle::JsonWriter;

namespace records {

// The enumerators count from 0, so a stored number works as well as a name: 2 reads as End.
enum class Zone { Start, Middle, End };
constexpr puzzle::JsonEnumName<Zone> kZoneNames[] = {{Zone::Start, "Start"}, {Zone::Middle, "Middle"}, {Zone::End, "End"}};
// The unnamed parameter only selects the overload for this enumeration. The span points at an
// array with static storage, so it stays valid after the return.
constexpr std::span<const puzzle::JsonEnumName<Zone>> JsonEnumNames(Zone)
{
    return kZoneNames;
}

// Has no table of names, so it is written as its number. The gap between 1 and 9 keeps a value
// from being mistaken for a position in the list.
enum class Level : std::uint8_t { Low = 1, High = 9 };

// The smallest record: Fields pairs each JSON name with a member pointer. The list is a
// function-local static, built at the first call and shared by all later ones.
struct Item {
    int id = 0;
    int count = 0;

    bool operator==(const Item&) const = default;
    static const JsonFields<Item>& Fields()
    {
        static const JsonFields<Item> fields("records.Item", {{"id", &Item::id}, {"count", &Item::count}});
        return fields;
    }
};

// Holds one member of each supported kind. Many of the initial values differ from zero or empty,
// so a test can tell a member that was missing from the text from one that was read as zero.
struct Settings {
    // The list of this record is built without a type name, and conversion errors take
    // "records.Settings" from here. The other records pass their name to the JsonFields
    // constructor.
    static constexpr const char* kFullTypeName = "records.Settings";

    int count = 7;
    std::string name = "default";
    // Has three states: none is left out when writing, while an empty list is written and comes
    // back as an empty list.
    std::optional<std::vector<int>> list;
    std::vector<int> codes{1};
    double ratio = 0.5;
    float scale = 1.0f;
    bool enabled = true;
    std::int64_t big = 0;
    Zone zone = Zone::Start;
    Level level = Level::Low;
    // Starts as {5, 5} so a test can see that reading replaces the whole record and does not merge
    // into it.
    Item item{5, 5};
    std::shared_ptr<Item> extra;
    std::vector<Item> items;
    std::map<std::string, int> counts;
    std::vector<std::vector<std::uint8_t>> table;
    puzzle::JsonValue anything;
    std::chrono::sys_seconds when{};

    static const JsonFields<Settings>& Fields()
    {
        // The order of this list is the order in which members are written, so moving an entry
        // changes the output text.
        static const JsonFields<Settings> fields({
            {"count", &Settings::count},
            {"name", &Settings::name},
            {"list", &Settings::list},
            {"codes", &Settings::codes},
            {"ratio", &Settings::ratio},
            {"scale", &Settings::scale},
            {"enabled", &Settings::enabled},
            {"big", &Settings::big},
            {"zone", &Settings::zone},
            {"level", &Settings::level},
            {"item", &Settings::item},
            {"extra", &Settings::extra},
            {"items", &Settings::items},
            {"counts", &Settings::counts},
            {"table", &Settings::table},
            {"anything", &Settings::anything},
            {"when", &Settings::when},
        });
        return fields;
    }
};

// A chain of records, each in a member of the one before.
struct Node {
    // A smart pointer may refer to the type that is still being defined; null ends the chain.
    std::unique_ptr<Node> child;
    static const JsonFields<Node>& Fields()
    {
        static const JsonFields<Node> fields("records.Node", {{"child", &Node::child}});
        return fields;
    }
};

// The key member comes from the base class but still needs its own entry in the list, because the
// writer puts the holder's path into it.
struct Holder : puzzle::JsonContextHolder {
    int x = 1;
    static const JsonFields<Holder>& Fields()
    {
        static const JsonFields<Holder> fields("records.Holder", {{"key", &Holder::key}, {"x", &Holder::x}});
        return fields;
    }
};

// Derives from the context holder but leaves key out of its list, which the writer must refuse.
struct HolderWithoutKey : puzzle::JsonContextHolder {
    int x = 1;
    static const JsonFields<HolderWithoutKey>& Fields()
    {
        static const JsonFields<HolderWithoutKey> fields("records.HolderWithoutKey", {{"x", &HolderWithoutKey::x}});
        return fields;
    }
};

// The id is marked as the array key, so inside an array its value takes the place of the position
// in a path: "named.first.holder" and not "named.0.holder".
struct Named {
    std::string id;
    Holder holder;
    static const JsonFields<Named>& Fields()
    {
        static const JsonFields<Named> fields("records.Named", {
            {"id", &Named::id, puzzle::JsonArrayKeyField{}},
            {"holder", &Named::holder},
        });
        return fields;
    }
};

// Reaches holders in three ways, through a pointer, through an array, and through a member of an
// array's record, so that each form of path is covered.
struct Tree {
    std::shared_ptr<Holder> gameData;
    std::vector<Holder> list;
    std::vector<Named> named;
    static const JsonFields<Tree>& Fields()
    {
        static const JsonFields<Tree> fields("records.Tree", {
            {"gameData", &Tree::gameData},
            {"list", &Tree::list},
            {"named", &Tree::named},
        });
        return fields;
    }
};

// The levels member is kept in a document of its own. The names between dollar signs are replaced
// by those fields' values, so the initial record links to "pack_p1_v3".
struct Pack {
    std::string id = "p1";
    int version = 3;
    std::vector<int> levels;
    static const JsonFields<Pack>& Fields()
    {
        static const JsonFields<Pack> fields("records.Pack", {
            {"id", &Pack::id},
            {"version", &Pack::version},
            {"levels", &Pack::levels, puzzle::JsonFileLink{"pack_$id$_v$version$"}},
        });
        return fields;
    }
};

// The link refers to a field that is not in the list, so no document name can be built from it.
struct BadLink {
    std::vector<int> levels{1};
    static const JsonFields<BadLink>& Fields()
    {
        static const JsonFields<BadLink> fields("records.BadLink", {
            {"levels", &BadLink::levels, puzzle::JsonFileLink{"doc_$nope$"}},
        });
        return fields;
    }
};

} // namespace records

namespace {

using namespace records;

// Keeps documents in a public map so that tests can plant and inspect them without touching the
// disk. Context texts are not kept.
class MemoryFileSystem : public puzzle::IJsonFileSystem {
public:
    // The transparent comparison std::less<> lets find take a string_view without building a
    // string first.
    std::map<std::string, std::string, std::less<>> documents;

    std::string Read(std::string_view name) override
    {
        const auto found = documents.find(name);
        if (found == documents.end()) {
            // Throws the type that the real back end uses for a missing document, so callers meet
            // the same failure.
            throw puzzle::JsonFileNotFoundException("Could not find file '" + std::string(name) + "'");
        }
        return found->second;
    }
    puzzle::JsonWriteResult Write(std::string_view name, std::string_view text) override
    {
        // A second write under the same name replaces the first. The subscript needs a
        // std::string, hence the conversion.
        documents[std::string(name)] = text;
        return {true, std::string(name), {}};
    }
    std::string LoadContext(std::string_view) override { return {}; }
    void SaveContext(std::string_view, std::string_view) override {}
};

// The hook owns the object and the caller only borrows it. The returned reference is dead once
// another back end or nullptr is installed.
MemoryFileSystem& InstallMemoryFileSystem()
{
    auto fileSystem = std::make_unique<MemoryFileSystem>();
    // Taken before the move: moving the unique_ptr hands over ownership but leaves the object
    // where it is, so the reference stays good.
    MemoryFileSystem& installed = *fileSystem;
    puzzle::JsonFileSystem::SetFileSystem(std::move(fileSystem));
    return installed;
}

// Drops the indentation so that whole outputs can be compared as one short string.
std::string Compact(const auto& value)
{
    puzzle::JsonWriterSettings settings;
    settings.prettyPrint = false;
    return JsonWriter::Serialize(value, settings);
}

std::unique_ptr<Node> Chain(int records)
{
    auto root = std::make_unique<Node>();
    Node* last = root.get();
    // Starts at 1 because the root is already the first record: Chain(3) is the root with two more
    // below it.
    for (int i = 1; i < records; ++i) {
        last->child = std::make_unique<Node>();
        last = last->child.get();
    }
    return root;
}

} // namespace

TEST(JsonRecord, LeavesOutNoneAndEmptyTextsWhichComeBackWithTheirDefaults)
{
    Settings written;
    // An empty text is left out like a missing value, so it does not survive the round trip: the
    // reader builds a new record and name is "default" again.
    written.name.clear();
    written.list.reset();
    written.count = 3;
    const std::string text = Compact(written);
    // None of these names occurs in the nested Item, so searching the whole text is enough to show
    // that the member is absent.
    EXPECT_EQ(text.find("\"name\""), std::string::npos);
    EXPECT_EQ(text.find("\"list\""), std::string::npos);
    EXPECT_EQ(text.find("\"extra\""), std::string::npos);
    EXPECT_EQ(text.find("\"anything\""), std::string::npos);

    const std::optional<Settings> read = JsonReader::Deserialize<Settings>(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->count, 3);
    EXPECT_EQ(read->name, "default");
    EXPECT_FALSE(read->list);
    EXPECT_EQ(read->codes, std::vector<int>{1});
}

TEST(JsonRecord, WritesMembersInListOrderWithNestedValuesOneLevelDeeper)
{
    Settings value;
    value.items = {{1, 2}};
    value.counts = {{"a", 1}};
    // The inner rows hold bytes, which must come out as numbers and not as characters, and the
    // empty second row shows that an empty array stays on one line as [].
    value.table = {{1, 2}, {}};
    value.anything = puzzle::JsonValue::MakeArray({true});
    value.when = std::chrono::sys_days{std::chrono::year{2024} / 3 / 9} + std::chrono::hours{7} + std::chrono::seconds{5};
    // A container in a member opens on a new line two tabs in, one deeper than the member's name.
    // The members list and extra hold nothing and so are missing from the text, and the float 1.0
    // is written as 1.
    EXPECT_EQ(JsonWriter::Serialize(value),
              "{\n"
              "\t\"count\": 7,\n"
              "\t\"name\": \"default\",\n"
              "\t\"codes\": \n\t\t[\n\t\t\t1\n\t\t],\n"
              "\t\"ratio\": 0.5,\n"
              "\t\"scale\": 1,\n"
              "\t\"enabled\": true,\n"
              "\t\"big\": 0,\n"
              "\t\"zone\": \"Start\",\n"
              "\t\"level\": 1,\n"
              "\t\"item\": \n\t\t{\n\t\t\t\"id\": 5,\n\t\t\t\"count\": 5\n\t\t},\n"
              "\t\"items\": \n\t\t[\n\t\t\t{\n\t\t\t\t\"id\": 1,\n\t\t\t\t\"count\": 2\n\t\t\t}\n\t\t],\n"
              "\t\"counts\": \n\t\t{\n\t\t\t\"a\": 1\n\t\t},\n"
              "\t\"table\": \n\t\t[\n\t\t\t[\n\t\t\t\t1,\n\t\t\t\t2\n\t\t\t],\n\t\t\t[]\n\t\t],\n"
              "\t\"anything\": \n\t\t[\n\t\t\ttrue\n\t\t],\n"
              "\t\"when\": \"2024-03-09T07:00:05Z\"\n"
              "}");
}

TEST(JsonRecord, RoundTripsEveryKindOfMember)
{
    Settings value;
    value.count = -4;
    value.name = "caf\xC3\xA9 <1>";
    // Present but empty, which must not come back as none.
    value.list = std::vector<int>{};
    value.codes = {3, 2, 1};
    value.ratio = 0.1;
    // Neither 0.1 nor 0.3f is exact in binary, so the written text needs enough digits to restore
    // the very same value.
    value.scale = 0.3f;
    value.enabled = false;
    // 2^53 + 1 would change if it passed through a double on the way out or back.
    value.big = 9007199254740993;
    value.zone = Zone::End;
    value.level = Level::High;
    value.item = {9, 8};
    value.extra = std::make_shared<Item>(Item{4, 4});
    value.items = {{1, 1}, {2, 2}};
    value.counts = {{"x", 1}, {"y", 2}};
    value.table = {{0, 255}, {7}};
    value.anything = puzzle::JsonValue::MakeObject({{"k", "v"}});
    value.when = std::chrono::sys_days{std::chrono::year{1999} / 12 / 31} + std::chrono::hours{23};

    for (const bool pretty : {true, false}) {
        SCOPED_TRACE(pretty);
        puzzle::JsonWriterSettings settings;
        settings.prettyPrint = pretty;
        const std::optional<Settings> read = JsonReader::Deserialize<Settings>(JsonWriter::Serialize(value, settings));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->count, value.count);
        EXPECT_EQ(read->name, value.name);
        EXPECT_EQ(read->list, value.list);
        EXPECT_EQ(read->codes, value.codes);
        EXPECT_EQ(read->ratio, value.ratio);
        EXPECT_EQ(read->scale, value.scale);
        EXPECT_EQ(read->enabled, value.enabled);
        EXPECT_EQ(read->big, value.big);
        EXPECT_EQ(read->zone, value.zone);
        EXPECT_EQ(read->level, value.level);
        EXPECT_EQ(read->item, value.item);
        // Reading creates a new Item, so the pointers differ; the check makes sure there is one
        // before the records behind them are compared.
        ASSERT_TRUE(read->extra);
        EXPECT_EQ(*read->extra, *value.extra);
        EXPECT_EQ(read->items, value.items);
        EXPECT_EQ(read->counts, value.counts);
        EXPECT_EQ(read->table, value.table);
        EXPECT_EQ(read->anything, value.anything);
        EXPECT_EQ(read->when, value.when);
    }
}

TEST(JsonRecord, ReadsWhatTheTextHoldsAndKeepsDefaultsForTheRest)
{
    // Names match by exact case, so Count: 99 does not disturb count, and unknown members are
    // skipped with everything nested in them. The quoted '12' and "9" are converted to numbers.
    const std::optional<Settings> read = JsonReader::Deserialize<Settings>(
        "{ // a stored record\n"
        "  count: '12', Count: 99, unknown: {deep: [1, {x: null}]},\n"
        "  zone: 2, level: \"9\", item: {id: 1}, extra: null, name: null,\n"
        "  when: '2020-01-02T03:04:05.5+02:00', codes: null,\n"
        "}");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->count, 12);
    EXPECT_EQ(read->zone, Zone::End);
    EXPECT_EQ(read->level, Level::High);
    EXPECT_EQ(read->item, (Item{1, 0})); // a fresh record, not the member's initial {5, 5}
    EXPECT_FALSE(read->extra);
    // An explicit null empties the member, whereas a member that the text does not mention keeps
    // its initial value, like ratio below.
    EXPECT_EQ(read->name, "");
    EXPECT_TRUE(read->codes.empty());
    // 03:04:05.5 at offset +02:00 is 01:04:05 in UTC; the half second is dropped because the
    // member counts whole seconds.
    EXPECT_EQ(read->when, std::chrono::sys_days{std::chrono::year{2020} / 1 / 2} + std::chrono::hours{1}
                              + std::chrono::minutes{4} + std::chrono::seconds{5});
    EXPECT_EQ(read->ratio, 0.5);
    // A null in place of the whole record gives no record, not one filled with initial values.
    EXPECT_EQ(JsonReader::Deserialize<Settings>("null"), std::nullopt);
}

TEST(JsonRecord, RefusesValuesThatAreNotRecords)
{
    struct Case {
        const char* text;
        const char* message;
        std::int64_t index;
    };
    // The index is that of the offending value and not of its member name: in "{item: 5}" the 5
    // stands at 7. For a record the message uses its declared type name, for other targets a
    // general word such as enum or dictionary.
    const std::vector<Case> cases = {
        {"[1]", "Error converting array to records.Settings", 0},
        {"{item: 5}", "Error converting int32 to records.Item", 7},
        {"{zone: 'Nowhere'}", "Error converting string to enum", 7},
        {"{when: 'yesterday'}", "Error converting string to date-time", 7},
        {"{counts: [1]}", "Error converting array to dictionary", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            JsonReader::Deserialize<Settings>(c.text);
            ADD_FAILURE() << "no error";
        } catch (const puzzle::JsonDeserializationException& error) {
            EXPECT_STREQ(error.what(), c.message);
            EXPECT_EQ(error.index(), c.index);
        }
    }
}

TEST(JsonRecord, RecordsInMembersCostTwoLevels)
{
    // 13 records nested through members reach depth 25; a 14th is one record too many.
    EXPECT_NO_THROW(JsonWriter::Serialize(*Chain(13)));
    EXPECT_THROW(JsonWriter::Serialize(*Chain(14)), puzzle::JsonSerializationException);
    std::string deep;
    for (int i = 0; i < 30; ++i) {
        deep += "{child:";
    }
    EXPECT_THROW(JsonReader::Deserialize<Node>(deep), puzzle::JsonDeserializationException);
}

TEST(JsonRecord, StampsContextHoldersWithTheirPath)
{
    Tree tree;
    tree.gameData = std::make_shared<Holder>();
    tree.list.resize(2);
    tree.named.resize(1);
    tree.named[0].id = "first";
    // A path joins member names and array positions with dots, so the second holder of list gets
    // "list.1".
    EXPECT_EQ(Compact(tree), "{\"gameData\":{\"key\":\"gameData\",\"x\":1},"
                             "\"list\":[{\"key\":\"list.0\",\"x\":1},{\"key\":\"list.1\",\"x\":1}],"
                             "\"named\":[{\"id\":\"first\",\"holder\":{\"key\":\"named.first.holder\",\"x\":1}}]}");
    // The key is set in the objects themselves and not just in the text, so it is still there
    // after writing, even though Compact takes the tree by const reference.
    EXPECT_EQ(tree.gameData->key, "gameData");
    EXPECT_EQ(tree.list[1].key, "list.1");

    const Holder top;
    EXPECT_EQ(Compact(top), "{\"x\":1}"); // at the root the path is empty
    try {
        // The missing key entry is refused even at the root, where the path is empty and no key
        // would be written.
        JsonWriter::Serialize(HolderWithoutKey{});
        ADD_FAILURE() << "no error";
    } catch (const puzzle::JsonSerializationException& error) {
        EXPECT_STREQ(error.what(), "JsonContextHolder class should have a \"key\" Field! on Type(records.HolderWithoutKey)");
    }
}

TEST(JsonRecord, KeepsLinkedMembersInTheirOwnDocuments)
{
    MemoryFileSystem& files = InstallMemoryFileSystem();
    Pack pack;
    pack.levels = {4, 5};
    // The record's own text holds only the document's name; the value goes to the file system in
    // the same compact layout.
    EXPECT_EQ(Compact(pack), "{\"id\":\"p1\",\"version\":3,\"levels\":\"pack_p1_v3\"}");
    EXPECT_EQ(files.documents.at("pack_p1_v3"), "[4,5]");

    // Planted with line breaks and a tab to show that a linked document is parsed and not compared
    // as text.
    files.documents["stored"] = "[\n\t7\n]";
    // The name in the text is used as it stands. Building it from the pattern would give
    // "pack_x_v3", which does not exist.
    const std::optional<Pack> read = JsonReader::Deserialize<Pack>("{id: 'x', levels: 'stored'}");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->levels, std::vector<int>{7});
    // The file system's own exception type reaches the caller, so a missing document can be told
    // from malformed text.
    EXPECT_THROW(JsonReader::Deserialize<Pack>("{levels: 'missing'}"), puzzle::JsonFileNotFoundException);

    try {
        JsonWriter::Serialize(BadLink{});
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Custom Field nope is not found");
    }
    // Destroys the back end, so files must not be used from here on.
    puzzle::JsonFileSystem::SetFileSystem(nullptr);
}

// Following a link must carry the current depth into the linked document. If each document started
// at zero again, this circle would never end.
TEST(JsonRecord, LinkedDocumentsThatLinkInACircleHitTheDepthBound)
{
    MemoryFileSystem& files = InstallMemoryFileSystem();
    // A vector may name its own element type before that type is complete, which lets Loop contain
    // itself.
    struct Loop {
        std::vector<Loop> next;
        static const JsonFields<Loop>& Fields()
        {
            static const JsonFields<Loop> fields("Loop", {{"next", &Loop::next, puzzle::JsonFileLink{"loop"}}});
            return fields;
        }
    };
    // The document's single record links back to the same document, so every read leads to another
    // one.
    files.documents["loop"] = "[{next: 'loop'}]";
    EXPECT_THROW(JsonReader::Deserialize<Loop>("{next: 'loop'}"), puzzle::JsonDeserializationException);
    // Keeps the in-memory back end from staying installed for tests that run later in the same
    // process.
    puzzle::JsonFileSystem::SetFileSystem(nullptr);
}
