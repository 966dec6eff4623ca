// The card collection's pictures, painted in code: a figure of its own for each card of the
// table (the archer's bow, the knight's shield, the wizard's hat, the raptor's stride, the
// stegosaur's plates, the tyrant's jaws), the row tiles (the figure on its card's colour, or
// a dark silhouette while the card is locked), the figure alone for the detail panel's stage
// (tinted white or black by the panel), the level badges and the price's cup. The layout
// registers them under the names the screens ask for.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "progression/CardBaseInfo.h"

namespace Vantrel {

class CardArt {
public:
    static constexpr int kWidth = 96;
    static constexpr int kHeight = 120;
    static constexpr const char* kFigurePrefix = "Image/cardcollection/figure/";
    static constexpr const char* kPriceIcon = "card_price_cup";
    static constexpr int kLevels = 5;

    // The row tile: the figure on the card's colour, or its silhouette on grey while locked.
    static std::shared_ptr<engine::Sprite> Tile(const CardBaseInfo& card, bool owned);
    // The figure alone on a clear ground.
    static std::shared_ptr<engine::Sprite> Figure(const CardBaseInfo& card);
    // A ribbon with one star per level.
    static std::shared_ptr<engine::Sprite> LevelBadge(int level);
    // A small golden cup: the total score the fragments are paid with.
    static std::shared_ptr<engine::Sprite> PriceCup();
};

}  // namespace Vantrel
