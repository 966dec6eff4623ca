/*
 * Checks the booster offer table both as loaded from the data folder and as parsed from texts
 * written in the test. Parse answers with an optional, so a refused text is distinct from an
 * accepted table without rows.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "gameplay/MorePropsItemTable.h"

using Vantrel::MorePropsItemTable;
using PropsType = Vantrel::GameProps::PropsType;

namespace {

// Builds a table text with the given number of identical rows, putting a comma before each row but
// the first. The rows all have type 0, so the 64-row case also shows that repeated types are
// accepted.
std::string Rows(int count) {
    std::string text = "{\"adList\": [";
    for (int i = 0; i < count; ++i) {
        text += std::string(i ? "," : "") + "{\"propsType\": 0, \"single\": {\"propsList\": [{\"type\": 0, \"count\": 1}]}}";
    }
    return text + "]}";
}

TEST(OfferTable, ThePackedTableHasOneUsableRowPerBooster) {
    engine::Log::SetEcho(false);
    engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
    // Load takes no path, so the data folder has to be set first.
    const MorePropsItemTable table = MorePropsItemTable::Load();
    ASSERT_EQ(table.adList.size(), 4u);
    std::set<PropsType> seen;
    for (PropsType type : {PropsType::Train, PropsType::Barrel, PropsType::Color, PropsType::Refresh}) {
        const Vantrel::AdGoodsItem* row = table.Find(type);
        ASSERT_NE(row, nullptr) << static_cast<int>(type);
        ASSERT_FALSE(row->single.propsList.empty());
        EXPECT_EQ(row->single.propsList.front().type, type);
        EXPECT_GT(row->single.propsList.front().count, 0);
        seen.insert(row->propsType);
    }
    // Four distinct types among the found rows, in a table of four, leave no room for a duplicate.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(table.Find(PropsType::None), nullptr);
}

TEST(OfferTable, UnusableTextsGiveNoTable) {
    engine::Log::SetEcho(false);
    struct Case {
        const char* what;
        std::string text;
        bool usable;
        std::size_t rows;
    };
    // The row limit is tested on both sides, 64 accepted and 65 refused. One bad stack refuses the
    // whole text instead of dropping its row. The padding of the last case is 70 * 1024 = 71,680
    // characters.
    const Case cases[] = {
        {"a bundle of two stacks", "{\"adList\": [{\"propsType\": 2, \"single\": {\"propsList\": "
                                   "[{\"type\": 2, \"count\": 2}, {\"type\": 3, \"count\": 1}]}}]}",
         true, 1},
        {"no rows", "{\"adList\": []}", true, 0},
        {"no list at all", "{}", true, 0},
        {"the most rows", Rows(64), true, 64},
        {"too many rows", Rows(65), false, 0},
        {"not JSON", "adList: [", false, 0},
        {"a stack of an unknown booster",
         "{\"adList\": [{\"propsType\": 1, \"single\": {\"propsList\": [{\"type\": 7, \"count\": 2}]}}]}", false, 0},
        {"a negative count",
         "{\"adList\": [{\"propsType\": 1, \"single\": {\"propsList\": [{\"type\": 1, \"count\": -2}]}}]}", false, 0},
        {"nesting too deep", "{\"adList\": [[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]}", false, 0},
        {"too large", "{\"adList\": [], \"pad\": \"" + std::string(70 * 1024, 'x') + "\"}", false, 0},
    };
    for (const Case& c : cases) {
        const auto table = MorePropsItemTable::Parse(c.text);
        ASSERT_EQ(table.has_value(), c.usable) << c.what;
        // A refused text has no table to measure, so its row count of 0 is not compared.
        if (table) {
            EXPECT_EQ(table->adList.size(), c.rows) << c.what;
        }
    }
}

}  // namespace
