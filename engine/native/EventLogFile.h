// The shared writer of the desktop stand-ins' event logs: one line per event, "UTC time<TAB>..."
// appended to a named file under the app's state folder ($XDG_STATE_HOME/blockpuzzle or
// ~/.local/state/blockpuzzle), where a developer can follow what the game reports. Any thread
// may append; lines never interleave. Texts are cut to a bounded length and anything but
// printable ASCII is replaced, so an event can never forge a line of its own.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class EventLogFile {
public:
    static constexpr std::size_t MAX_TEXT_LENGTH = 128;

    // None when no home folder is known.
    static std::optional<std::filesystem::path> PathOf(const std::string& fileName);
    // Appends the UTC time, a tab and `text` as one line; false (one warning per file and run)
    // when it could not be written.
    static bool Append(const std::string& fileName, const std::string& text);
    // The text as it is written: at most maxLength characters of printable ASCII.
    static std::string Clean(const std::string& text, std::size_t maxLength = MAX_TEXT_LENGTH);
};

} // namespace engine
