/*
 * Applies a theme in two steps, the base class first and then the button's colours; both colours
 * are set before the message that triggers the repaint.
 */
#include "shell/VTThemeColorUpDown.h"

namespace Vantrel {

bool VTThemeColorUpDown::Change(const std::string& themeName)
{
    if (!VTThemeBase::Change(themeName)) return false;
    const auto item = std::dynamic_pointer_cast<ThemeItemColorUpDown>(GetThemeItem(themeName));
    if (!item) return false;
    if (ZeltUIColorUpDown* button = button_.get()) {
        button->SetUpColor(item->color);
        button->downColor = item->downColor;
        button->sceneObject()->SendMessage(ZeltUIColorUpDown::kChangeThemeMessage);
    }
    // A missing button still counts as success.
    return true;
}

} // namespace Vantrel
