// Desktop stand-in of the app's statistics bridge class ("reportEvent" with one event name):
// each name is appended as one line, "UTC time<TAB>name" (EventLogFile), to stats-events.log under
// $XDG_STATE_HOME/blockpuzzle (or ~/.local/state/blockpuzzle), where a developer can follow
// what the game reports. Reports may come from any thread (the ad host's included); lines
// never interleave. A name is cut to a bounded length and anything but printable ASCII is
// replaced, so a report can never forge a line of its own.
#pragma once

#include "engine/native/NativeClass.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class StatsEventLog {
public:
    static constexpr const char* CLASS_NAME = "com.nettaro.sablecrest.bridge.stats.StatsEmberBridge";
    static constexpr const char* FILE_NAME = "stats-events.log";
    static constexpr std::size_t MAX_NAME_LENGTH = 128;

    // None when no home folder is known.
    static std::optional<std::filesystem::path> DefaultPath();
    // False when the name is empty or the line could not be written (one warning per run).
    static bool Append(const std::string& eventName);
    // The name as it is written: bounded, printable ASCII only.
    static std::string CleanName(const std::string& eventName);

    static NativeClassPtr CreateClass();
};

} // namespace engine
