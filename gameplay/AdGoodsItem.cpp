/*
 * Binds the row's two JSON keys to their members in one table, built on first use and then handed
 * out by reference.
 */
#include "gameplay/AdGoodsItem.h"

namespace Vantrel {

const puzzle::JsonFields<AdGoodsItem>& AdGoodsItem::Fields() {
    static const puzzle::JsonFields<AdGoodsItem> fields("AdGoodsItem", {
                                                                           {"propsType", &AdGoodsItem::propsType},
                                                                           {"single", &AdGoodsItem::single},
                                                                       });
    return fields;
}

}  // namespace Vantrel
