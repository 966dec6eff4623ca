/*
 * Loads the stored table into a map when a file is opened, answers reads from that map and carries
 * changes back in batches. Open goes through Attach and Configure, and the kind of failure they
 * report picks between a fresh file and a store without a database. A setter changes values_ and
 * queues the same change in pending_ under stateMutex_; Commit takes the queue and writes it
 * holding only databaseMutex_, so readers do not wait for the disk. Where both mutexes are held,
 * databaseMutex_ is taken first.
 */
#include "engine/storage/PreferenceStore.h"

#include <sqlite3.h>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/SqliteStatement.h"
#include "engine/storage/UserDirs.h"

namespace engine {

namespace {

// The type column; the numbers are part of the file format.
enum class StoredType : int { Int = 0, Float = 1, String = 2 };

// Attach and NoteRecovery compare names with this one: a store opened under it makes no folder,
// asks for no exclusive lock and does not count as file-backed.
constexpr std::string_view kInMemoryName = ":memory:";
constexpr std::string_view kSetAsideSuffix = ".unreadable";

// The value column has no declared type, so SQLite keeps a value in the storage class it was bound
// with: the text "12" stays text. The readers below depend on that when they check the column's
// type.
constexpr std::string_view kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences ("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
// count(*) gives a row even when the table is absent, so HasPreferencesTable can treat any other
// result as an error.
constexpr std::string_view kFindTable =
    "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'preferences'";
constexpr std::string_view kSelectAll = "SELECT key, type, value FROM preferences";
// The key is ?1 here and in kDeleteOne, so WriteBatch binds it the same way for both; BindValue
// fills ?2 and ?3.
constexpr std::string_view kUpsert =
    "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr std::string_view kDeleteOne = "DELETE FROM preferences WHERE key = ?1";
constexpr std::string_view kDeleteAll = "DELETE FROM preferences";

std::string Describe(int resultCode) {
    if (resultCode == SQLITE_BUSY || resultCode == SQLITE_LOCKED) {
        return "it is in use by another process";
    }
    return sqlite3_errstr(resultCode);
}

// A path as the file name of an SQLite URI: the characters a URI gives a meaning escaped.
std::string UriPathOf(const std::filesystem::path& file) {
    std::string escaped;
    for (const char c : file.string()) {
        // '%' is escaped along with the others, otherwise a name that already contains "%23" would
        // be decoded to '#'. For example, "a#1%.db" becomes "a%231%25.db".
        if (c == '%' || c == '?' || c == '#') {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", static_cast<unsigned char>(c));
            escaped += code;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// Compares in 64 bits: narrowing the column to int first could turn 4294967296 into 0 and pass it
// off as Int.
bool IsType(std::int64_t column, StoredType type) {
    return column == static_cast<std::int64_t>(type);
}

// Every reader asks for the column's type before its value: reading a value may convert it.
std::optional<PreferenceValue> ReadInt(const SqliteStatement& row, int column) {
    if (row.ColumnType(column) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    const std::int64_t value = row.ColumnInt(column);
    // The column can hold any 64-bit integer. With a 32-bit int, 2147483648 is one past the
    // largest value and counts as unreadable instead of wrapping to a negative number.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return PreferenceValue(static_cast<int>(value));
}

std::optional<PreferenceValue> ReadFloat(const SqliteStatement& row, int column) {
    switch (row.ColumnType(column)) {
        case SQLITE_NULL:  // SQLite keeps a NaN as NULL.
            return PreferenceValue(std::numeric_limits<float>::quiet_NaN());
        // An integer under the Float type is still a usable number, so it is accepted. BindValue
        // stores a float as a double, which holds it exactly, so narrowing gives back the same
        // float.
        case SQLITE_FLOAT:
        case SQLITE_INTEGER: return PreferenceValue(static_cast<float>(row.ColumnDouble(column)));
        default: return std::nullopt;
    }
}

std::optional<PreferenceValue> ReadText(const SqliteStatement& row, int column) {
    if (row.ColumnType(column) != SQLITE_TEXT) {
        return std::nullopt;
    }
    const std::string_view text = row.ColumnText(column);
    // The same bound as in Accepts: a text of exactly 16777216 bytes passes in both places, one
    // byte more fails in both.
    if (text.size() > PreferenceStore::kMaxTextBytes) {
        return std::nullopt;
    }
    return PreferenceValue(std::string(text));
}

// Reads one row's value; none when the row does not hold what its type column says.
std::optional<PreferenceValue> ReadValue(const SqliteStatement& row) {
    // These positions follow the column order of kSelectAll, where the key is column 0.
    constexpr int kTypeColumn = 1;
    constexpr int kValueColumn = 2;
    if (row.ColumnType(kTypeColumn) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    const std::int64_t type = row.ColumnInt(kTypeColumn);
    if (IsType(type, StoredType::Int)) {
        return ReadInt(row, kValueColumn);
    }
    if (IsType(type, StoredType::Float)) {
        return ReadFloat(row, kValueColumn);
    }
    if (IsType(type, StoredType::String)) {
        return ReadText(row, kValueColumn);
    }
    return std::nullopt;
}

// The type number goes in beside the value because the storage class alone is not enough: a NaN
// ends up as NULL, and only the Float number lets ReadValue turn it back into a NaN.
void BindValue(SqliteStatement& statement, const PreferenceValue& value) {
    constexpr int kTypeParameter = 2;
    constexpr int kValueParameter = 3;
    if (const int* number = std::get_if<int>(&value)) {
        statement.BindInt(kTypeParameter, static_cast<int>(StoredType::Int));
        statement.BindInt(kValueParameter, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        statement.BindInt(kTypeParameter, static_cast<int>(StoredType::Float));
        statement.BindDouble(kValueParameter, *real);
    } else {
        statement.BindInt(kTypeParameter, static_cast<int>(StoredType::String));
        statement.BindText(kValueParameter, std::get<std::string>(value));
    }
}

}  // namespace

PreferenceStore::Failure PreferenceStore::FailureOf(int resultCode) {
    // The low byte is the primary result code, so extended codes fall in with their family: 517
    // (SQLITE_BUSY_SNAPSHOT) & 0xff is 5, SQLITE_BUSY. The kind steers Open: Unreadable moves the
    // file aside, ReadOnly still loads its values, the others start empty in memory.
    switch (resultCode & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return {Failure::Kind::InUse, "another running copy of the game is using the save file"};
        case SQLITE_READONLY: return {Failure::Kind::ReadOnly, "the save file is read-only"};
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT: return {Failure::Kind::Unreadable, "the save file is not a preference store"};
        case SQLITE_FULL: return {Failure::Kind::Unusable, "the disk is full"};
        default: return {Failure::Kind::Unusable, std::string("the save file cannot be used: ") + sqlite3_errstr(resultCode)};
    }
}

// The statements a commit needs, prepared once and reused. ReadExisting also builds a temporary
// set, just to learn whether an existing table accepts them.
struct PreferenceStore::Statements {
    SqliteStatement begin, commit, rollback, upsert, deleteOne, deleteAll;

    explicit Statements(sqlite3* db)
        : begin(db, "BEGIN"),
          commit(db, "COMMIT"),
          rollback(db, "ROLLBACK"),
          upsert(db, kUpsert),
          deleteOne(db, kDeleteOne),
          deleteAll(db, kDeleteAll) {}

    // Preparing doubles as a check of the table's shape: kUpsert does not compile unless the
    // columns key, type and value exist and key has a uniqueness constraint for ON CONFLICT.
    int FirstFailure() const {
        for (const SqliteStatement* statement :
             {&begin, &commit, &rollback, &upsert, &deleteOne, &deleteAll}) {
            if (!statement->valid()) {
                return statement->prepareResult();
            }
        }
        return SQLITE_OK;
    }
};

void PreferenceStore::DatabaseCloser::operator()(sqlite3* db) const {
    // sqlite3_close refuses to close a connection that still has unfinalized statements, so
    // statements_ must go before db_. Attach resets them in that order, and the members are
    // declared so that destruction follows it too.
    sqlite3_close(db);
}

PreferenceStore::PreferenceStore() = default;

PreferenceStore::~PreferenceStore() {
    // If this last write is the first to fail, the listener is called from here, so whatever it
    // captured must still be alive. Changes that cannot be written now are lost with the object.
    Commit();
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file) {
    // The constructor is private, which std::make_unique cannot reach, hence the plain new.
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    Failure failure;
    if (store->Attach(file, failure)) {
        return store;
    }
    // Only an unreadable file is moved; one that is busy or read-only may hold good data and stays
    // where it is. When OpenAfresh fails it updates failure, so InMemoryAfter reports the latest
    // reason.
    if (failure.kind == Failure::Kind::Unreadable) {
        if (auto fresh = OpenAfresh(file, failure)) {
            return fresh;
        }
    }
    return InMemoryAfter(file, failure);
}

std::filesystem::path PreferenceStore::SetAsideNameOf(const std::filesystem::path& file) {
    constexpr int kMaxNumbered = 1000;
    std::filesystem::path aside = file;
    aside += kSetAsideSuffix;
    std::error_code error;
    // symlink_status does not follow links, so a dangling link also counts as a taken name. With
    // "save.db.unreadable" present, the next name tried is "save.db.unreadable-2".
    for (int number = 2; std::filesystem::symlink_status(aside, error).type() != std::filesystem::file_type::not_found &&
                         number <= kMaxNumbered;
         ++number) {
        aside = file;
        aside += std::string(kSetAsideSuffix) + "-" + std::to_string(number);
    }
    return aside;
}

// Moves the file (with its journal files, so that the copy stays whole) out of the way and
// starts a fresh store in its place; none when either cannot be done.
std::unique_ptr<PreferenceStore> PreferenceStore::OpenAfresh(const std::filesystem::path& file, Failure& failure) {
    const std::filesystem::path aside = SetAsideNameOf(file);
    std::error_code error;
    // The new name is in the same folder, so this is a plain rename and not a copy between file
    // systems. The failed Attach has already let go of its connection to the file.
    std::filesystem::rename(file, aside, error);
    if (error) {
        failure.why += "; it cannot be moved aside";
        return nullptr;
    }
    // SQLite looks for a database's journals under its name plus these suffixes. Left behind, they
    // would stand beside the fresh file as if they were its own.
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path from = file;
        from += journal;
        std::filesystem::path to = aside;
        to += journal;
        std::error_code ignored;
        if (std::filesystem::exists(from, ignored)) {
            std::filesystem::rename(from, to, ignored);
        }
    }
    Log::Error("Preferences: '" + file.string() + "' cannot be read (" + failure.why + "); it is kept as '" +
               aside.string() + "' and a new store starts in its place");
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    Failure fresh;
    // Nothing is at the path now, so Attach creates an empty database there. If that fails too,
    // its reason replaces the old one, because it is what keeps progress from being saved.
    if (!store->Attach(file, fresh)) {
        failure = fresh;
        return nullptr;
    }
    store->openNotice_ = "Saved progress could not be read; it was kept as " + aside.filename().string() +
                         " and a new save begins";
    return store;
}

// The store that a file which cannot be used leaves: in memory, holding what a read-only file
// holds, and saying why nothing will be saved.
std::unique_ptr<PreferenceStore> PreferenceStore::InMemoryAfter(const std::filesystem::path& file,
                                                                const Failure& failure) {
    // This store ends up without a connection: reads and writes work on the maps, and Commit
    // discards the queue and returns true.
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    const bool read = failure.kind == Failure::Kind::ReadOnly && store->ReadOnlyValues(file);
    Log::Error("Preferences: cannot use '" + file.string() + "' (" + failure.why + "); running on an in-memory store" +
               (read ? " from its values" : "") + ", nothing will be saved");
    store->openNotice_ = "Progress cannot be saved: " + failure.why;
    return store;
}

// Loads the rows of a file that cannot be written, then lets go of it. A file whose journal
// cannot be opened beside it (a read-only folder) is read as it stands.
bool PreferenceStore::ReadOnlyValues(const std::filesystem::path& file) {
    // The plain read-only open is tried first because immutable=1 tells SQLite that the file
    // cannot change, which switches off its locking.
    for (const char* options : {"?mode=ro", "?mode=ro&immutable=1"}) {
        sqlite3* raw = nullptr;
        const std::string uri = "file:" + UriPathOf(file) + options;
        const int opened = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        db_.reset(raw);
        Failure failure;
        // The order matters: each check needs the one before it. A missing table counts as not
        // read, just like an error.
        const bool read = opened == SQLITE_OK && HasPreferencesTable(failure).value_or(false) && ReadExisting(failure);
        db_.reset();
        if (read) {
            return true;
        }
        // A failed try may have loaded some rows before it stopped; they are dropped so that the
        // next try, or the empty store, does not start with half a file.
        std::lock_guard lock(stateMutex_);
        values_.clear();
        pending_.clear();
    }
    return false;
}

const std::optional<std::string>& PreferenceStore::OpenNotice() const {
    return openNotice_;
}

std::optional<std::string> PreferenceStore::TakeOpenNotice() {
    // The exchange is atomic, so when two threads ask at once only one gets the notice. The text
    // itself needs no lock: it is set before Open hands the store out and does not change
    // afterwards.
    if (!openNotice_ || noticeTaken_.exchange(true)) {
        return std::nullopt;
    }
    return openNotice_;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    Failure failure;
    if (!store->Attach(std::filesystem::path(kInMemoryName), failure)) {
        // The store is returned even then; without a connection it works from its maps alone.
        Log::Error("Preferences: cannot open an in-memory database (" + failure.why + ")");
    }
    return store;
}

bool PreferenceStore::Attach(const std::filesystem::path& file, Failure& failure) {
    const bool isFile = file.native() != kInMemoryName;
    // SQLite takes an empty name as a request for a temporary database, which would accept writes
    // and then disappear. This and the next two refusals keep the default kind Unusable, so Open
    // goes straight to InMemoryAfter.
    if (file.empty()) {
        failure.why = "no save file is named";
        return false;
    }
    // SQLite creates a missing file but not the folders above it.
    if (isFile && file.has_parent_path() && !UserDirs::CreatePrivateDir(file.parent_path())) {
        failure.why = "the save file's folder cannot be made";
        return false;
    }
    std::error_code ignored;
    if (isFile && std::filesystem::is_directory(file, ignored)) {
        failure.why = "a folder stands where the save file belongs";
        return false;
    }
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // sqlite3_open_v2 usually gives a handle even when it fails, and that handle must be closed
    // too, so db_ takes it before the result is looked at.
    db_.reset(raw);
    if (opened != SQLITE_OK) {
        failure = FailureOf(opened);
        db_.reset();
        return false;
    }
    if (!Configure(isFile, failure)) {
        // Puts the object back as it was before the attempt. LoadRows may already have filled the
        // maps. No lock is needed, since no other thread has the store yet.
        statements_.reset();
        db_.reset();
        values_.clear();
        pending_.clear();
        return false;
    }
    location_ = file.string();
    fileBacked_ = isFile;
    return true;
}

// Reads the file before anything writes to it, so that a file the store refuses (not a
// database, or a "preferences" table of another shape) is kept byte for byte as it was.
bool PreferenceStore::Configure(bool isFile, Failure& failure) {
    // SQLite opens a write-protected file read-only without an error even when READWRITE is asked
    // for, so success at opening does not show that the file can be written.
    if (sqlite3_db_readonly(db_.get(), "main") == 1) {
        failure = FailureOf(SQLITE_READONLY);
        return false;
    }
    // One process owns the file; a second instance gets a clear error instead of racing writes.
    if (const int locking = isFile ? Execute("PRAGMA locking_mode = EXCLUSIVE") : SQLITE_DONE; locking != SQLITE_DONE) {
        failure = FailureOf(locking);
        return false;
    }
    // None is an error, false a new or empty database that gets its table below, and true a table
    // that has to pass ReadExisting first.
    const std::optional<bool> hasTable = HasPreferencesTable(failure);
    if (!hasTable || (*hasTable && !ReadExisting(failure))) {
        return false;
    }
    // WAL with synchronous NORMAL: a commit is durable against a killed process and costs no
    // sync of the file; only a power cut can lose the last commits.
    int result = Execute("PRAGMA journal_mode = WAL");
    // Each step runs only after the previous one succeeded, so result ends up as the first
    // failure. An in-memory database keeps its own journal mode, which SQLite does not treat as an
    // error.
    if (result == SQLITE_DONE) {
        result = Execute("PRAGMA synchronous = NORMAL");
    }
    if (result == SQLITE_DONE) {
        result = Execute(kCreateTable);
    }
    if (result != SQLITE_DONE) {
        failure = FailureOf(result);
        return false;
    }
    // This has to follow kCreateTable: in a new database the statements would not compile before
    // the table exists.
    statements_ = std::make_unique<Statements>(db_.get());
    if (const int prepared = statements_->FirstFailure(); prepared != SQLITE_OK) {
        failure = FailureOf(prepared);
        return false;
    }
    return true;
}

// Reading the schema is also what finds a file that is not a database.
std::optional<bool> PreferenceStore::HasPreferencesTable(Failure& failure) {
    SqliteStatement query(db_.get(), kFindTable);
    // The error may show up when the query is prepared or when it is stepped, so whichever result
    // applies goes to FailureOf.
    const int result = query.valid() ? query.Step() : query.prepareResult();
    if (result != SQLITE_ROW) {
        failure = FailureOf(result);
        return std::nullopt;
    }
    return query.ColumnInt(0) > 0;
}

// An existing table must take every statement the store writes with, and its rows must load.
bool PreferenceStore::ReadExisting(Failure& failure) {
    // The statements are prepared but not run, so the probe changes nothing. A failure to prepare
    // is reported as Unreadable, which makes Open set the file aside.
    const Statements probe(db_.get());
    if (const int prepared = probe.FirstFailure(); prepared != SQLITE_OK) {
        failure = {Failure::Kind::Unreadable, "its preferences table has another shape"};
        return false;
    }
    return LoadRows(failure);
}

bool PreferenceStore::LoadRows(Failure& failure) {
    SqliteStatement select(db_.get(), kSelectAll);
    if (!select.valid()) {
        failure = FailureOf(select.prepareResult());
        return false;
    }
    std::size_t skipped = 0;
    std::vector<std::string> keptAside;
    int result = SQLITE_ROW;
    while ((result = select.Step()) == SQLITE_ROW) {
        const std::string_view key =
            select.ColumnType(0) == SQLITE_TEXT ? select.ColumnText(0) : std::string_view();
        // A key that is not text became an empty view above and is skipped here. Entries added by
        // KeepAside are in values_ too and count towards kMaxRows. Skipping queues no change, so
        // the row stays in the table.
        if (key.empty() || key.size() > kMaxKeyBytes || values_.size() >= kMaxRows) {
            ++skipped;
            continue;
        }
        std::optional<PreferenceValue> value = ReadValue(select);
        if (!value) {
            std::string owner(key);
            // Asking for the text converts a number, so an Int row holding 3000000000, too large
            // for a 32-bit int, is kept as the text "3000000000".
            if (KeepAside(owner, select.ColumnText(2))) {
                keptAside.push_back(std::move(owner));
            } else {
                ++skipped;
            }
            continue;
        }
        // emplace leaves an existing entry alone. If the row "a" was just kept as "a_unreadable",
        // an older row of that name does not displace it, and values_ stays in step with pending_.
        values_.emplace(std::string(key), std::move(*value));
    }
    // The loop ends on anything that is not a row; only SQLITE_DONE means the whole table was
    // read. The callers clear what a broken-off load leaves behind.
    if (result != SQLITE_DONE) {
        failure = FailureOf(result);
        return false;
    }
    ReportUnreadable(keptAside, skipped);
    return true;
}

// The text of a value its reader cannot take is kept under the owner's unreadable key (and
// written with the next commit), as the game's own readers do with damaged records.
bool PreferenceStore::KeepAside(const std::string& key, std::string_view text) {
    // Takes no lock itself: Store calls it under stateMutex_, and LoadRows runs before the store
    // is shared.
    std::string aside = UnreadableKeyOf(key);
    // A key that already ends in the suffix is refused, so no "a_unreadable_unreadable" chains
    // build up. The suffix has 11 bytes, so a key of up to 4085 bytes still fits within
    // kMaxKeyBytes.
    if (key.ends_with(kUnreadableSuffix) || aside.size() > kMaxKeyBytes || text.size() > kMaxTextBytes) {
        return false;
    }
    // The key is copied here and moved in the next line, so the two must stay in this order.
    pending_.insert_or_assign(aside, PreferenceValue(std::string(text)));
    values_.insert_or_assign(std::move(aside), PreferenceValue(std::string(text)));
    return true;
}

void PreferenceStore::ReportUnreadable(const std::vector<std::string>& keptAside, std::size_t skipped) {
    constexpr std::size_t kNamesShown = 8;
    if (!keptAside.empty()) {
        std::string names;
        for (std::size_t i = 0; i < keptAside.size() && i < kNamesShown; ++i) {
            names += (i == 0 ? "'" : ", '") + keptAside[i] + "'";
        }
        // Ten keys kept aside give eight names followed by " and 2 more", which bounds the length
        // of the log line.
        if (keptAside.size() > kNamesShown) {
            names += " and " + std::to_string(keptAside.size() - kNamesShown) + " more";
        }
        Log::Error("Preferences: the stored values of " + names +
                   " cannot be read; each is kept under its key + '" + std::string(kUnreadableSuffix) +
                   "' and read as missing");
    }
    if (skipped > 0) {
        Log::Warning("Preferences: skipped " + std::to_string(skipped) + " unreadable entries");
    }
}

std::string PreferenceStore::UnreadableKeyOf(std::string_view key) {
    return std::string(key) + std::string(kUnreadableSuffix);
}

int PreferenceStore::Execute(std::string_view sql) {
    SqliteStatement statement(db_.get(), sql);
    return statement.valid() ? statement.Run() : statement.prepareResult();
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(stateMutex_);
    const auto found = values_.find(key);
    // get_if gives null when the value is of another type, so numbers are not converted: a key
    // holding the int 3 gives GetFloat its default. The three getters share this pattern.
    const int* value = found == values_.end() ? nullptr : std::get_if<int>(&found->second);
    return value == nullptr ? defaultValue : *value;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(stateMutex_);
    const auto found = values_.find(key);
    const float* value = found == values_.end() ? nullptr : std::get_if<float>(&found->second);
    return value == nullptr ? defaultValue : *value;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(stateMutex_);
    const auto found = values_.find(key);
    const std::string* value = found == values_.end() ? nullptr : std::get_if<std::string>(&found->second);
    return value == nullptr ? std::string(defaultValue) : *value;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Store(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    Store(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Store(key, std::string(value));
}

bool PreferenceStore::Accepts(std::string_view key, std::size_t textBytes) const {
    // An empty key is refused because LoadRows would skip it at the next start. The check uses
    // only its arguments and constants, so Store can call it before locking.
    if (key.empty() || key.size() > kMaxKeyBytes) {
        Log::Error("Preferences: refused a key of " + std::to_string(key.size()) + " bytes");
        return false;
    }
    if (textBytes > kMaxTextBytes) {
        Log::Error("Preferences: refused a value of " + std::to_string(textBytes) + " bytes for '" +
                   std::string(key) + "'");
        return false;
    }
    return true;
}

void PreferenceStore::Store(std::string_view key, PreferenceValue value) {
    const std::string* text = std::get_if<std::string>(&value);
    if (!Accepts(key, text == nullptr ? 0 : text->size())) {
        return;
    }
    std::optional<std::string> keptAside;
    {
        std::lock_guard lock(stateMutex_);
        // This must come before the assignments below, since it reads the old value that they
        // replace.
        keptAside = KeepOtherTypeAside(key, value);
        // Queue and map change under the same lock, so a commit cannot take one without the other.
        // The queue gets a copy, after which the map can take the value itself.
        pending_.insert_or_assign(std::string(key), value);
        values_.insert_or_assign(std::string(key), std::move(value));
    }
    // Logged after the lock is released, so that readers do not wait for the log.
    if (keptAside) {
        Log::Error("Preferences: '" + std::string(key) + "' held a value of another type, which is kept under '" +
                   *keptAside + "' before the new one is stored");
    }
}

// Under stateMutex_. The key it was kept under; none when the type is the same, or the text
// is kept there already (its reader kept it aside before writing).
std::optional<std::string> PreferenceStore::KeepOtherTypeAside(std::string_view key, const PreferenceValue& value) {
    const auto found = values_.find(key);
    if (found == values_.end() || found->second.index() == value.index()) {
        return std::nullopt;
    }
    // When "gold" holds the int 5 and a text is stored over it, "5" is what goes under
    // "gold_unreadable".
    std::string text = TextOf(found->second);
    std::string aside = UnreadableKeyOf(key);
    if (const auto kept = values_.find(aside); kept != values_.end()) {
        const std::string* keptText = std::get_if<std::string>(&kept->second);
        if (keptText != nullptr && *keptText == text) {
            return std::nullopt;
        }
    }
    if (!KeepAside(std::string(key), text)) {
        return std::nullopt;
    }
    return aside;
}

std::string PreferenceStore::TextOf(const PreferenceValue& value) {
    if (const std::string* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    if (const int* number = std::get_if<int>(&value)) {
        return std::to_string(*number);
    }
    // Nine significant digits are enough to tell any two floats apart: 0.1f gives "0.100000001",
    // which reads back as the same float.
    constexpr int kFloatDigits = 9;
    char text[32];
    std::snprintf(text, sizeof text, "%.*g", kFloatDigits, static_cast<double>(std::get<float>(value)));
    return text;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard lock(stateMutex_);
    return values_.find(key) != values_.end();
}

std::optional<PreferenceValue> PreferenceStore::Find(std::string_view key) const {
    std::lock_guard lock(stateMutex_);
    const auto found = values_.find(key);
    // The value is copied while the lock is held, so the caller's result is unaffected by later
    // changes.
    return found == values_.end() ? std::nullopt : std::optional<PreferenceValue>(found->second);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(stateMutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return;
    }
    values_.erase(found);
    // The empty entry replaces a value queued earlier for this key, and WriteBatch turns it into
    // kDeleteOne. A missing key returned above without queuing anything.
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(stateMutex_);
    values_.clear();
    // Changes queued so far would be wiped anyway, because WriteBatch clears the table before it
    // applies the queue. Set a, DeleteAll, set b therefore leaves only b.
    pending_.clear();
    clearAllPending_ = true;
}

bool PreferenceStore::HasPendingWrites() const {
    std::lock_guard lock(stateMutex_);
    return clearAllPending_ || !pending_.empty();
}

bool PreferenceStore::IsFileBacked() const {
    return fileBacked_;
}

void PreferenceStore::SetWriteFailureListener(std::function<void()> listener) {
    // Waits for a running commit, because Commit copies the listener under this mutex.
    std::lock_guard databaseLock(databaseMutex_);
    writeFailureListener_ = std::move(listener);
}

bool PreferenceStore::Commit() {
    std::function<void()> tell;
    bool written = true;
    {
        // Taken before the queue is emptied: otherwise two threads could take batches in one order
        // and write them in the other, leaving an older value in the file.
        std::lock_guard databaseLock(databaseMutex_);
        Batch batch;
        {
            std::lock_guard lock(stateMutex_);
            if (!clearAllPending_ && pending_.empty()) {
                return true;
            }
            // Taking the queue leaves an empty one behind, so setters can go on queuing while this
            // batch is written.
            batch.clearAll = std::exchange(clearAllPending_, false);
            batch.changes = std::exchange(pending_, {});
        }
        // Without a connection there is nowhere to write. Dropping the batch keeps the queue from
        // growing, and the values stay readable in values_.
        if (!db_) {
            return true;
        }
        const int result = WriteBatch(batch);
        written = result == SQLITE_DONE;
        if (written) {
            NoteRecovery();
        } else {
            Requeue(std::move(batch));
            if (NoteFailure(result)) {
                // Only copied here and called below, after databaseMutex_ is released, so the
                // listener may itself call Commit or SetWriteFailureListener without a deadlock.
                tell = writeFailureListener_;
            }
        }
    }
    if (tell) {
        tell();
    }
    return written;
}

int PreferenceStore::WriteBatch(const Batch& batch) {
    Statements& sql = *statements_;
    int result = sql.begin.Run();
    // The clearing comes first because the queued changes were made after DeleteAll and must
    // survive it.
    if (result == SQLITE_DONE && batch.clearAll) {
        result = sql.deleteAll.Run();
    }
    for (auto change = batch.changes.begin(); result == SQLITE_DONE && change != batch.changes.end();
         ++change) {
        // An entry without a value is a deletion; it needs only the key, so BindValue is skipped
        // for it.
        SqliteStatement& statement = change->second ? sql.upsert : sql.deleteOne;
        statement.BindText(1, change->first);
        if (change->second) {
            BindValue(statement, *change->second);
        }
        result = statement.Run();
    }
    if (result == SQLITE_DONE) {
        result = sql.commit.Run();
    }
    // After some errors, such as a full disk, SQLite may already have rolled back, and a second
    // ROLLBACK would itself fail. Autocommit is off only while a transaction is open. The
    // rollback's own result is ignored, so the caller sees the first failure.
    if (result != SQLITE_DONE && !sqlite3_get_autocommit(db_.get())) {
        sql.rollback.Run();
    }
    return result;
}

// Puts a batch that did not reach the file back in front of what was changed since: the newer
// changes win, and a DeleteAll made since makes the old batch moot.
void PreferenceStore::Requeue(Batch batch) {
    std::lock_guard lock(stateMutex_);
    if (clearAllPending_) {
        return;
    }
    for (auto& [key, change] : batch.changes) {
        // try_emplace keeps an entry that is already there: if the batch held a=1 and b=1 and a
        // was set to 2 meanwhile, the queue ends with a=2 and b=1.
        pending_.try_emplace(key, std::move(change));
    }
    // The flag is false at this point, so this restores the batch's own DeleteAll. The next commit
    // runs it before the merged changes, both old and new.
    clearAllPending_ = batch.clearAll;
}

// True for the first failure after a good write: the one that is told.
bool PreferenceStore::NoteFailure(int resultCode) {
    fileBacked_ = false;
    // failing_ stays true until NoteRecovery, so the repeated tries during one outage log and tell
    // only once.
    if (std::exchange(failing_, true)) {
        return false;
    }
    Log::Error("Preferences: writing '" + location_ + "' failed (" + Describe(resultCode) +
               "); changes are kept in memory and written as soon as the file can be written");
    return true;
}

void PreferenceStore::NoteRecovery() {
    // Called after each good write, but acts only on the first one after a failure. A store opened
    // in memory stays not file-backed even then.
    if (std::exchange(failing_, false)) {
        fileBacked_ = location_ != kInMemoryName;
        Log::Info("Preferences: '" + location_ + "' can be written again; every change is saved");
    }
}

}  // namespace engine
