// AdGoodsBundle is what one video of the more-boosters popup's row gives: a list of booster
// stacks. It is read from the popup's row table as {"propsList": [{"type", "count"}, ...]}.
#pragma once

#include <vector>

#include "gameplay/GameProps.h"
#include "puzzle/JsonFields.h"

namespace Vantrel {

class AdGoodsBundle {
public:
    std::vector<GameProps> propsList;

    static const puzzle::JsonFields<AdGoodsBundle>& Fields();
};

}  // namespace Vantrel
