// MorePropsItemTable is the more-boosters popup's row table, the text resource
// "Json/MorePropsItemJson_android": {"adList": [AdGoodsItem, ...]}, one row per booster. It is
// packed data, but read as carefully as anything stored: a bounded size and nesting, a
// bounded number of rows and stacks, and a clear log line with an empty table on any fault.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "gameplay/AdGoodsItem.h"
#include "gameplay/GameProps.h"
#include "puzzle/JsonFields.h"

namespace Vantrel {

class MorePropsItemTable {
public:
    static constexpr const char* RESOURCE = "Json/MorePropsItemJson_android";
    static constexpr std::size_t kMaxTextBytes = 64 * 1024;
    // As the game's JSON reader counts levels (a container that is a member's value costs
    // two): the packed table needs 9.
    static constexpr int kMaxDepth = 16;
    static constexpr std::size_t kMaxRows = 64;
    static constexpr std::size_t kMaxStacksPerRow = 16;

    std::vector<AdGoodsItem> adList;

    // The resource's table; empty when it is missing or unusable.
    static MorePropsItemTable Load();
    // Nothing when the text is not a usable table.
    static std::optional<MorePropsItemTable> Parse(std::string_view text);

    // The first row for the booster, or none.
    const AdGoodsItem* Find(GameProps::PropsType propsType) const;

    static const puzzle::JsonFields<MorePropsItemTable>& Fields();
};

}  // namespace Vantrel
