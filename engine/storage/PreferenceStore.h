// The preference store: integers, floats and texts by key, kept in one SQLite table
// (key -> type, value). Reads come from a map in memory; writes go to the map at once and are
// queued for the database, where Commit() writes the whole queue in one transaction. The
// `Preferences` facade commits at the end of every frame and on Save, so a killed process loses
// at most the current frame. A file that is no preference store is set aside under a new name
// and a fresh store starts in its place; a database that cannot be written (read-only, held by
// another running copy, no room, no place for it) is never touched: the store then runs in
// memory only, starting from what could be read, and says why in OpenNotice(). A write that fails (a full disk) keeps its changes queued, and every
// later commit tries again, so once the file can be written everything in memory reaches it.
// Safe to call from any thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

using PreferenceValue = std::variant<int, float, std::string>;

class PreferenceStore {
public:
    // Stored data is read as hostile: rows beyond these bounds are skipped on load, and writes
    // beyond them are refused, so everything written can be read back.
    static constexpr std::size_t kMaxKeyBytes = 4096;
    static constexpr std::size_t kMaxTextBytes = 16 * 1024 * 1024;
    static constexpr std::size_t kMaxRows = 1000000;
    // A stored value that cannot be read is kept, as text, under its key with this suffix.
    static constexpr std::string_view kUnreadableSuffix = "_unreadable";
    static std::string UnreadableKeyOf(std::string_view key);
    // A value as the text kept aside for it (a float with the digits to read it back exactly).
    static std::string TextOf(const PreferenceValue& value);

    // Opens (creating it and its folder) the database at file. Never fails: a file that is not
    // a preference database (or holds a table of another shape) is renamed to
    // SetAsideNameOf(file) and a fresh one is created; one that is in use by another process
    // or cannot be written gives one error line and a store that lives in memory only (with
    // the values of a read-only file). Rows whose value does not hold what their type says
    // read as missing; their text is kept under UnreadableKeyOf(key).
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);
    // "<file>.unreadable", or "<file>.unreadable-2" and up when that is taken.
    static std::filesystem::path SetAsideNameOf(const std::filesystem::path& file);
    // A store on an SQLite in-memory database: the same code paths, nothing kept.
    static std::unique_ptr<PreferenceStore> OpenInMemory();

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A key that is missing or holds another type gives the default.
    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;

    // Writing a value of another type over a key's value makes the old one unreadable to
    // whoever stores the new type: its text is kept under UnreadableKeyOf(key) first, and logged.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    // The value under key, of whatever type; none when the key is missing.
    std::optional<PreferenceValue> Find(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every change made since the last commit in one transaction. A failed write keeps
    // the changes for the next commit and returns false; the first failure after a good write
    // is logged and told to the write-failure listener, the first good write after it is logged.
    bool Commit();

    // Called (outside the store's locks, on the committing thread) when writing starts to fail.
    void SetWriteFailureListener(std::function<void()> listener);

    // True while changes reach a database file (not an in-memory one, not while writes fail).
    bool IsFileBacked() const;
    bool HasPendingWrites() const;

    // What the player should hear of how Open went, in a sentence: that progress cannot be
    // saved and why, or that an unreadable file was set aside. None when all went well.
    const std::optional<std::string>& OpenNotice() const;
    // The notice the first time it is asked for, none after: the player hears it once.
    std::optional<std::string> TakeOpenNotice();

private:
    // Why a file cannot be used, in a few words, and what the start-up can do about it.
    struct Failure {
        enum class Kind { Unusable, ReadOnly, InUse, Unreadable };
        Kind kind = Kind::Unusable;
        std::string why;
    };
    static Failure FailureOf(int resultCode);

    struct Statements;
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    // One queued change per key: a value to store, or none to delete the key.
    using PendingChanges = std::map<std::string, std::optional<PreferenceValue>, std::less<>>;
    struct Batch {
        bool clearAll = false;
        PendingChanges changes;
    };

    PreferenceStore();

    bool Attach(const std::filesystem::path& file, Failure& failure);
    bool Configure(bool isFile, Failure& failure);
    std::optional<bool> HasPreferencesTable(Failure& failure);
    bool ReadExisting(Failure& failure);
    bool LoadRows(Failure& failure);
    static std::unique_ptr<PreferenceStore> OpenAfresh(const std::filesystem::path& file, Failure& failure);
    static std::unique_ptr<PreferenceStore> InMemoryAfter(const std::filesystem::path& file, const Failure& failure);
    bool ReadOnlyValues(const std::filesystem::path& file);
    bool KeepAside(const std::string& key, std::string_view text);
    static void ReportUnreadable(const std::vector<std::string>& keptAside, std::size_t skipped);
    int WriteBatch(const Batch& batch);
    void Requeue(Batch batch);
    bool NoteFailure(int resultCode);
    void NoteRecovery();
    void Store(std::string_view key, PreferenceValue value);
    std::optional<std::string> KeepOtherTypeAside(std::string_view key, const PreferenceValue& value);
    bool Accepts(std::string_view key, std::size_t textBytes) const;
    int Execute(std::string_view sql);

    mutable std::mutex stateMutex_;
    std::map<std::string, PreferenceValue, std::less<>> values_;
    PendingChanges pending_;
    bool clearAllPending_ = false;

    // Held across a whole commit so that batches reach the database in the order they were taken.
    std::mutex databaseMutex_;
    std::unique_ptr<sqlite3, DatabaseCloser> db_;
    std::unique_ptr<Statements> statements_;
    std::string location_;
    std::atomic<bool> fileBacked_ = false;
    std::optional<std::string> openNotice_;
    std::atomic<bool> noticeTaken_ = false;
    bool failing_ = false;  // under databaseMutex_
    std::function<void()> writeFailureListener_;  // under databaseMutex_
};

}  // namespace engine
