/*
 * Builds wallet items from item definitions, either given directly or looked up by id through the
 * current context.
 */
#include "progression/InventoryItem.h"

#include "framework/Context.h"

namespace Vantrel {

InventoryItem InventoryItem::FromId(const std::string& id)
{
    InventoryItem item;
    item.id = id;
    // An item without a definition is not hidden, unlike the struct's default.
    item.hidden = false;
    const IPursewellContext* pursewell = Context::Pursewell();
    const auto definition = pursewell ? pursewell->GetInventoryItemByID(id) : std::nullopt;
    return definition ? FromDefinition(*definition) : item;
}

InventoryItem InventoryItem::FromDefinition(const IPursewellContext::InventoryItemInfo& definition)
{
    InventoryItem item;
    item.id = definition.id;
    item.name = definition.name;
    // A count of -1 becomes 2147483647, while 0 stays 0.
    item.count = definition.count < 0 ? INFINITE_COUNT : definition.count;
    item.consumable = definition.consumable;
    item.hidden = definition.hidden;
    return item;
}

} // namespace Vantrel
