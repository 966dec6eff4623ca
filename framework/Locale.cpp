/*
 * Answers text lookups from one map that is filled at the first GetString. EnsureLoaded reads both
 * packed tables through LoadStringTable, which cuts the text into rows, picks the row of the
 * current language and pairs its cells with the header's keys. The chosen language, the map and
 * the loaded flag share one State, so Reset can drop them together.
 */
#include "framework/Locale.h"

#include <array>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/native/DeviceLocale.h"
#include "engine/storage/CsvRow.h"
#include "engine/storage/Resources.h"
#include "framework/Debugger.h"

namespace Vantrel {
namespace {

using Row = std::vector<std::string>;

// Indexed by the value of LocaleType, so the order must follow the enum. The same names are
// compared with the first cell of each table row.
constexpr std::array<std::string_view, 5> kNames = {"EN", "SE", "DK", "NO", "DE"};
constexpr std::string_view kEscapedLineBreak = "\\n";

struct State {
    // MAX_LOCALE means that the language is not decided yet.
    LocaleType current = LocaleType::MAX_LOCALE;
    std::map<std::string, std::string> stringTable;
    bool loaded = false;
};

State& TheState()
{
    static State state;
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&Locale::Reset);
    return state;
}

LocaleType FromDeviceLanguage(const std::string& language)
{
    if (language == "da") return LocaleType::DK;
    if (language == "de") return LocaleType::DE;
    if (language == "no" || language == "nb" || language == "nn") return LocaleType::NO;
    if (language == "sv") return LocaleType::SE;
    return LocaleType::EN;
}

std::string UnescapeLineBreaks(std::string line)
{
    // The search resumes one character on, just behind the line break that replaced the two
    // characters.
    for (auto at = line.find(kEscapedLineBreak); at != std::string::npos; at = line.find(kEscapedLineBreak, at + 1))
        line.replace(at, kEscapedLineBreak.size(), "\n");
    return line;
}

std::vector<Row> ReadRows(const std::string& text)
{
    std::vector<Row> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Stripped first, so that in text with CR LF endings a blank line counts as empty and the
        // last cell keeps no stray character.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) break;  // an empty line ends the table
        // Unescaping waits until getline has cut the text; done earlier, a line break inside a
        // text would split its row in two.
        rows.push_back(engine::CsvRow::Split(UnescapeLineBreaks(std::move(line))));
    }
    return rows;
}

// The row of the language; without one, the table's last row.
const Row* FindLanguageRow(const std::vector<Row>& rows, std::string_view language)
{
    // A header alone holds no texts, and without this test the fallback below would return the
    // keys as a language.
    if (rows.size() < 2) return nullptr;
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (rows[i].front() == language) return &rows[i];
    return &rows.back();
}

void EnsureLoaded()
{
    State& state = TheState();
    if (state.loaded) return;
    // Set before loading, so a missing table is tried and logged once here and not again at each
    // GetString.
    state.loaded = true;
    Locale::LoadStringTable(Locale::kCommonTable);
    Locale::LoadStringTable(Locale::kStringTable);
}

} // namespace

std::string_view Locale::NameOf(LocaleType type)
{
    const auto index = static_cast<std::size_t>(type);
    return index < kNames.size() ? kNames[index] : std::string_view("MAX_LOCALE");
}

LocaleType Locale::current()
{
    State& state = TheState();
    // Decided only while unset; a later change of the device language has no effect until Reset.
    if (state.current == LocaleType::MAX_LOCALE) state.current = FromDeviceLanguage(engine::DeviceLocale::Language());
    return state.current;
}

std::string Locale::name() { return std::string(NameOf(current())); }

std::string Locale::GetString(const std::string& key)
{
    EnsureLoaded();
    const auto& table = TheState().stringTable;
    const auto found = table.find(key);
    return found == table.end() ? key : found->second;
}

// Can also be called directly for further tables. If that happens before the first GetString, its
// texts are in the map first and win over the same keys in the two standard tables.
bool Locale::LoadStringTable(const std::string& resName)
{
    const std::optional<std::string> text = engine::Resources::Load(resName);
    if (!text) {
        Diagnostics::Debugger::LogWarning("stringTable [" + resName + "] not found");
        return false;
    }
    const std::vector<Row> rows = ReadRows(*text);
    if (rows.empty()) return true;
    const Row& header = rows.front();
    const Row* row = FindLanguageRow(rows, name());
    if (!row) return true;
    auto& table = TheState().stringTable;
    // Only columns present in both rows are read. With the header "key,A,B" and the row "SE,x",
    // covered is 2: A gets "x", and B is logged below as the first key without a text.
    const std::size_t covered = std::min(row->size(), header.size());
    for (std::size_t i = 1; i < covered; ++i) {
        if (!table.emplace(header[i], (*row)[i]).second)
            Diagnostics::Debugger::LogError("Duplicate Locale String key : " + header[i]);
    }
    if (row->size() < header.size())
        Diagnostics::Debugger::LogError("Miss match Locale String Table : " + header[row->size()]);
    else if (row->size() > header.size())
        Diagnostics::Debugger::LogError("Miss match Locale String Table : " + resName + " row " + row->front() +
                                        " has more texts than keys");
    return true;
}

void Locale::Reset() { TheState() = State{}; }

} // namespace Vantrel
