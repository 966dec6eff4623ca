// The framework's registry of planned reminders: entries (index, title, message, fire time)
// kept as a JSON array in the preference store under "Alarm", and for each caller's key the
// index it planned last ("VT_ALARM_" + key). Nothing hands the entries to a device service;
// the stored list is the whole plan. Loaded from the store at first use; a stored list that
// cannot be read (or holds more than MAX_ENTRIES), and a key's index that is no whole number
// from zero up, is kept aside under its key with "_unreadable" added and planned afresh.
// Main thread.
#pragma once

#include "framework/DateText.h"
#include "puzzle/JsonFields.h"

#include <optional>
#include <string>
#include <vector>

namespace Vantrel {

class Alarm {
public:
    struct Entry {
        int index = 0;
        std::string title;
        std::string msg;
        DateText::Instant date;

        static const puzzle::JsonFields<Entry>& Fields()
        {
            static const puzzle::JsonFields<Entry> fields("Vantrel.Alarm+Entry", {
                { "index", &Entry::index },
                { "title", &Entry::title },
                { "msg", &Entry::msg },
                { "date", &Entry::date },
            });
            return fields;
        }
    };

    static constexpr const char* PREF_KEY = "Alarm";
    static constexpr const char* PREFIX = "VT_ALARM_";
    static constexpr size_t MAX_ENTRIES = 256;
    static constexpr size_t MAX_TEXT_BYTES = 256 * 1024;

    static void Init();
    // Plans a reminder at `alarmTime`; nothing when that is not later than now.
    static void Register(const std::string& key, const std::string& title, const std::string& message,
        DateText::Instant alarmTime, bool isSoundEnabled);
    // Plans a reminder `intervalHours` from now, replacing the key's earlier one.
    static void Register(const std::string& key, const std::string& title, const std::string& message,
        double intervalHours, bool isSoundEnabled);
    static void Unregister(const std::string& key);
    static void AllUnregister();
    static size_t AlarmCount();
    static std::vector<Entry> Entries();

    // The stored JSON form of a list (the package's writer, default layout), and its strict reading (entries that do not read are
    // dropped; a text that is not a bounded array gives an empty list).
    static std::string ToJson(const std::vector<Entry>& entries);
    static std::vector<Entry> FromJson(const std::string& text);
    // Forgets the loaded list, so the next use reads the store again.
    static void Reset();

private:
    static std::optional<std::vector<Entry>>& LoadedEntries();
    static std::vector<Entry>& Entrys();
    static int PlanEntry(const std::string& title, const std::string& message, DateText::Instant fireTime);
    static void WriteEntries();
};

} // namespace Vantrel
