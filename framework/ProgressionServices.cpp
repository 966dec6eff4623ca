#include "framework/ProgressionServices.h"

#include "engine/core/HookSet.h"
#include "engine/core/Log.h"

#include <set>

namespace Vantrel {
namespace {

ProgressionServices::Hooks& Installed()
{
    static ProgressionServices::Hooks hooks;
    return hooks;
}

ProgressionServices::ItemLookup& InstalledLookup()
{
    static ProgressionServices::ItemLookup lookup;
    return lookup;
}

void NoteMissingOnce(const std::string& what)
{
    static std::set<std::string> noted;
    if (noted.insert(what).second)
        engine::Log::Info("ProgressionServices: no " + what + " installed yet; doing nothing");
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
        return hook(itemId, count, where);
    NoteMissingOnce("wallet");
}

bool ProgressionServices::WalletSave()
{
    if (const auto& hook = Installed().walletSave)
        return hook();
    NoteMissingOnce("wallet");
    return false;
}

void ProgressionServices::InstallItemLookup(ItemLookup lookup)
{
    InstalledLookup() = std::move(lookup);
}

bool ProgressionServices::WalletHasItem(const std::string& itemId)
{
    if (const auto& hook = InstalledLookup())
        return hook(itemId);
    NoteMissingOnce("wallet");
    return false;
}

} // namespace Vantrel
