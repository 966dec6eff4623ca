// One card of the packed card table "Json/CardCollectionItems": its kind (1 a person, other
// values a dinosaur), rarity level 1 to 5, its key name (which also names its images), the
// description, the fragments that own it and the total-score price of one fragment.
#pragma once

#include <string>

namespace Vantrel {

struct CardBaseInfo {
    static constexpr int kPersonType = 1;

    int type = kPersonType;
    int level = 1;
    std::string name;
    std::string desc;
    int exchangeFrag = 0;
    int singleExpend = 0;
};

}  // namespace Vantrel
