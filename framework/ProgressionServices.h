// What the framework asks of the progression subsystem's wallet: grant an item with an
// analytics source, save the inventory, and whether it knows an item. That subsystem installs
// its hooks at start-up; until then a grant does nothing and a save and a look-up answer false.
#pragma once

#include <functional>
#include <string>

namespace Vantrel {

class ProgressionServices {
public:
    struct Hooks {
        std::function<void(const std::string& itemId, int count, const std::string& where)> walletGain;
        std::function<bool()> walletSave;
    };

    // Sets the hooks given; the ones left empty keep what is installed.
    static void Install(Hooks hooks);
    // Back to no hooks at all (tests start from here).
    static void Reset();
    // Whether the wallet knows an item id (push messages ask); false until installed.
    using ItemLookup = std::function<bool(const std::string& itemId)>;
    static void InstallItemLookup(ItemLookup lookup);
    static bool WalletHasItem(const std::string& itemId);
    static void WalletGain(const std::string& itemId, int count, const std::string& where);
    static bool WalletSave();
};

} // namespace Vantrel
