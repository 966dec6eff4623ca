// The static facade over the current inventory, through which game code reaches the wallet:
// items by id, gains with a source tag, uses, saves, and the item-changed and loading-done
// events. Every operation yields nothing (no item, 0, false) while no wallet exists. The store
// and inventory context installs the current wallet when it is created. Main thread.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "progression/InventoryItem.h"
#include "progression/WalletInstance.h"

namespace Vantrel {

class Wallet {
public:
    using ItemChanged = std::function<void(const InventoryItem& item, std::int32_t delta)>;
    using LoadingDone = std::function<void()>;

    // The current wallet; logs "Wallet.current is null" when there is none.
    static WalletInstance* current();
    // Saves the previous wallet first when it is loaded.
    static void SetCurrent(std::unique_ptr<WalletInstance> wallet);
    static bool IsValid();

    static const std::deque<InventoryItem>* inventory();
    static const InventoryItem* Get(const std::string& id);
    static std::int32_t GetItemCount(const std::string& id);
    static void Gain(const std::string& id, std::int32_t count, const std::string& where = {});
    static bool Use(const std::string& id, std::int32_t count, const std::string& where = {});
    static bool Save();
    static void MigrationFromBalanceToInventory(const std::string& id);

    // Listener tokens are never 0.
    static int SubscribeItemChanged(ItemChanged listener);
    static void UnsubscribeItemChanged(int token);
    static int SubscribeLoadingDone(LoadingDone listener);
    static void UnsubscribeLoadingDone(int token);
    static void FireItemChangedEvent(const InventoryItem& item, std::int32_t delta);
    static void FireLoadingDoneEvent();

    // No wallet and no listeners, without saving (tests).
    static void Reset();
};

} // namespace Vantrel
