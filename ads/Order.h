// One ad unit of the ad configuration: its network, kind, key and extra placement ids. A key
// "none" (any letter case) or empty marks an order the ad manager skips.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ads/AdType.h"
#include "puzzle/JsonFields.h"

namespace Vantrel::Promotion {

struct Order {
    std::string adNetwork;
    AdType adType = AdType::NONE;
    std::string primaryKey;
    std::optional<std::vector<std::string>> placementID;
    std::string label;

    bool IsSkipped() const;

    static const puzzle::JsonFields<Order>& Fields();
};

}  // namespace Vantrel::Promotion
