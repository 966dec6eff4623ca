// AdGoodsItem is one row of the more-boosters popup's table: the booster the row is for (it
// picks the row and its icon) and the bundle one rewarded video of that row grants. The
// popup keeps the table; the row component shows one item and plays its video.
#pragma once

#include "gameplay/AdGoodsBundle.h"
#include "gameplay/GameProps.h"
#include "puzzle/JsonFields.h"

namespace Vantrel {

class AdGoodsItem {
public:
    GameProps::PropsType propsType = GameProps::PropsType::None;
    AdGoodsBundle single;

    static const puzzle::JsonFields<AdGoodsItem>& Fields();
};

}  // namespace Vantrel
