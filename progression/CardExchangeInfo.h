// The player's progress on one card: fragments bought so far and whether it is owned. Stored
// with the others under "card_exchange_infos" by CardCollectionCache.
#pragma once

#include <string>

namespace Vantrel {

struct CardExchangeInfo {
    std::string name;
    int currentFrag = 0;
    bool isOwned = false;
};

}  // namespace Vantrel
