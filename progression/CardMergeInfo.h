// One card as the collection shows it: its table entry (none for a stored name the table no
// longer lists) and the player's progress (none until the first fragment is bought).
#pragma once

#include <memory>
#include <string>

#include "progression/CardBaseInfo.h"
#include "progression/CardExchangeInfo.h"

namespace Vantrel {

struct CardMergeInfo {
    std::string name;
    std::shared_ptr<CardBaseInfo> baseInfo;
    std::shared_ptr<CardExchangeInfo> exchangeInfo;

    bool isOwned() const { return exchangeInfo && exchangeInfo->isOwned; }
    int currentFrag() const { return exchangeInfo ? exchangeInfo->currentFrag : 0; }
};

}  // namespace Vantrel
