// One countable item of the wallet, and the form of an item definition: its id, display name,
// held count (2147483647 or any negative count means infinite), whether the wallet holds it
// from its creation (consumable) and a display flag. Made from an id, it copies the
// definition of that id in the store and inventory context.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "framework/IPursewellContext.h"

namespace Vantrel {

struct InventoryItem {
    static constexpr std::int32_t INFINITE_COUNT = std::numeric_limits<std::int32_t>::max();

    std::string id;
    std::optional<std::string> name; // absent for an id without a definition
    std::int32_t count = 0;
    bool consumable = false;
    bool hidden = true;

    bool IsInfinite() const { return count == INFINITE_COUNT || count < 0; }

    // The definition of `id` (a negative count held as 2147483647), or only the id when no
    // definition has it.
    static InventoryItem FromId(const std::string& id);
    static InventoryItem FromDefinition(const IPursewellContext::InventoryItemInfo& definition);
};

} // namespace Vantrel
