/*
 * Reads the booster rows from a JSON resource and rejects the whole table if one row is bad. Load
 * fetches the text and hands it to Parse, which checks size and depth, then the row count, then
 * each row. Each failure is logged where it is found, and Load turns it into an empty table, so
 * its callers need no error path.
 */
#include "gameplay/MorePropsItemTable.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "puzzle/BoundedJson.h"

namespace Vantrel {

namespace {

void Complain(const std::string& why) { engine::Log::Error(std::string("MorePropsItemTable: ") + why); }

// Checks the stack count before looking at the stacks: 16 pass, 17 fail. A row with no stacks is
// usable, since all_of is true for an empty range.
bool IsUsable(const AdGoodsItem& row) {
    if (row.single.propsList.size() > MorePropsItemTable::kMaxStacksPerRow) return false;
    return std::all_of(row.single.propsList.begin(), row.single.propsList.end(),
                       [](const GameProps& stack) { return GameProps::IsBooster(stack.type) && stack.count >= 0; });
}

}  // namespace

const puzzle::JsonFields<MorePropsItemTable>& MorePropsItemTable::Fields() {
    // Built on the first call and shared afterwards; the returned reference stays valid until the
    // program ends.
    static const puzzle::JsonFields<MorePropsItemTable> fields("MorePropsItemTable", {
                                                                                         {"adList", &MorePropsItemTable::adList},
                                                                                     });
    return fields;
}

std::optional<MorePropsItemTable> MorePropsItemTable::Parse(std::string_view text) {
    std::string why;
    // The byte and depth limits go in with the text, and why receives the reason that the log line
    // below prints.
    std::optional<MorePropsItemTable> table = puzzle::ParseBounded<MorePropsItemTable>(text, {kMaxTextBytes, kMaxDepth}, &why);
    if (!table) {
        Complain("the table is " + why);
        return std::nullopt;
    }
    if (table->adList.size() > kMaxRows) {
        Complain("more than " + std::to_string(kMaxRows) + " rows");
        return std::nullopt;
    }
    if (!std::all_of(table->adList.begin(), table->adList.end(), IsUsable)) {
        Complain("a row holds an unknown booster, a negative count or too many stacks");
        return std::nullopt;
    }
    return table;
}

MorePropsItemTable MorePropsItemTable::Load() {
    const std::optional<std::string> text = engine::Resources::Load(RESOURCE);
    if (!text) {
        Complain(std::string("no resource ") + RESOURCE);
        return {};
    }
    return Parse(*text).value_or(MorePropsItemTable{});
}

// The pointer points into adList, so it is valid only while this table lives and its rows are not
// changed.
const AdGoodsItem* MorePropsItemTable::Find(GameProps::PropsType propsType) const {
    const auto row = std::find_if(adList.begin(), adList.end(),
                                  [propsType](const AdGoodsItem& item) { return item.propsType == propsType; });
    return row == adList.end() ? nullptr : &*row;
}

}  // namespace Vantrel
