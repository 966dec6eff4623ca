/*
 * Adds a sprite swap to the base theme change, treating a sprite name as a collection and a bare
 * name joined by a slash. Without a sprite renderer, colour and sprite changes do nothing.
 */
#include "framework/VTThemeSprite.h"

#include "engine/core/SceneObject.h"

namespace Vantrel {
namespace {
constexpr char kCollectionSeparator = '/';
}

void VTThemeSprite::OnCreate() { sprite_ = sceneObject()->GetComponent<engine::SpriteRenderer>(); }

engine::Color VTThemeSprite::Color() const { return sprite_ ? sprite_->color() : VTThemeBase::Color(); }

void VTThemeSprite::SetColor(const engine::Color& color)
{
    if (sprite_) sprite_->SetColor(color);
}

SpriteCollection VTThemeSprite::CollectionOf(const std::string& spriteName)
{
    // Splits at the last slash, as NameInCollection does: "ui/board/cell" gives "ui/board" here
    // and "cell" there.
    const auto at = spriteName.rfind(kCollectionSeparator);
    return at == std::string::npos ? SpriteCollection() : spriteName.substr(0, at);
}

std::string VTThemeSprite::NameInCollection(const std::string& spriteName)
{
    const auto at = spriteName.rfind(kCollectionSeparator);
    return at == std::string::npos ? spriteName : spriteName.substr(at + 1);
}

std::string VTThemeSprite::SpriteNameOf(const SpriteCollection& collection, const std::string& name)
{
    return collection.empty() ? name : collection + kCollectionSeparator + name;
}

bool VTThemeSprite::Change(const std::string& themeName)
{
    const bool changed = VTThemeBase::Change(themeName);
    if (!changed) return false;
    const auto item = std::dynamic_pointer_cast<ThemeItemSprite>(GetThemeItem(themeName));
    if (!item) return false;
    if (!dontChangeSprite && sprite_) {
        // An item without a sprite name keeps the bare name now shown: "blue/cell" under an item
        // with collection "red" becomes "red/cell".
        const std::string name = item->spriteName.empty() ? NameInCollection(sprite_->spriteName()) : item->spriteName;
        sprite_->SetSprite(SpriteNameOf(item->collection, name));
    }
    return changed;
}

} // namespace Vantrel
