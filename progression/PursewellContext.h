// The store and inventory component of the framework's template object: it owns the item
// definitions (read from the packed table Json/InventoryItems.json), registers itself as
// Context.Pursewell, creates and loads the current wallet when it is created, and saves the
// wallet on every pause and at quit. Main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "framework/IPursewellContext.h"
#include "framework/PlatformContext.h"

namespace Vantrel {

class PursewellContext : public engine::Component, public IPursewellContext {
public:
    using Definitions = std::vector<InventoryItemInfo>;

    static constexpr const char* DEFINITIONS_RESOURCE = "Json/InventoryItems.json";
    static constexpr std::size_t MAX_DEFINITIONS = 1024;

    explicit PursewellContext(Definitions definitions = {});

    // The packed definitions; none (with an error) when the table is missing or unreadable.
    static Definitions LoadDefinitions();
    // The definitions of a JSON table {"inventoryItems": [{id, name, count, consumable, hidden}]};
    // entries without an id are dropped, and an unreadable table gives none.
    static Definitions ParseDefinitions(const std::string& text);

    // The store the build sells through, the platform context's (Google when there is none).
    PlatformContext::StoreType storeType() const;

    std::optional<InventoryItemInfo> GetInventoryItemByID(const std::string& id) const override;
    const Definitions& inventoryItems() const { return inventoryItems_; }

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    Definitions inventoryItems_;
};

} // namespace Vantrel
