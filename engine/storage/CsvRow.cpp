#include "engine/storage/CsvRow.h"

namespace engine {
namespace {

constexpr char kQuote = '"';
constexpr char kSeparator = ',';

// Reads a quoted field starting at `at` (on its opening quote); returns the position of the
// separator that ends it, or the line's end.
std::size_t ReadQuoted(std::string_view line, std::size_t at, std::string& field)
{
    std::size_t i = at + 1;
    while (i < line.size()) {
        if (line[i] == kQuote) {
            if (i + 1 < line.size() && line[i + 1] == kQuote) {
                field += kQuote;
                i += 2;
                continue;
            }
            break;
        }
        field += line[i++];
    }
    const std::size_t separator = line.find(kSeparator, i);
    return separator == std::string_view::npos ? line.size() : separator;
}

} // namespace

std::vector<std::string> CsvRow::Split(std::string_view line)
{
    std::vector<std::string> fields;
    std::size_t at = 0;
    while (true) {
        std::string field;
        std::size_t end;
        if (at < line.size() && line[at] == kQuote) {
            end = ReadQuoted(line, at, field);
        } else {
            end = line.find(kSeparator, at);
            if (end == std::string_view::npos) end = line.size();
            field = std::string(line.substr(at, end - at));
        }
        fields.push_back(std::move(field));
        if (end >= line.size()) break;
        at = end + 1;
    }
    return fields;
}

} // namespace engine
