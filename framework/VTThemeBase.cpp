/*
 * Applies a theme item to the component's object, with VTTheme calling Change on registration and
 * on each switch. Visibility is settled first, and a hidden object gets neither colour nor offset.
 */
#include "framework/VTThemeBase.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/VTTheme.h"

namespace Vantrel {

void VTThemeBase::Awake()
{
    orgPos = transform().localPosition();
    OnCreate();
}

void VTThemeBase::OnEnable() { VTTheme::Instance().Register(this); }

void VTThemeBase::OnDestroy()
{
    if (VTTheme::HasInstance()) VTTheme::Instance().Unregister(this);
}

std::shared_ptr<ThemeItem> VTThemeBase::GetThemeItem(const std::string& themeName) const
{
    for (const auto& item : ThemeItems())
        if (item && item->themeName == themeName) return item;
    return nullptr;
}

bool VTThemeBase::Change(const std::string& themeName)
{
    // Recorded even when no item matches, so ResetTheme can try the same name again later.
    ThemeName = themeName;
    const std::shared_ptr<ThemeItem> item = GetThemeItem(themeName);
    if (!item) return false;
    sceneObject()->SetActive(item->enabled);
    if (!sceneObject()->activeSelf()) return false;
    SetColor(item->color);
    // Measured from orgPos, so offsets never add up: x 10 with offset 3 gives 13 however often it
    // is applied.
    if (useOffset) transform().SetLocalPosition(orgPos + engine::Vec3(item->offset.x, item->offset.y, 0.0f));
    return true;
}

void VTThemeBase::ResetTheme()
{
    if (ThemeName.empty()) {
        engine::Log::Info("ThemeName is null.");
        return;
    }
    Change(ThemeName);
}

} // namespace Vantrel
