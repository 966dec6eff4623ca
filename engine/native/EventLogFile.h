// The shared writer of the desktop stand-ins' event logs: one line per event, "UTC time<TAB>..."
// appended to a named file under the app's state folder ($XDG_STATE_HOME/blockpuzzle or
// ~/.local/state/blockpuzzle), where a developer can follow what the game reports. Any thread
// may append; lines never interleave. Texts are cut to a bounded length and anything but
// printable ASCII is replaced, so an event can never forge a line of its own. A file that
// reaches MAX_FILE_BYTES is moved aside to "<file>.1" and a fresh one begins.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class EventLogFile {
public:
    static constexpr std::size_t MAX_TEXT_LENGTH = 128;
    static constexpr std::uintmax_t MAX_FILE_BYTES = 2u * 1024u * 1024u;

    // None when no home folder is known.
    static std::optional<std::filesystem::path> PathOf(const std::string& fileName);
    // Appends the UTC time, a tab and `text` as one line; false (one warning per file and run)
    // when it could not be written.
    static bool Append(const std::string& fileName, const std::string& text);
    // The text as it is written: at most maxLength characters of printable ASCII.
    static std::string Clean(const std::string& text, std::size_t maxLength = MAX_TEXT_LENGTH);
};

} // namespace engine
