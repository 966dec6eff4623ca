/*
 * Keeps the one current wallet and two listener tables in a single state object, and passes calls
 * on to that wallet. Calls go through current(), which logs a missing wallet, and then fall back
 * to an empty result. Changes travel the other way: the wallet calls the Fire methods here, which
 * hand them to the subscribed listeners.
 */
#include "progression/Wallet.h"

#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace Vantrel {
namespace {

struct State {
    std::unique_ptr<WalletInstance> current;
    std::map<int, Wallet::ItemChanged> itemChanged;
    std::map<int, Wallet::LoadingDone> loadingDone;
    // One counter serves both tables, so an item token and a loading token never match between
    // resets.
    int nextToken = 1;
};

// The state is built on first use, and its reset is registered once at that moment.
State& Current()
{
    static State state;
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&Wallet::Reset);
    return state;
}

// Listeners may unsubscribe while the event runs, so each runs from a copy.
template <class Listeners, class... Args>
void Raise(const Listeners& listeners, Args&&... args)
{
    // Tokens rise, so the map runs listeners in the order they subscribed. One removed during the
    // event is still called this time, because the copy holds it.
    const Listeners copy = listeners;
    for (const auto& [token, listener] : copy) {
        // Calling an empty std::function would throw.
        if (listener)
            listener(args...);
    }
}

} // namespace

WalletInstance* Wallet::current()
{
    WalletInstance* wallet = Current().current.get();
    if (!wallet)
        engine::Log::Error("Wallet.current is null");
    return wallet;
}

void Wallet::SetCurrent(std::unique_ptr<WalletInstance> wallet)
{
    State& state = Current();
    // An unloaded wallet is skipped: its Save would refuse and log an error. Saving must come
    // before the move, which destroys the old wallet and leaves pointers to its items dangling.
    if (state.current && state.current->loaded())
        state.current->Save();
    state.current = std::move(wallet);
}

bool Wallet::IsValid()
{
    // Reads the pointer directly, since current() would log an error for a mere question.
    const WalletInstance* wallet = Current().current.get();
    return wallet && wallet->loaded();
}

const std::deque<InventoryItem>* Wallet::inventory()
{
    const WalletInstance* wallet = current();
    return wallet ? &wallet->inventory() : nullptr;
}

const InventoryItem* Wallet::Get(const std::string& id)
{
    const WalletInstance* wallet = current();
    return wallet ? wallet->Get(id) : nullptr;
}

std::int32_t Wallet::GetItemCount(const std::string& id)
{
    const WalletInstance* wallet = current();
    return wallet ? wallet->GetItemCount(id) : 0;
}

void Wallet::Gain(const std::string& id, std::int32_t count, const std::string& where)
{
    if (WalletInstance* wallet = current())
        wallet->Gain(id, count, where);
}

bool Wallet::Use(const std::string& id, std::int32_t count, const std::string& where)
{
    WalletInstance* wallet = current();
    return wallet && wallet->Use(id, count, where);
}

bool Wallet::Save()
{
    const WalletInstance* wallet = current();
    return wallet && wallet->Save();
}

void Wallet::MigrationFromBalanceToInventory(const std::string& id)
{
    if (WalletInstance* wallet = current())
        wallet->MigrationFromBalanceToInventory(id);
}

int Wallet::SubscribeItemChanged(ItemChanged listener)
{
    State& state = Current();
    state.itemChanged.emplace(state.nextToken, std::move(listener));
    return state.nextToken++;
}

void Wallet::UnsubscribeItemChanged(int token) { Current().itemChanged.erase(token); }

int Wallet::SubscribeLoadingDone(LoadingDone listener)
{
    State& state = Current();
    state.loadingDone.emplace(state.nextToken, std::move(listener));
    return state.nextToken++;
}

void Wallet::UnsubscribeLoadingDone(int token) { Current().loadingDone.erase(token); }

void Wallet::FireItemChangedEvent(const InventoryItem& item, std::int32_t delta)
{
    const State& state = Current();
    // Without a current wallet nothing is raised, so a first wallet must be installed before it
    // loads if listeners are to hear its items.
    if (state.current)
        Raise(state.itemChanged, item, delta);
}

void Wallet::FireLoadingDoneEvent()
{
    const State& state = Current();
    if (state.current)
        Raise(state.loadingDone);
}

// Tokens start again at 1, so those from before the reset must be dropped.
void Wallet::Reset() { Current() = State{}; }

} // namespace Vantrel
