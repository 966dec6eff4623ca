/*
 * Ties the JSON key to its member in one table, built on the first call and shared by later ones.
 */
#include "gameplay/AdGoodsBundle.h"

namespace Vantrel {

const puzzle::JsonFields<AdGoodsBundle>& AdGoodsBundle::Fields() {
    static const puzzle::JsonFields<AdGoodsBundle> fields("AdGoodsBundle", {
                                                                               {"propsList", &AdGoodsBundle::propsList},
                                                                           });
    return fields;
}

}  // namespace Vantrel
