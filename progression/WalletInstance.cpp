/*
 * Holds item counts in memory and moves them to and from one stored JSON text. The constructor
 * seeds the items from the definitions, Load lays the stored counts over them, and Save writes
 * them back once Load has run. Gain and Use change a count, then raise the event through Wallet
 * and report the new total. Items are appended and not removed, so pointers to them hold as long
 * as the wallet does.
 */
#include "progression/WalletInstance.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "framework/Context.h"
#include "framework/Profile.h"
#include "progression/Wallet.h"
#include "shell/AdsShellServices.h"

namespace Vantrel {
namespace {

// The total is the count left after the change, so callers report after updating the item.
void ReportItem(const char* event, const std::string& id, std::int32_t count, std::int32_t total,
                const std::string& where)
{
    AdsShellServices::LogEvent(event, { id, std::to_string(count), std::to_string(total), Profile::LastStageName(), where });
}

// A stored count as a 32-bit integer; out-of-range numbers are held at the nearest bound.
std::optional<std::int32_t> StoredCount(const nlohmann::json& value)
{
    if (value.is_number_integer()) {
        const auto wide = value.get<std::int64_t>();
        // A stored 3,000,000,000 becomes 2,147,483,647, where a plain narrowing would turn it
        // negative.
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(wide, std::numeric_limits<std::int32_t>::min(),
                                                                  std::numeric_limits<std::int32_t>::max()));
    }
    if (value.is_number_unsigned())
        return std::numeric_limits<std::int32_t>::max();
    // Fractions, texts and other kinds give no count, and Load then drops the pair.
    return std::nullopt;
}

} // namespace

// The wallet stays unloaded here, so Save refuses and these starting counts cannot overwrite the
// stored ones before Load has read them.
WalletInstance::WalletInstance(const std::vector<IPursewellContext::InventoryItemInfo>& definitions)
{
    for (const auto& definition : definitions) {
        if (definition.consumable)
            items_.push_back(InventoryItem::FromDefinition(definition));
    }
}

// Only logs; the access itself goes on with whatever is held.
void WalletInstance::NoteIfUnloaded() const
{
    if (!loaded_)
        engine::Log::Error("Accessing Unloaded Wallet");
}

const std::deque<InventoryItem>& WalletInstance::inventory() const
{
    NoteIfUnloaded();
    return items_;
}

const InventoryItem* WalletInstance::Get(const std::string& id) const
{
    NoteIfUnloaded();
    const auto found = std::find_if(items_.begin(), items_.end(), [&id](const InventoryItem& item) { return item.id == id; });
    return found == items_.end() ? nullptr : &*found;
}

// The cast is valid because Find is not const, so the items it reaches are not const either.
InventoryItem* WalletInstance::Find(const std::string& id) { return const_cast<InventoryItem*>(Get(id)); }

std::int32_t WalletInstance::GetItemCount(const std::string& id) const
{
    const InventoryItem* item = Get(id);
    return item ? item->count : 0;
}

void WalletInstance::Gain(const std::string& id, std::int32_t count, const std::string& where)
{
    NoteIfUnloaded();
    engine::Log::Info("wallet.Gain : " + id + "  count:" + std::to_string(count));
    InventoryItem* item = Find(id);
    if (!item)
        item = &items_.emplace_back(InventoryItem::FromId(id));
    if (!item->IsInfinite()) {
        // Held between 0 and the largest finite count: an overflow would read as infinite.
        const std::int64_t sum = static_cast<std::int64_t>(item->count) + count;
        // The sum is made in 64 bits so that it cannot overflow before the clamp. A count of -5 on
        // 3 held gives -2 and is stored as 0.
        item->count = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, MAX_FINITE_COUNT));
    }
    // Raised for an infinite item too, whose count stays as it was; the delta is the requested
    // count, not the difference after clamping.
    Wallet::FireItemChangedEvent(*item, count);
    ReportItem(EARN_EVENT, id, count, item->count, where);
}

bool WalletInstance::Use(const std::string& id, std::int32_t count, const std::string& where)
{
    NoteIfUnloaded();
    InventoryItem* item = Find(id);
    if (!item) {
        engine::Log::Error("Wallet Error : Use of non-existing item [" + id + "]");
        return false;
    }
    // A negative count would add items in the subtraction below, so it is refused first, for
    // infinite items as well.
    if (item->count == 0 || count < 0)
        return false;
    // An infinite item is used without a change, an event or a report.
    if (item->IsInfinite())
        return true;
    if (item->count < count)
        return false;
    item->count -= count;
    Wallet::FireItemChangedEvent(*item, -count);
    ReportItem(USE_EVENT, id, count, item->count, where);
    return true;
}

std::string WalletInstance::ToStoredText() const
{
    nlohmann::json stored = nlohmann::json::array();
    for (const InventoryItem& item : items_) {
        stored.push_back(item.id);
        stored.push_back(item.IsInfinite() ? InventoryItem::INFINITE_COUNT : item.count);
    }
    // The text is a flat array such as ["a",3,"b",0], without line breaks. Bytes that are not
    // UTF-8 are replaced, since dump would otherwise throw and the save would fail.
    return stored.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool WalletInstance::Save() const
{
    if (!loaded_) {
        engine::Log::Error("Can't Save non initialized Wallet");
        return false;
    }
    engine::Preferences::SetString(SAVE_KEY, ToStoredText());
    engine::Preferences::Save();
    return true;
}

// The stored count replaces the definition's count and is not added to it: 5 by definition and 2
// stored gives 2, with a delta of 2. If an id is stored twice, the later pair wins.
void WalletInstance::ApplyStoredPair(const std::string& id, std::int32_t count)
{
    InventoryItem* item = Find(id);
    if (!item) {
        const IPursewellContext* pursewell = Context::Pursewell();
        // An id without a definition-made item is taken in only if the context knows it. With no
        // context it is dropped too, and the next save leaves it out.
        if (!pursewell || !pursewell->GetInventoryItemByID(id)) {
            engine::Log::Warning("Wallet.Load ItemID Not Found : " + id);
            return;
        }
        item = &items_.emplace_back(InventoryItem::FromId(id));
    }
    item->count = count;
    Wallet::FireItemChangedEvent(*item, count);
}

bool WalletInstance::Load()
{
    // Set before the pairs are applied, because Find logs an error on an unloaded wallet. It also
    // holds when the text is unreadable: the wallet then goes on with its definition counts and
    // can be saved.
    loaded_ = true;
    const bool stored = engine::Preferences::HasKey(SAVE_KEY);
    const std::string text = engine::Preferences::GetString(SAVE_KEY, "");
    // With exceptions off, bad or empty text yields a discarded value, which is not an array, so
    // it takes the same path as JSON of the wrong kind.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_array()) {
        engine::Log::Warning("Error loading wallet_inventory");
        // A first run has no stored text, so there is nothing to keep aside.
        if (stored && !text.empty()) {
            // Kept aside, so the next save cannot destroy what a later version might still read.
            engine::Log::Error("Wallet: the stored inventory cannot be read; it is kept under " +
                               std::string(UNREADABLE_KEY));
            engine::Preferences::SetString(UNREADABLE_KEY, text);
            engine::Preferences::Save();
        }
    } else {
        // Testing k + 1 ignores a last id without a count: with three elements the loop handles 0
        // and 1 and stops at k = 2. It also avoids subtracting from the size of an empty array.
        for (std::size_t k = 0; k + 1 < parsed.size(); k += 2) {
            const auto count = StoredCount(parsed[k + 1]);
            if (!parsed[k].is_string() || !count) {
                engine::Log::Warning("Wallet.Load: a stored pair that is not an id and a count is dropped");
                // The step of two still applies, so the pairs after a dropped one stay aligned.
                continue;
            }
            ApplyStoredPair(parsed[k].get<std::string>(), *count);
        }
    }
    // Raised after the pairs, and after unreadable text too, so listeners waiting for the wallet
    // are not left hanging.
    Wallet::FireLoadingDoneEvent();
    return loaded_;
}

void WalletInstance::MigrationFromBalanceToInventory(const std::string& id)
{
    InventoryItem* item = Find(id);
    if (!item)
        return;
    // Only a count of 0 is filled, so a balance already held is not overwritten.
    if (item->count != 0) {
        engine::Log::Info("MigrationFromBalanceToInventory : inventoryItemId Already exist _ now count is : " +
                          std::to_string(item->count));
        return;
    }
    // No event is raised and nothing is saved here; the new count lasts only if a Save follows.
    item->count = engine::Preferences::GetInt(LEGACY_BALANCE_KEY, 0);
}

} // namespace Vantrel
