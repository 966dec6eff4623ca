#include "framework/Alarm.h"

#include "engine/core/ProcessState.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/BoundedJson.h"
#include "framework/Debugger.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace Vantrel {
namespace {

using Diagnostics::Debugger;
using Hours = std::chrono::duration<double, std::ratio<3600>>;

constexpr int kJsonIndent = 1;
constexpr char kJsonIndentChar = '\t';
// Far enough for any reminder; keeps the hour arithmetic inside the clock's range.
constexpr double kMaxIntervalHours = 24.0 * 366 * 10;

std::optional<Alarm::Entry> ReadEntry(const nlohmann::json& item)
{
    if (!item.is_object())
        return std::nullopt;
    const auto index = item.find("index");
    const auto title = item.find("title");
    const auto msg = item.find("msg");
    const auto date = item.find("date");
    if (index == item.end() || !index->is_number_integer() || title == item.end() || !title->is_string()
        || msg == item.end() || !msg->is_string() || date == item.end() || !date->is_string())
        return std::nullopt;
    const auto value = index->get<long long>();
    const auto when = DateText::ParseUtc(date->get<std::string>(), DateForm::IsoUtc);
    if (value < 0 || value > std::numeric_limits<int>::max() || !when)
        return std::nullopt;
    return Alarm::Entry{ static_cast<int>(value), title->get<std::string>(), msg->get<std::string>(), *when };
}

} // namespace

std::optional<std::vector<Alarm::Entry>>& Alarm::LoadedEntries()
{
    static std::optional<std::vector<Entry>> entries;
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&Alarm::Reset);
    return entries;
}

std::vector<Alarm::Entry>& Alarm::Entrys()
{
    auto& entries = LoadedEntries();
    if (!entries) {
        entries.emplace();
        if (engine::Preferences::HasKey(PREF_KEY))
            *entries = FromJson(engine::Preferences::GetString(PREF_KEY));
    }
    return *entries;
}

void Alarm::Reset()
{
    LoadedEntries().reset();
}

std::string Alarm::ToJson(const std::vector<Entry>& entries)
{
    nlohmann::json list = nlohmann::json::array();
    for (const auto& entry : entries) {
        list.push_back({ { "index", entry.index }, { "title", entry.title }, { "msg", entry.msg },
            { "date", DateText::FormatUtc(entry.date, DateForm::IsoUtc) } });
    }
    return list.dump(kJsonIndent, kJsonIndentChar);
}

std::vector<Alarm::Entry> Alarm::FromJson(const std::string& text)
{
    const auto json = text.size() <= MAX_TEXT_BYTES ? engine::BoundedJson::Parse(text, PREF_KEY) : std::nullopt;
    if (!json || !json->is_array() || json->size() > MAX_ENTRIES) {
        Debugger::LogError("Alarm: stored reminders unreadable, starting empty");
        return {};
    }
    std::vector<Entry> entries;
    for (const auto& item : *json) {
        if (auto entry = ReadEntry(item))
            entries.push_back(std::move(*entry));
    }
    return entries;
}

void Alarm::Init()
{
    if (engine::Preferences::HasKey(PREF_KEY))
        Entrys() = FromJson(engine::Preferences::GetString(PREF_KEY));
}

void Alarm::WriteEntries()
{
    engine::Preferences::SetString(PREF_KEY, ToJson(Entrys()));
}

int Alarm::PlanEntry(const std::string& title, const std::string& message, DateText::Instant fireTime)
{
    Debugger::Assert(!title.empty() && !message.empty());
    auto& entries = Entrys();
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
    const double hours = std::chrono::duration_cast<Hours>(alarmTime - DateText::Now()).count();
    if (hours > 0)
        Register(key, title, message, hours, isSoundEnabled);
}

void Alarm::Register(const std::string& key, const std::string& title, const std::string& message,
    double intervalHours, bool /*isSoundEnabled*/)
{
    Unregister(key);
    if (Entrys().size() >= MAX_ENTRIES) {
        Debugger::LogError("Alarm.Register: too many planned reminders, " + key + " not planned");
        return;
    }
    const double hours = std::clamp(intervalHours, -kMaxIntervalHours, kMaxIntervalHours);
    // Whole milliseconds: an interval taken from a date-time comes back to that date-time.
    const auto fireTime = DateText::Now() + std::chrono::round<std::chrono::milliseconds>(Hours{ hours });
    const int index = PlanEntry(title, message, fireTime);
    engine::Preferences::SetInt(PREFIX + key, index);
    engine::Preferences::Save();
}

void Alarm::Unregister(const std::string& key)
{
    const std::string indexKey = PREFIX + key;
    if (!engine::Preferences::HasKey(indexKey))
        return;
    const int index = engine::Preferences::GetInt(indexKey, -1);
    Debugger::Assert(index >= 0);
    std::erase_if(Entrys(), [index](const Entry& entry) { return entry.index == index; });
    WriteEntries();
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
    return Entrys();
}

} // namespace Vantrel
