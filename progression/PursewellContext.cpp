/*
 * Reads the item definitions from a packed resource, answers lookups by id and owns the wallet's
 * life cycle. LoadDefinitions feeds the constructor, Awake publishes the context and creates and
 * loads the wallet, and pausing or quitting saves it.
 */
#include "progression/PursewellContext.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "framework/Context.h"
#include "progression/InventoryItem.h"
#include "progression/Wallet.h"

namespace Vantrel {
namespace {

bool Flag(const nlohmann::json& entry, const char* name)
{
    // Only a JSON true counts: a missing flag, 1 or "true" all read as false.
    const auto flag = entry.find(name);
    return flag != entry.end() && flag->is_boolean() && flag->get<bool>();
}

std::optional<IPursewellContext::InventoryItemInfo> ReadDefinition(const nlohmann::json& entry)
{
    // The id is the one required field; others that are missing or of the wrong type keep their
    // defaults.
    if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string())
        return std::nullopt;
    IPursewellContext::InventoryItemInfo info;
    info.id = entry["id"].get<std::string>();
    if (const auto name = entry.find("name"); name != entry.end() && name->is_string())
        info.name = name->get<std::string>();
    // The clamp makes the value fit an int and keeps negatives recognisable: -5 becomes -1, which
    // InventoryItem reads as infinite, and 3000000000 becomes 2147483647.
    if (const auto count = entry.find("count"); count != entry.end() && count->is_number_integer())
        info.count = static_cast<int>(std::clamp<std::int64_t>(count->get<std::int64_t>(), -1, InventoryItem::INFINITE_COUNT));
    info.consumable = Flag(entry, "consumable");
    info.hidden = Flag(entry, "hidden");
    return info;
}

} // namespace

PursewellContext::PursewellContext(Definitions definitions)
    : inventoryItems_(std::move(definitions))
{
}

PursewellContext::Definitions PursewellContext::ParseDefinitions(const std::string& text)
{
    // With exceptions turned off, bad text gives a discarded value, which fails the is_object test
    // below.
    const nlohmann::json table = nlohmann::json::parse(text, nullptr, false);
    if (!table.is_object() || !table.contains("inventoryItems") || !table["inventoryItems"].is_array()) {
        engine::Log::Error("PursewellContext: the item definitions cannot be read");
        return {};
    }
    Definitions definitions;
    for (const nlohmann::json& entry : table["inventoryItems"]) {
        // The limit counts accepted definitions, so skipped entries do not use it up.
        if (definitions.size() == MAX_DEFINITIONS) {
            engine::Log::Warning("PursewellContext: item definitions beyond " + std::to_string(MAX_DEFINITIONS) + " are ignored");
            break;
        }
        if (auto definition = ReadDefinition(entry))
            definitions.push_back(std::move(*definition));
        else
            engine::Log::Warning("PursewellContext: an item definition without an id is ignored");
    }
    return definitions;
}

PursewellContext::Definitions PursewellContext::LoadDefinitions()
{
    const auto text = engine::Resources::Load(DEFINITIONS_RESOURCE);
    if (!text) {
        engine::Log::Error(std::string("PursewellContext: no ") + DEFINITIONS_RESOURCE);
        return {};
    }
    return ParseDefinitions(*text);
}

PlatformContext::StoreType PursewellContext::storeType() const
{
    const PlatformContext* platform = Context::VTPlatform();
    return platform ? platform->storeType : PlatformContext::StoreType::GoogleStore;
}

std::optional<IPursewellContext::InventoryItemInfo> PursewellContext::GetInventoryItemByID(const std::string& id) const
{
    // With duplicate ids the first definition wins.
    for (const InventoryItemInfo& definition : inventoryItems_) {
        if (definition.id == id)
            return definition;
    }
    return std::nullopt;
}

void PursewellContext::Awake()
{
    // Published before the wallet loads, so that InventoryItem::FromId can already find
    // definitions. Load must follow SetCurrent, as it works on the current wallet.
    Context::SetPursewell(this);
    Wallet::SetCurrent(std::make_unique<WalletInstance>(inventoryItems_));
    Wallet::current()->Load();
}

void PursewellContext::OnApplicationPause(bool paused)
{
    // Mobile systems may end a paused app without a quit call, so progress is saved when the pause
    // begins; resuming saves nothing.
    if (paused && Wallet::IsValid())
        Wallet::Save();
}

void PursewellContext::OnApplicationQuit()
{
    if (Wallet::IsValid())
        Wallet::Save();
}

} // namespace Vantrel
