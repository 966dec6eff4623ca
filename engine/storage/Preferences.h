// The game's preference store: a static facade over one current `PreferenceStore`. The
// launcher opens the file (the default one under the user's data folder or one given on the
// command line); tests open an in-memory store. Every change is committed at the end of the
// frame it was made in (a frame-loop hook installed by the first Open) and at once by Save.
// Used before any Open, it starts an in-memory store and says so once. Safe from any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore;

class Preferences {
public:
    static constexpr std::string_view kDefaultFileName = "prefs.sqlite";

    // Replaces the current store (committing and closing the old one).
    static void Open(const std::filesystem::path& file);
    // The default file, or an in-memory store (with one error line) when no home folder is known.
    static void OpenDefault();
    static void OpenInMemory();
    // Commits and closes the current store.
    static void Close();

    // $XDG_DATA_HOME/blockpuzzle/prefs.sqlite (or under ~/.local/share).
    static std::optional<std::filesystem::path> DefaultPath();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Commits the changes made so far, now.
    static void Save();

    // True while changes reach a database file.
    static bool IsFileBacked();

    // Moves on after every change made through this facade and whenever another store takes
    // over: a caller may keep a value it read after taking this number for as long as the
    // number stays the same, instead of asking the store again.
    static std::uint64_t ChangeCount();

    // Called once each time saving starts to fail (a full disk), from the saving thread; the
    // platform layer tells the player. Kept across Open.
    static void SetSaveFailureListener(std::function<void()> listener);

    // Called with the sentence a store opened from a file has for the player (progress cannot
    // be saved and why, or its unreadable file was set aside): for each store opened after it
    // is set, and at once for the current one. Kept across Open.
    static void SetOpenNoticeListener(std::function<void(const std::string&)> listener);

    // "<key>_unreadable": where a stored value that cannot be read is kept aside.
    static std::string UnreadableKeyOf(std::string_view key);
    // Logs that the value stored under key cannot be read (why says how) and keeps its text
    // under UnreadableKeyOf(key), so the next write of key destroys nothing a later version
    // might still read. The caller then starts from its defaults.
    static void KeepUnreadable(std::string_view key, std::string_view text, std::string_view why);
    // The integer under key; a value of another type there (a number beyond the integer range
    // is kept as a float) is kept unreadable as above and gives the default.
    static int GetIntKeepingOther(std::string_view key, int defaultValue = 0);
    // The same, with none for a missing key or a value kept unreadable.
    static std::optional<int> FindIntKeepingOther(std::string_view key);
    // The text under key; none for a missing key, and for a number there, which is kept
    // unreadable as above.
    static std::optional<std::string> FindStringKeepingOther(std::string_view key);

private:
    static std::shared_ptr<PreferenceStore> Current();
    static void Install(std::shared_ptr<PreferenceStore> store);
    static void InstallFrameHook();
    static void SaveAtFrameEnd();
    static bool CommitCurrent();
    static void NoteChange();
};

}  // namespace engine
