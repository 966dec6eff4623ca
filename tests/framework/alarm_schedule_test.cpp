/*
 * Checks how the notification schedule is planned and how it is kept in Preferences.
 * InstalledDaysAgo stores an install time relative to a fixed clock, TLAlarm::RegisterAlarm plans
 * from it, and PlannedByKey reads the result back for date checks. Later tests call Alarm directly
 * for index reuse, the JSON form and unreadable stored data. The list lives under "Alarm" and each
 * key's index under "VT_ALARM_" plus the key, so the two have to agree. Memory and store are
 * separate state, which is why some tests reset both.
 */
#include "engine/core/HeadlessRuntime.h"
#include "engine/storage/Preferences.h"
#include "framework/Alarm.h"
#include "framework/DateText.h"
#include "framework/TLAlarm.h"
#include "framework/UrlEscaper.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <set>

using engine::Preferences;
using Vantrel::Alarm;
using Vantrel::CivilTime;
using Vantrel::DateForm;
using Vantrel::DateText;
using Vantrel::TLAlarm;

namespace {

// An offset other than zero makes mix-ups of local and UTC time visible: 20:00 local is 18:00 UTC.
constexpr auto kLocalOffset = std::chrono::hours{ 2 };
const CivilTime kNowUtc{ 2026, 5, 1, 10, 0, 0 }; // 12:00 local

class AlarmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An in-memory store and a fixed clock come first, since planning reads the switch, the
        // install time and the current time from them.
        Preferences::OpenInMemory();
        runtime.clock().SetUtcNow(DateText::FromUtc(kNowUtc));
        runtime.clock().SetUtcOffset(kLocalOffset);
    }

    static void InstalledDaysAgo(int days)
    {
        const auto installed = DateText::FromUtc(kNowUtc) - std::chrono::days{ days };
        // The value is stored escaped and with a GMT suffix, the form the install day is read
        // from.
        Preferences::SetString("InstallTime",
            Vantrel::UrlEscaper::Escape(DateText::FormatUtc(installed, DateForm::DateTime) + " GMT"));
    }

    // Planned entries by their key, read back through the per-key index.
    static std::map<std::string, Alarm::Entry> PlannedByKey(const std::vector<std::string>& keys)
    {
        std::map<std::string, Alarm::Entry> planned;
        for (const auto& entry : Alarm::Entries()) {
            for (const auto& key : keys) {
                // Entries do not carry their key, so the stored index links the two. HasKey goes
                // first so that a key that was never planned is passed over and the -1 default is
                // not relied on.
                if (Preferences::HasKey("VT_ALARM_" + key) && Preferences::GetInt("VT_ALARM_" + key, -1) == entry.index)
                    planned[key] = entry;
            }
        }
        return planned;
    }

    // Checks that `key` fires `days` local calendar days from today between 20:00 and 20:15.
    static void ExpectFiresAfterDays(const std::map<std::string, Alarm::Entry>& planned, const std::string& key, int days)
    {
        const auto it = planned.find(key);
        // A failed assertion leaves this helper before the iterator is used, but the calling test
        // carries on.
        ASSERT_NE(it, planned.end()) << key;
        const CivilTime local = DateText::ToLocal(it->second.date);
        const CivilTime expectedDay = DateText::AddDays(DateText::ToLocal(DateText::FromUtc(kNowUtc)), days);
        // Packs year, month and day into one number, as in 20260504, so that calendar days are
        // compared and not spans of 24 hours.
        EXPECT_EQ(local.year * 10000 + local.month * 100 + local.day,
            expectedDay.year * 10000 + expectedDay.month * 100 + expectedDay.day)
            << key;
        EXPECT_EQ(local.hour, 20) << key;
        EXPECT_GE(local.minute, 0) << key;
        // The minute is checked as a range because it may vary between plans; hour and second are
        // fixed.
        EXPECT_LE(local.minute, 15) << key;
        EXPECT_EQ(local.second, 0) << key;
    }

    static std::vector<std::string> AllKeys()
    {
        std::vector<std::string> keys;
        for (int day = 1; day <= 5; ++day)
            keys.push_back("Daily1_" + std::to_string(day));
        for (int day : { 1, 3, 5, 7, 14, 21 })
            keys.push_back("Daily2_" + std::to_string(day));
        return keys;
    }

    engine::HeadlessRuntime runtime;
};

} // namespace

TEST_F(AlarmTest, AYoungInstallGetsBothSeriesWithTheLongTermShift)
{
    InstalledDaysAgo(2);
    TLAlarm::RegisterAlarm();
    const auto planned = PlannedByKey(AllKeys());
    // Two days after install, three of the five first days remain, and the six long-term entries
    // make nine.
    EXPECT_EQ(Alarm::AlarmCount(), 9u);
    for (int day = 1; day <= 3; ++day)
        ExpectFiresAfterDays(planned, "Daily1_" + std::to_string(day), day);
    EXPECT_FALSE(planned.contains("Daily1_4"));
    // The long-term series is pushed back by 7 minus the days since install, here 5, so day 1
    // fires after 6 days.
    const std::pair<int, int> longTerm[] = { { 1, 6 }, { 3, 8 }, { 5, 10 }, { 7, 12 }, { 14, 19 }, { 21, 26 } };
    for (const auto& [day, after] : longTerm)
        ExpectFiresAfterDays(planned, "Daily2_" + std::to_string(day), after);
}

TEST_F(AlarmTest, FiveDaysAfterInstallThereAreNoFirstDaysLeft)
{
    InstalledDaysAgo(5);
    TLAlarm::RegisterAlarm();
    const auto planned = PlannedByKey(AllKeys());
    EXPECT_EQ(Alarm::AlarmCount(), 6u);
    // The shift is now 7 - 5 = 2, which puts day 1 three days from today.
    ExpectFiresAfterDays(planned, "Daily2_1", 3);
}

TEST_F(AlarmTest, AnOldInstallGetsOnlyTheUnshiftedLongTermSeries)
{
    InstalledDaysAgo(10);
    TLAlarm::RegisterAlarm();
    const auto planned = PlannedByKey(AllKeys());
    // Past the first week the shift is zero and does not turn negative, so each entry keeps its
    // own day number.
    EXPECT_EQ(Alarm::AlarmCount(), 6u);
    for (int day : { 1, 3, 5, 7, 14, 21 })
        ExpectFiresAfterDays(planned, "Daily2_" + std::to_string(day), day);
}

TEST_F(AlarmTest, SixDaysAfterInstallShiftsTheLongTermSeriesByOne)
{
    InstalledDaysAgo(6);
    EXPECT_EQ(TLAlarm::DaysSinceInstall(), 6);
    TLAlarm::RegisterAlarm();
    const auto planned = PlannedByKey(AllKeys());
    EXPECT_EQ(Alarm::AlarmCount(), 6u);
    ExpectFiresAfterDays(planned, "Daily2_1", 2);
    ExpectFiresAfterDays(planned, "Daily2_21", 22);
}

TEST_F(AlarmTest, MessagesNeverRepeatWithinASeries)
{
    InstalledDaysAgo(0);
    TLAlarm::RegisterAlarm();
    const auto planned = PlannedByKey(AllKeys());
    // On the install day the full set of 5 + 6 entries is planned. The message counts below mean
    // nothing unless they are all there.
    ASSERT_EQ(planned.size(), 11u);
    // Sets drop duplicates, so a size equal to the number of entries proves that the messages
    // differ. Days 1, 3 and 5 of the second series are counted apart from 7, 14 and 21, so a text
    // shared between groups would go unnoticed.
    std::set<std::string> firstDays, shortTerm, longTerm;
    for (const auto& [key, entry] : planned) {
        EXPECT_EQ(entry.title, "BLOCK PUZZLE");
        if (key.starts_with("Daily1_"))
            firstDays.insert(entry.msg);
        else if (key == "Daily2_1" || key == "Daily2_3" || key == "Daily2_5")
            shortTerm.insert(entry.msg);
        else
            longTerm.insert(entry.msg);
    }
    EXPECT_EQ(firstDays.size(), 5u);
    EXPECT_EQ(shortTerm.size(), 3u);
    EXPECT_EQ(longTerm.size(), 3u);
}

TEST_F(AlarmTest, TheNoticeSwitchTurnsTheScheduleOff)
{
    InstalledDaysAgo(1);
    TLAlarm::RegisterAlarm();
    ASSERT_GT(Alarm::AlarmCount(), 0u);
    Preferences::SetInt("Setting.enableNotice", 0);
    // Registering with the switch off must also clear what was planned before, in memory and in
    // the store.
    TLAlarm::RegisterAlarm();
    EXPECT_EQ(Alarm::AlarmCount(), 0u);
    EXPECT_EQ(Preferences::GetString("Alarm"), "[]");
}

TEST_F(AlarmTest, PauseThenResumeLeavesAnEmptyList)
{
    InstalledDaysAgo(3);
    TLAlarm::RegisterAlarm();
    TLAlarm::AllUnRegister();
    // The stored value is an empty array, not a removed key.
    EXPECT_EQ(Preferences::GetString("Alarm"), "[]");
}

TEST_F(AlarmTest, ANewEntryTakesTheSmallestFreeIndex)
{
    const auto later = DateText::Now() + std::chrono::hours{ 5 };
    for (const char* key : { "a", "b", "c" })
        Alarm::Register(key, "title", "msg", later, false);
    EXPECT_EQ(Preferences::GetInt("VT_ALARM_b", -1), 1);
    // The indices are a 0, b 1 and c 2. Removing b frees 1, which d then takes ahead of 3.
    Alarm::Unregister("b");
    EXPECT_FALSE(Preferences::HasKey("VT_ALARM_b"));
    // A plain number is a delay in hours from now, in place of a time point.
    Alarm::Register("d", "title", "msg", 2.5, false);
    EXPECT_EQ(Preferences::GetInt("VT_ALARM_d", -1), 1);
    EXPECT_EQ(Alarm::AlarmCount(), 3u);

    // Planning a key again replaces its earlier entry.
    Alarm::Register("d", "title", "again", 1.0, false);
    EXPECT_EQ(Alarm::AlarmCount(), 3u);
}

TEST_F(AlarmTest, APastTimePlansNothing)
{
    // A time equal to now already counts as past.
    Alarm::Register("x", "t", "m", DateText::Now(), false);
    Alarm::Register("y", "t", "m", DateText::Now() - std::chrono::hours{ 1 }, false);
    EXPECT_EQ(Alarm::AlarmCount(), 0u);
}

TEST_F(AlarmTest, EntriesAreStoredAsJsonWithUtcDates)
{
    // One and a half hours after 10:00 UTC is 11:30 UTC. The date is stored without the local
    // offset, which would have made it 13:30.
    Alarm::Register("k", "Title <b>", "Message", 1.5, false);
    // The exact text is part of the check: tab indents, the key order and the escaped "<", while
    // ">" stays as it is.
    EXPECT_EQ(Preferences::GetString("Alarm"),
              "[\n\t{\n\t\t\"index\": 0,\n\t\t\"title\": \"Title \\u003Cb>\",\n\t\t\"msg\": \"Message\",\n"
              "\t\t\"date\": \"2026-05-01T11:30:00Z\"\n\t}\n]");
    const auto back = Alarm::FromJson(Preferences::GetString("Alarm"));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].title, "Title <b>");
    EXPECT_EQ(back[0].date, DateText::FromUtc({ 2026, 5, 1, 11, 30, 0 }));
}

TEST(AlarmStored, UnreadableStoredListsStartEmptyOrDropBadEntries)
{
    EXPECT_TRUE(Alarm::FromJson("").empty());
    EXPECT_TRUE(Alarm::FromJson("not json").empty());
    EXPECT_TRUE(Alarm::FromJson("{\"index\":0}").empty());
    // Thousands of unclosed brackets must end in an empty list and not exhaust the stack.
    EXPECT_TRUE(Alarm::FromJson(std::string(5000, '[')).empty());
    // One bad entry does not cost the others. The first is kept; the rest fail on a negative
    // index, an unreadable date, a title that is not text, an index too large for an int, and an
    // element that is not an object.
    const auto entries = Alarm::FromJson(R"([
        {"index":0,"title":"t","msg":"m","date":"2026-05-01T11:30:00Z"},
        {"index":-1,"title":"t","msg":"m","date":"2026-05-01T11:30:00Z"},
        {"index":1,"title":"t","msg":"m","date":"yesterday"},
        {"index":2,"title":5,"msg":"m","date":"2026-05-01T11:30:00Z"},
        {"index":99999999999,"title":"t","msg":"m","date":"2026-05-01T11:30:00Z"},
        7])");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].index, 0);
}

TEST(AlarmStored, TheStoredListIsLoadedAtFirstUse)
{
    engine::HeadlessRuntime runtime;
    Preferences::OpenInMemory();
    Preferences::SetString("Alarm", R"([{"index":3,"title":"t","msg":"m","date":"2030-01-01T00:00:00Z"}])");
    // Nothing has asked for the list before this call, so the count itself triggers the load,
    // after the text was stored.
    EXPECT_EQ(Alarm::AlarmCount(), 1u);
    Alarm::Register("k", "t", "m", 1.0, false);
    // The loaded entry holds index 3, and the smallest free one is 0, not the one after the
    // highest.
    EXPECT_EQ(Preferences::GetInt("VT_ALARM_k", -1), 0);
}

TEST_F(AlarmTest, ADamagedIndexIsKeptAsideAndTheKeyPlannedAfresh)
{
    struct Case {
        const char* name;
        // Writes the bad value with its own type, since a stored number and stored text are read
        // differently.
        std::function<void(const std::string&)> store;
        const char* keptAside;
    };
    const std::vector<Case> cases = {
        { "negative", [](const std::string& key) { Preferences::SetInt(key, -1); }, "-1" },
        { "fraction", [](const std::string& key) { Preferences::SetFloat(key, 1.5f); }, "1.5" },
        { "text", [](const std::string& key) { Preferences::SetString(key, "abc"); }, "abc" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences::OpenInMemory();
        // A fresh store is not enough: the list in memory would carry entries over from the case
        // before.
        Alarm::Reset();
        c.store("VT_ALARM_k");
        // Removing the key moves the bad value to a second key as text, so it is kept without
        // being used as an index.
        Alarm::Unregister("k");
        EXPECT_FALSE(Preferences::HasKey("VT_ALARM_k"));
        EXPECT_EQ(Preferences::GetString("VT_ALARM_k_unreadable"), c.keptAside);

        // The bad value is put back because the removal above cleared it; this time registering
        // meets it first.
        c.store("VT_ALARM_k");
        Alarm::Register("k", "title", "msg", 2.0, false);
        EXPECT_EQ(Preferences::GetInt("VT_ALARM_k", -1), 0);
        EXPECT_EQ(Alarm::AlarmCount(), 1u);
    }
}

TEST(AlarmStored, AStoredListThatCannotBeReadIsKeptAside)
{
    engine::HeadlessRuntime runtime;
    // The second text is valid JSON but an object and not an array, so it is unreadable as a list
    // too.
    for (const char* text : { "not json", "{\"index\":0}" }) {
        SCOPED_TRACE(text);
        Preferences::OpenInMemory();
        Alarm::Reset();
        Preferences::SetString("Alarm", text);
        Alarm::Init();
        EXPECT_EQ(Alarm::AlarmCount(), 0u);
        EXPECT_EQ(Preferences::GetString("Alarm_unreadable"), text);
    }
    Preferences::OpenInMemory();
    Alarm::Reset();
    Preferences::SetInt("Alarm", 7);
    // Init is not called here: the count loads the list, meets a number where text belongs and
    // sets it aside as "7".
    EXPECT_EQ(Alarm::AlarmCount(), 0u);
    EXPECT_EQ(Preferences::GetString("Alarm_unreadable"), "7");
}
