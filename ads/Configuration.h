// The ad configuration: the ad units (orders) of the packed resource "adconfig.android" and
// the interstitial zones of the resource "InterstitialZone", whose text is kept in the
// preference of the same name and refreshed from the resource on a first start and on the
// first start after an app update. The ad manager loads it once, when it is created, and
// shares it read-only afterwards. Main thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/InterstitialZone.h"
#include "ads/Order.h"
#include "puzzle/JsonFields.h"

namespace Vantrel::Promotion {

class Configuration {
public:
    static constexpr int ADMANAGER_VERSION = 3;
    static constexpr const char* kResourceName = "adconfig.android";
    static constexpr const char* kZoneResourceName = "InterstitialZone";
    static constexpr const char* kZonePrefKey = "InterstitialZone";
    static constexpr const char* kVersionPrefKey = "CurrentVersion";
    static constexpr const char* kDefaultVersion = "1.1.21";

    std::vector<Order> order;
    std::optional<std::vector<InterstitialZone>> zoneList;

    // The packed configuration with its zones; none when the resource is missing or unusable.
    static std::shared_ptr<Configuration> GetConfig();
    // None for text that reads but does not describe orders; a syntax error gives no orders.
    static std::shared_ptr<Configuration> LoadFromJson(const std::string& json);
    static std::optional<std::string> ResourceJson();

    void UpdateZoneList();
    const InterstitialZone* GetZoneByCondition(const std::string& zone, bool isEnter) const;
    bool IsMatchCondition(const std::string& zone, bool isEnter) const;
    // None, not an empty list, when nothing matches.
    std::optional<std::vector<Order>> GetOrdersByFilter(AdType type, const std::optional<std::string>& network) const;
    std::string Validate() const;
    static bool GetVersionChanged();

    static const puzzle::JsonFields<Configuration>& Fields();

private:
    void UpdateZoneListByResource();
    void UpdateZoneListByPrefs();
};

}  // namespace Vantrel::Promotion
