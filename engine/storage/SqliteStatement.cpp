/*
 * Owns one compiled statement: the constructor prepares it, the Bind methods fill its parameters,
 * and Step moves to a row that the Column methods then read. A failed prepare leaves a null
 * statement, which Step reports as SQLITE_MISUSE. To use the statement again, call Reset, or Run,
 * which ends with it.
 */
#include "engine/storage/SqliteStatement.h"

#include <sqlite3.h>

namespace engine {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
    prepareResult_ = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr);
    if (prepareResult_ != SQLITE_OK) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

void SqliteStatement::BindText(int index, std::string_view text) {
    // A null pointer would bind SQL NULL instead of an empty text.
    const char* data = text.data() == nullptr ? "" : text.data();
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller's text need not
    // outlive it.
    sqlite3_bind_text64(statement_, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void SqliteStatement::BindInt(int index, std::int64_t value) {
    sqlite3_bind_int64(statement_, index, value);
}

void SqliteStatement::BindDouble(int index, double value) {
    sqlite3_bind_double(statement_, index, value);
}

int SqliteStatement::Step() {
    return statement_ == nullptr ? SQLITE_MISUSE : sqlite3_step(statement_);
}

int SqliteStatement::Run() {
    int result = Step();
    while (result == SQLITE_ROW) {
        result = Step();
    }
    // The result is already taken, so the caller gets the outcome of the stepping. Rows met on the
    // way are dropped.
    Reset();
    return result;
}

void SqliteStatement::Reset() {
    if (statement_ == nullptr) {
        return;
    }
    sqlite3_reset(statement_);
    // sqlite3_reset keeps the bound values; clearing them makes a parameter that is not bound
    // again NULL.
    sqlite3_clear_bindings(statement_);
}

int SqliteStatement::ColumnType(int column) const {
    return sqlite3_column_type(statement_, column);
}

std::int64_t SqliteStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(statement_, column);
}

double SqliteStatement::ColumnDouble(int column) const {
    return sqlite3_column_double(statement_, column);
}

std::string_view SqliteStatement::ColumnText(int column) const {
    // The text is fetched before its size because this call may convert the value to UTF-8, and
    // the size must be that of the converted bytes. The view points into SQLite's memory and ends
    // with the next Step or Reset.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    return text == nullptr ? std::string_view() : std::string_view(text, static_cast<std::size_t>(size));
}

}  // namespace engine
