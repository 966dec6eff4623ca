/*
 * Plans reminders by keeping a list in memory and writing the whole list back to the preference
 * store after each change. The list is loaded on first use, and every method reaches it through
 * Entrys. Register drops the key's earlier reminder, takes a free index for the new one and stores
 * that index under the key; Unregister follows the stored index back to the entry. Stored text is
 * checked for size, depth and field types before use, and unreadable values are set aside rather
 * than overwritten.
 */
#include "framework/Alarm.h"

#include "engine/core/ProcessState.h"
#include "engine/storage/Preferences.h"
#include "framework/Debugger.h"
#include "puzzle/BoundedJson.h"
#include "puzzle/JsonValue.h"
#include "puzzle/JsonWriter.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace Vantrel {
namespace {

using Diagnostics::Debugger;
using Hours = std::chrono::duration<double, std::ratio<3600>>;

constexpr int kMaxJsonDepth = 8;
// Far enough for any reminder; keeps the hour arithmetic inside the clock's range.
constexpr double kMaxIntervalHours = 24.0 * 366 * 10;

// The pointer refers into `item` and is valid only as long as that value is. Null stands for both
// a missing key and a value that is not a text.
const std::string* TextOf(const puzzle::JsonValue& item, std::string_view key)
{
    const puzzle::JsonValue* value = item.Find(key);
    return value && value->kind() == puzzle::JsonValue::Kind::String ? &value->AsString() : nullptr;
}

// Reads one reminder, or nothing when a field is missing, has the wrong kind or holds a date that
// does not parse.
std::optional<Alarm::Entry> ReadEntry(const puzzle::JsonValue& item)
{
    using Kind = puzzle::JsonValue::Kind;
    if (item.kind() != Kind::Object)
        return std::nullopt;
    const puzzle::JsonValue* index = item.Find("index");
    const std::string* title = TextOf(item, "title");
    const std::string* msg = TextOf(item, "msg");
    const std::string* date = TextOf(item, "date");
    if (!index || (index->kind() != Kind::Int && index->kind() != Kind::Long) || !title || !msg || !date)
        return std::nullopt;
    // Read as 64 bits first, so an index above the int range is refused below instead of being cut
    // down by the cast.
    const std::int64_t value = index->AsLong();
    const auto when = DateText::ParseUtc(*date, DateForm::IsoUtc);
    if (value < 0 || value > std::numeric_limits<int>::max() || !when)
        return std::nullopt;
    return Alarm::Entry{ static_cast<int>(value), *title, *msg, *when };
}

// Fails as a whole only for text over the bounds, a value that is not an array or too many
// elements. A single bad element is skipped and the others are kept.
std::optional<std::vector<Alarm::Entry>> ParseEntries(const std::string& text)
{
    const auto json = puzzle::ParseBounded<puzzle::JsonValue>(text, { Alarm::MAX_TEXT_BYTES, kMaxJsonDepth });
    if (!json || json->kind() != puzzle::JsonValue::Kind::Array || json->AsArray().size() > Alarm::MAX_ENTRIES)
        return std::nullopt;
    std::vector<Alarm::Entry> entries;
    for (const auto& item : json->AsArray()) {
        if (auto entry = ReadEntry(item))
            entries.push_back(std::move(*entry));
    }
    return entries;
}

// The stored list; one that cannot be read is kept aside and the list starts empty.
std::vector<Alarm::Entry> LoadStored()
{
    // Nothing stored is the normal first run and gives an empty list; only text that is present
    // but unreadable is set aside.
    const std::optional<std::string> text = engine::Preferences::FindStringKeepingOther(Alarm::PREF_KEY);
    if (!text)
        return {};
    if (auto entries = ParseEntries(*text))
        return std::move(*entries);
    engine::Preferences::KeepUnreadable(Alarm::PREF_KEY, *text, "not a bounded list of reminders");
    return {};
}

// The index that a key planned last. A damaged one (a text, a fraction, a negative number) is
// kept aside and the key forgotten, so the key is planned afresh.
std::optional<int> PlannedIndex(const std::string& indexKey)
{
    const std::optional<int> index = engine::Preferences::FindIntKeepingOther(indexKey);
    if (index && *index < 0) {
        engine::Preferences::KeepUnreadable(indexKey, std::to_string(*index), "a negative index");
        return std::nullopt;
    }
    return index;
}

} // namespace

// An empty optional means "not loaded yet", which differs from a loaded list without entries.
// Without that difference an empty plan would be read from the store at every use.
std::optional<std::vector<Alarm::Entry>>& Alarm::LoadedEntries()
{
    static std::optional<std::vector<Entry>> entries;
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&Alarm::Reset);
    return entries;
}

std::vector<Alarm::Entry>& Alarm::Entrys()
{
    auto& entries = LoadedEntries();
    if (!entries)
        entries = LoadStored();
    return *entries;
}

// Touches only the list in memory; the stored text stays.
void Alarm::Reset()
{
    LoadedEntries().reset();
}

std::string Alarm::ToJson(const std::vector<Entry>& entries)
{
    return puzzle::JsonWriter::Serialize(entries);
}

std::vector<Alarm::Entry> Alarm::FromJson(const std::string& text)
{
    return ParseEntries(text).value_or(std::vector<Entry>{});
}

void Alarm::Init()
{
    // Reads the store even when a list is already loaded, and replaces that list.
    LoadedEntries() = LoadStored();
}

void Alarm::WriteEntries()
{
    engine::Preferences::SetString(PREF_KEY, ToJson(Entrys()));
}

// Gives the reminder the lowest free index, stores the list and returns the index. The caller has
// already checked MAX_ENTRIES.
int Alarm::PlanEntry(const std::string& title, const std::string& message, DateText::Instant fireTime)
{
    Debugger::Assert(!title.empty() && !message.empty());
    auto& entries = Entrys();
    // The search below needs ascending order: with distinct indexes, the first position that
    // differs from its entry's index is the lowest gap. For 0, 1, 3 it stops at position 2 and
    // returns 2; for 0, 1, 2 it runs off the end and returns 3.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.index < b.index; });
    int index = 0;
    while (static_cast<size_t>(index) < entries.size() && entries[index].index == index)
        ++index;
    entries.push_back({ index, title, message, fireTime });
    WriteEntries();
    return index;
}

void Alarm::Register(const std::string& key, const std::string& title, const std::string& message,
    DateText::Instant alarmTime, bool isSoundEnabled)
{
    // For a time that has passed this returns before Unregister is reached, so the key's earlier
    // reminder stays planned.
    const double hours = std::chrono::duration_cast<Hours>(alarmTime - DateText::Now()).count();
    if (hours > 0)
        Register(key, title, message, hours, isSoundEnabled);
}

void Alarm::Register(const std::string& key, const std::string& title, const std::string& message,
    double intervalHours, bool /*isSoundEnabled*/)
{
    // Comes before the limit check so that a key can be planned again in a full list: its old
    // entry goes, 256 becomes 255, and the new one fits.
    Unregister(key);
    if (Entrys().size() >= MAX_ENTRIES) {
        Debugger::LogError("Alarm.Register: too many planned reminders, " + key + " not planned");
        return;
    }
    // Limits the interval to 87,840 hours either way. A negative interval is accepted here and
    // gives a fire time in the past.
    const double hours = std::clamp(intervalHours, -kMaxIntervalHours, kMaxIntervalHours);
    // Whole milliseconds: an interval taken from a date-time comes back to that date-time.
    const auto fireTime = DateText::Now() + std::chrono::round<std::chrono::milliseconds>(Hours{ hours });
    const int index = PlanEntry(title, message, fireTime);
    // Stored after the list, so the index refers to an entry that has already been written.
    engine::Preferences::SetInt(PREFIX + key, index);
    engine::Preferences::Save();
}

void Alarm::Unregister(const std::string& key)
{
    const std::string indexKey = PREFIX + key;
    if (!engine::Preferences::HasKey(indexKey))
        return;
    // With a damaged index there is no telling which entry belongs to the key, so the list is left
    // alone and only the key is deleted.
    if (const std::optional<int> index = PlannedIndex(indexKey)) {
        std::erase_if(Entrys(), [index](const Entry& entry) { return entry.index == *index; });
        WriteEntries();
    }
    engine::Preferences::DeleteKey(indexKey);
    engine::Preferences::Save();
}

void Alarm::AllUnregister()
{
    Entrys().clear();
    WriteEntries();
}

size_t Alarm::AlarmCount()
{
    return Entrys().size();
}

std::vector<Alarm::Entry> Alarm::Entries()
{
    // Returned by value, so a caller's changes do not reach the plan.
    return Entrys();
}

} // namespace Vantrel
