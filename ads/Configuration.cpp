/*
 * Loads the ad orders and interstitial zones and answers questions about them. GetConfig reads the
 * orders from a resource, then lets UpdateZoneList take the zones from the preferences or from a
 * second resource, whose text is copied to the preferences for later runs. JSON syntax errors are
 * caught and logged, and a zone list that fails to parse leaves the present one as it was. The
 * queries work on the two lists in memory and change nothing.
 */
#include "ads/Configuration.h"

#include <stdexcept>

#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "framework/Debugger.h"
#include "framework/NativeInterface.h"
#include "puzzle/JsonDeserializationException.h"
#include "puzzle/JsonReader.h"

namespace Vantrel::Promotion {
namespace {

using Diagnostics::Debugger;
constexpr const char* kAdmob = "admob";

// GetLineAndColumn works out the position from the source, so that has to be the same text the
// parser failed on.
std::string SyntaxErrorText(const std::string& prefix, const puzzle::JsonDeserializationException& e,
                            const std::string& source)
{
    int line = 0;
    int column = 0;
    e.GetLineAndColumn(source, line, column);
    return prefix + e.what() + " on Line:" + std::to_string(line) + "  Col:" + std::to_string(column);
}

const puzzle::JsonValue& Member(const puzzle::JsonValue& object, const char* key)
{
    // One shared empty value stands in for a missing key, so the returned reference stays valid
    // and callers test the value instead of a pointer.
    static const puzzle::JsonValue none;
    const puzzle::JsonValue* found = object.Find(key);
    return found ? *found : none;
}

// An absent key is allowed and gives an empty text; a value of another kind throws, which makes
// LoadFromJson give up the whole configuration.
std::string TextMember(const puzzle::JsonValue& object, const char* key)
{
    const puzzle::JsonValue& value = Member(object, key);
    if (value.IsNone())
        return "";
    if (value.kind() != puzzle::JsonValue::Kind::String)
        throw std::runtime_error(std::string("\"") + key + "\" is not a text");
    return value.AsString();
}

AdType AdTypeNamed(const std::string& name)
{
    for (const auto& entry : kAdTypeNames) {
        if (entry.name == name)
            return entry.value;
    }
    throw std::runtime_error("\"" + name + "\" names no AdType");
}

// An absent key gives none and an empty array gives an empty list, so the two stay distinct in the
// order.
std::optional<std::vector<std::string>> PlacementIds(const puzzle::JsonValue& object)
{
    const puzzle::JsonValue& value = Member(object, "placementID");
    if (value.IsNone())
        return std::nullopt;
    if (value.kind() != puzzle::JsonValue::Kind::Array)
        throw std::runtime_error("\"placementID\" is not an array of texts");
    std::vector<std::string> ids;
    for (const puzzle::JsonValue& id : value.AsArray()) {
        if (id.kind() != puzzle::JsonValue::Kind::String)
            throw std::runtime_error("\"placementID\" is not an array of texts");
        ids.push_back(id.AsString());
    }
    return ids;
}

Order ReadOrder(const puzzle::JsonValue& element)
{
    if (element.kind() != puzzle::JsonValue::Kind::Object)
        throw std::runtime_error("an order is not an object");
    Order read;
    read.adNetwork = TextMember(element, "adNetwork");
    read.adType = AdTypeNamed(TextMember(element, "adType"));
    read.placementID = PlacementIds(element);
    read.primaryKey = TextMember(element, "primaryKey");
    return read;
}

// A non-empty list, or none (an empty array changes nothing).
std::optional<std::vector<InterstitialZone>> ReadZones(const std::string& text)
{
    auto zones = puzzle::JsonReader::Deserialize<std::vector<InterstitialZone>>(text);
    if (!zones || zones->empty())
        return std::nullopt;
    return zones;
}

} // namespace

std::optional<std::string> Configuration::ResourceJson()
{
    std::optional<std::string> text = engine::Resources::Load(kResourceName);
    if (!text)
        Debugger::LogError(std::string("adconfig not found : ") + kResourceName);
    return text;
}

std::shared_ptr<Configuration> Configuration::GetConfig()
{
    const std::optional<std::string> text = ResourceJson();
    if (!text)
        return nullptr;
    std::shared_ptr<Configuration> config = LoadFromJson(*text);
    if (config)
        config->UpdateZoneList();
    return config;
}

// The two failures differ: a syntax error gives a configuration without orders, into which
// GetConfig still loads zones, whereas well-formed JSON of the wrong shape gives null. One bad
// order is enough for that, and the orders read before it are lost.
std::shared_ptr<Configuration> Configuration::LoadFromJson(const std::string& json)
{
    auto config = std::make_shared<Configuration>();
    puzzle::JsonValue root;
    try {
        root = puzzle::JsonReader::Deserialize(json);
    } catch (const puzzle::JsonDeserializationException& e) {
        Debugger::LogError(SyntaxErrorText("AdManager.LoadFromJson JsonDeserializationException : ", e, json));
        return config;
    }
    try {
        if (root.kind() != puzzle::JsonValue::Kind::Object)
            throw std::runtime_error("the configuration is not an object");
        const puzzle::JsonValue& orders = Member(root, "order");
        if (orders.kind() != puzzle::JsonValue::Kind::Array)
            throw std::runtime_error("no \"order\" array");
        for (const puzzle::JsonValue& element : orders.AsArray())
            config->order.push_back(ReadOrder(element));
    } catch (const std::runtime_error& e) {
        Debugger::LogError(std::string("AdManager.LoadFromJson ") + e.what());
        return nullptr;
    }
    return config;
}

bool Configuration::GetVersionChanged()
{
    // A missing version entry counts as the default, so it reads as changed unless the bundle has
    // that very version.
    return engine::Preferences::GetString(kVersionPrefKey, kDefaultVersion) != NativeInterface::GetBundleVersion();
}

void Configuration::UpdateZoneList()
{
    // The stored copy serves only while it exists and the version matches; otherwise the zones
    // come from the resource.
    if (!engine::Preferences::HasKey(kZonePrefKey) || GetVersionChanged())
        UpdateZoneListByResource();
    else
        UpdateZoneListByPrefs();
}

void Configuration::UpdateZoneListByResource()
{
    const std::optional<std::string> text = engine::Resources::Load(kZoneResourceName);
    if (!text || text->empty())
        return;
    try {
        if (auto zones = ReadZones(*text)) {
            // Stored only after the text has parsed to a non-empty list, so a faulty resource
            // cannot overwrite an earlier good copy.
            engine::Preferences::SetString(kZonePrefKey, *text);
            zoneList = std::move(zones);
        }
    } catch (const puzzle::JsonDeserializationException& e) {
        Debugger::LogError(SyntaxErrorText("AdManager.LoadFromJson JsonDeserializationException : ", e, *text));
    }
}

void Configuration::UpdateZoneListByPrefs()
{
    const std::string text = engine::Preferences::GetString(kZonePrefKey, "");
    try {
        if (auto zones = ReadZones(text))
            zoneList = std::move(zones);
    } catch (const puzzle::JsonDeserializationException& e) {
        Debugger::LogError(std::string("Promotion.UpdateZoneListByPrefs JsonDeserializationException : ") + e.what());
    }
}

// The first match in list order wins. The pointer leads into zoneList and must not be kept beyond
// an update that replaces the list.
const InterstitialZone* Configuration::GetZoneByCondition(const std::string& zone, bool isEnter) const
{
    if (!zoneList)
        return nullptr;
    const InterstitialZone::WHEN when = isEnter ? InterstitialZone::WHEN::IN : InterstitialZone::WHEN::OUT;
    for (const InterstitialZone& entry : *zoneList) {
        if (entry.IsStatusMatch(zone, when))
            return &entry;
    }
    return nullptr;
}

bool Configuration::IsMatchCondition(const std::string& zone, bool isEnter) const
{
    return GetZoneByCondition(zone, isEnter) != nullptr;
}

// Without a network, orders of every network match. The result holds copies, and no match gives
// none rather than an empty list.
std::optional<std::vector<Order>> Configuration::GetOrdersByFilter(AdType type,
                                                                   const std::optional<std::string>& network) const
{
    std::vector<Order> found;
    for (const Order& entry : order) {
        if (entry.adType == type && (!network || entry.adNetwork == *network))
            found.push_back(entry);
    }
    if (found.empty())
        return std::nullopt;
    return found;
}

// Stops at the first problem, zones before orders. A BANNER order whose adNetwork is "other" gives
// "Error: admob is not exist!"; types beyond the three tested are not checked, and a zone list
// without orders still gives "success".
std::string Configuration::Validate() const
{
    if (!zoneList)
        return "Error: zoneList is null";
    for (const Order& entry : order) {
        const bool placed = entry.adType == AdType::BANNER || entry.adType == AdType::INTERSTITIAL
                            || entry.adType == AdType::VIDEO;
        if (placed && entry.adNetwork != kAdmob)
            return std::string("Error: ") + kAdmob + " is not exist!";
    }
    return "success";
}

// Built on the first call and shared afterwards. LoadFromJson reads the orders by hand and does
// not go through this table.
const puzzle::JsonFields<Configuration>& Configuration::Fields()
{
    static const puzzle::JsonFields<Configuration> fields("Vantrel.Promotion.Configuration", {
        {"order", &Configuration::order},
        {"zoneList", &Configuration::zoneList},
    });
    return fields;
}

}  // namespace Vantrel::Promotion
