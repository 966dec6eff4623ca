/*
 * Splits sample lines and compares whole field lists: an empty line still yields one empty field,
 * doubled quotes become one, and text after a closing quote is dropped.
 */
#include "engine/storage/CsvRow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CsvRowTest, SplitsFields)
{
    const struct {
        const char* line;
        std::vector<std::string> fields;
    } cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"", {""}},
        {"a,,", {"a", "", ""}},
        {"\"x,y\",z", {"x,y", "z"}},
        {"\"say \"\"hi\"\"\"tail,z", {"say \"hi\"", "z"}},
        {"\"open", {"open"}},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::CsvRow::Split(c.line), c.fields) << c.line;
}

} // namespace
