// Themes its object's kit sprite: its colour and, unless dontChangeSprite, the sprite itself:
// the item's collection with the item's sprite name, or with the name it shows now when the
// item names none.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/VTThemeBase.h"

namespace Vantrel {

class VTThemeSprite : public VTThemeBase {
public:
    std::vector<std::shared_ptr<ThemeItemSprite>> themeItems;
    bool dontChangeSprite = false;

    Items ThemeItems() const override { return Plain(themeItems); }
    void SetThemeItems(const Items& items) override { themeItems = Typed<ThemeItemSprite>(items); }
    engine::Color Color() const override;
    void SetColor(const engine::Color& color) override;
    bool Change(const std::string& themeName) override;

    // "collection/name" splits into its parts; a name without a collection has an empty one.
    static SpriteCollection CollectionOf(const std::string& spriteName);
    static std::string NameInCollection(const std::string& spriteName);
    static std::string SpriteNameOf(const SpriteCollection& collection, const std::string& name);

protected:
    void OnCreate() override;

private:
    engine::Handle<engine::SpriteRenderer> sprite_;
};

} // namespace Vantrel
