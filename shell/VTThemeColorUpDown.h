// Themes the press colours of a button: in each theme its item gives the button's up colour
// (ThemeItem::color) and down colour, hands them to the ZeltUIColorUpDown on the same object
// and sends it "OnChangeTheme", so the button repaints in the new up colour.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "framework/VTThemeBase.h"
#include "shell/ZeltUIColorUpDown.h"

namespace Vantrel {

class VTThemeColorUpDown : public VTThemeBase {
public:
    std::vector<std::shared_ptr<ThemeItemColorUpDown>> themeItems;

    Items ThemeItems() const override { return Plain(themeItems); }
    void SetThemeItems(const Items& items) override { themeItems = Typed<ThemeItemColorUpDown>(items); }
    bool Change(const std::string& themeName) override;

protected:
    void OnCreate() override { button_ = sceneObject()->GetComponent<ZeltUIColorUpDown>(); }

private:
    engine::Handle<ZeltUIColorUpDown> button_;
};

} // namespace Vantrel
