// A themed component without a target: the theme only shows or hides its object and moves it
// by the item's offset.
#pragma once

#include "framework/VTThemeBase.h"

namespace Vantrel {

class VTThemeDefault : public VTThemeBase {
public:
    Items themeItems;

    Items ThemeItems() const override { return themeItems; }
    void SetThemeItems(const Items& items) override { themeItems = items; }
};

} // namespace Vantrel
