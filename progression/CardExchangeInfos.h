// The player's progress on every card bought from, in the order first bought: the record kept
// as JSON ({"cardExchangeInfoList": [...]}) under "card_exchange_infos" by CardCollectionCache.
#pragma once

#include <vector>

#include "progression/CardExchangeInfo.h"

namespace Vantrel {

struct CardExchangeInfos {
    std::vector<CardExchangeInfo> cardExchangeInfoList;
};

}  // namespace Vantrel
