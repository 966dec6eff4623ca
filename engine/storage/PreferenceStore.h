// The preference store: integers, floats and texts by key, kept in one SQLite table
// (key -> type, value). Reads come from a map in memory; writes go to the map at once and are
// queued for the database, where Commit() writes the whole queue in one transaction. The
// `Preferences` facade commits at the end of every frame and on Save, so a killed process loses
// at most the current frame. A database that cannot be used is never touched: the store then
// runs in memory only. Safe to call from any thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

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

    // Opens (creating it and its folder) the database at file. Never fails: a file that is not a
    // preference database, is in use by another process or cannot be written gives one error
    // line and a store that lives in memory only.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);
    // A store on an SQLite in-memory database: the same code paths, nothing kept.
    static std::unique_ptr<PreferenceStore> OpenInMemory();

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A key that is missing or holds another type gives the default.
    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every change made since the last commit in one transaction. A failed write is
    // reported once; the store then carries on in memory and this returns false.
    bool Commit();

    // True while changes reach a database file (not an in-memory one, not after a failure).
    bool IsFileBacked() const;
    bool HasPendingWrites() const;

private:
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

    bool Attach(const std::filesystem::path& file, std::string& failure);
    bool Configure(bool isFile, std::string& failure);
    bool LoadRows(std::string& failure);
    bool WriteBatch(const Batch& batch);
    void Detach(int resultCode);
    void Store(std::string_view key, PreferenceValue value);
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
};

}  // namespace engine
