// What the framework needs of the store and inventory context registered in Context: the
// inventory definition of an item id. The progression subsystem's PursewellContext component
// implements it.
#pragma once

#include <optional>
#include <string>

namespace Vantrel {

class IPursewellContext {
public:
    struct InventoryItemInfo {
        std::string id;
        std::string name;
        int count = 0;           // 2147483647 or negative: infinite
        bool consumable = false; // held from the wallet's creation
        bool hidden = false;
    };

    virtual ~IPursewellContext() = default;

    virtual std::optional<InventoryItemInfo> GetInventoryItemByID(const std::string& id) const = 0;
};

} // namespace Vantrel
