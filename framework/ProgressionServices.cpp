/*
 * Passes wallet calls on to callables kept in two function-local statics, one for the gain and
 * save hooks and one for the item look-up. Each call tests its callable first, because calling an
 * empty std::function would throw.
 */
#include "framework/ProgressionServices.h"

#include "engine/core/HookSet.h"
#include "engine/core/ProcessState.h"

namespace Vantrel {
namespace {

// Built on first use, which also registers Reset with the process state; Reset clears both
// holders, whichever one registered it.
ProgressionServices::Hooks& Installed()
{
    static ProgressionServices::Hooks hooks;
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&ProgressionServices::Reset);
    return hooks;
}

ProgressionServices::ItemLookup& InstalledLookup()
{
    static ProgressionServices::ItemLookup lookup;
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&ProgressionServices::Reset);
    return lookup;
}

} // namespace

void ProgressionServices::Install(Hooks hooks)
{
    Hooks& h = Installed();
    engine::ReplaceWhenSet(h.walletGain, hooks.walletGain);
    engine::ReplaceWhenSet(h.walletSave, hooks.walletSave);
}

void ProgressionServices::Reset()
{
    Installed() = Hooks{};
    InstalledLookup() = nullptr;
}

void ProgressionServices::WalletGain(const std::string& itemId, int count, const std::string& where)
{
    if (const auto& hook = Installed().walletGain)
        hook(itemId, count, where);
}

bool ProgressionServices::WalletSave()
{
    const auto& hook = Installed().walletSave;
    return hook && hook();
}

// Replaces the look-up outright, so an empty one uninstalls it, unlike Install.
void ProgressionServices::InstallItemLookup(ItemLookup lookup)
{
    InstalledLookup() = std::move(lookup);
}

bool ProgressionServices::WalletHasItem(const std::string& itemId)
{
    const auto& hook = InstalledLookup();
    return hook && hook(itemId);
}

} // namespace Vantrel
