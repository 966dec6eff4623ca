// The look one themed component takes in one named theme: whether its object is shown, its
// colour and a position offset. Subtypes add what a sprite or a pressable button needs. A
// sprite collection is named by the prefix of the kit's sprite names ("blocks" holds
// "blocks/red"), so switching collection keeps a sprite's own name. Plain records, filled from
// data or on the components.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Vantrel {

using SpriteCollection = std::string;

struct ThemeInfo {
    std::string themeName;
    std::vector<SpriteCollection> collections;
};

struct ThemeItem {
    virtual ~ThemeItem() = default;
    std::string themeName;
    bool enabled = true;
    engine::Color color = engine::Color::White();
    engine::Vec2 offset;
};

struct ThemeItemColorUpDown : ThemeItem {
    engine::Color downColor = engine::Color::White();
};

struct ThemeItemSprite : ThemeItem {
    SpriteCollection collection;
    std::string spriteName;
};

} // namespace Vantrel
