// One prepared SQLite statement, finalised when it goes. Values are always bound as
// parameters, never written into the SQL text. Used by the preference store.
#pragma once

#include <cstdint>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // The result code of sqlite3_prepare_v2 (SQLITE_OK when the statement can be used).
    int prepareResult() const { return prepareResult_; }
    bool valid() const { return statement_ != nullptr; }

    // Parameters are numbered from 1.
    void BindText(int index, std::string_view text);
    void BindInt(int index, std::int64_t value);
    void BindDouble(int index, double value);

    // One step: SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    // Steps to the end, then resets for the next use; returns SQLITE_DONE or the error code.
    int Run();
    // Rewinds and clears the bindings.
    void Reset();

    // Columns are numbered from 0.
    int ColumnType(int column) const;
    std::int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    std::string_view ColumnText(int column) const;

private:
    sqlite3_stmt* statement_ = nullptr;
    int prepareResult_ = 0;
};

}  // namespace engine
