/*
 * Cleans an event name and passes it to EventLogFile for writing; the native class method feeds
 * the same Append as direct callers.
 */
#include "engine/native/StatsEventLog.h"

#include "engine/native/EventLogFile.h"

namespace engine {

std::optional<std::filesystem::path> StatsEventLog::DefaultPath()
{
    return EventLogFile::PathOf(FILE_NAME);
}

std::string StatsEventLog::CleanName(const std::string& eventName)
{
    return EventLogFile::Clean(eventName, MAX_NAME_LENGTH);
}

bool StatsEventLog::Append(const std::string& eventName)
{
    if (eventName.empty())
        return false;
    return EventLogFile::Append(FILE_NAME, CleanName(eventName));
}

NativeClassPtr StatsEventLog::CreateClass()
{
    auto statsClass = NativeClass::Create(CLASS_NAME);
    statsClass->DefineMethod("reportEvent", [](const NativeArgs& args) {
        // A missing or non-text argument reads as empty, which Append turns away; the caller gets
        // nothing back either way.
        Append(NativeObject::AsString(NativeObject::Arg(args, 0)));
        return NativeValue{};
    });
    return statsClass;
}

} // namespace engine
