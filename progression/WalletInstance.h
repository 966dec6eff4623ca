// One loaded inventory: the held items, read from and written to the preference text
// "wallet_inventory" (a JSON array of id and count pairs). Items are gained with a source tag
// and used up; every change raises the wallet's item-changed event and is reported to the
// event log. Made by the store and inventory context, reached through the Wallet facade.
// Main thread.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "framework/IPursewellContext.h"
#include "progression/InventoryItem.h"

namespace Vantrel {

class WalletInstance {
public:
    static constexpr const char* SAVE_KEY = "wallet_inventory";
    // Stored text that could not be read is copied here before anything overwrites it.
    static constexpr const char* UNREADABLE_KEY = "wallet_inventory_unreadable";
    static constexpr const char* LEGACY_BALANCE_KEY = "wallet_balance";
    static constexpr const char* USE_EVENT = "Pursewell.Use";
    static constexpr const char* EARN_EVENT = "Pursewell.Earn";
    // The largest count that is not infinite: gains stop there.
    static constexpr std::int32_t MAX_FINITE_COUNT = InventoryItem::INFINITE_COUNT - 1;

    // Holds every consumable definition with its definition count; not loaded yet.
    explicit WalletInstance(const std::vector<IPursewellContext::InventoryItemInfo>& definitions);

    bool loaded() const { return loaded_; }
    const std::deque<InventoryItem>& inventory() const;
    const InventoryItem* Get(const std::string& id) const;
    std::int32_t GetItemCount(const std::string& id) const;
    void Gain(const std::string& id, std::int32_t count, const std::string& where);
    // False, changing nothing, when the item is not held, none is held, or fewer than `count`.
    bool Use(const std::string& id, std::int32_t count, const std::string& where);
    bool Save() const;
    bool Load();
    void MigrationFromBalanceToInventory(const std::string& id);

    // The stored form of the held items.
    std::string ToStoredText() const;

private:
    InventoryItem* Find(const std::string& id);
    void NoteIfUnloaded() const;
    void ApplyStoredPair(const std::string& id, std::int32_t count);

    std::deque<InventoryItem> items_;
    bool loaded_ = false;
};

} // namespace Vantrel
