// The base of every themed component: it carries one ThemeItem per theme name and, when a theme
// is applied, shows or hides its object, colours its target and (with useOffset) moves it by the
// item's offset from the local position it had at creation. It registers with VTTheme when
// enabled, so it gets the theme in force at once, and leaves when destroyed (staying registered
// while disabled, so a later theme may show it again). Subclasses name the target and the item
// type: VTThemeDefault, VTThemeSprite, VTThemeText, VTThemeZELTText, and the shell's
// VTThemeColorUpDown.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "framework/ThemeItem.h"

namespace Vantrel {

class VTThemeBase : public engine::Component {
public:
    using Items = std::vector<std::shared_ptr<ThemeItem>>;

    bool useOffset = false;
    engine::Vec3 orgPos;
    // The theme last applied (empty until one is).
    std::string ThemeName;

    // The component's items; storing keeps only entries of the component's own item type, the
    // others become empty entries.
    virtual Items ThemeItems() const = 0;
    virtual void SetThemeItems(const Items& items) = 0;
    // The target's colour; the base reads clear and stores nothing.
    virtual engine::Color Color() const { return engine::Color::Clear(); }
    virtual void SetColor(const engine::Color&) {}
    // Applies the named theme; false when it has no item here or the object ends up hidden.
    virtual bool Change(const std::string& themeName);
    virtual void ResetTheme();

    // The first item of that theme name, or null.
    std::shared_ptr<ThemeItem> GetThemeItem(const std::string& themeName) const;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

protected:
    // Runs at creation, after orgPos is recorded: fetch the target.
    virtual void OnCreate() {}

    template <class Item>
    static Items Plain(const std::vector<std::shared_ptr<Item>>& typed)
    {
        return Items(typed.begin(), typed.end());
    }
    template <class Item>
    static std::vector<std::shared_ptr<Item>> Typed(const Items& items)
    {
        std::vector<std::shared_ptr<Item>> typed;
        for (const auto& item : items) typed.push_back(std::dynamic_pointer_cast<Item>(item));
        return typed;
    }
};

} // namespace Vantrel
