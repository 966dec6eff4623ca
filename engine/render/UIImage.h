// UIImage: a sprite drawn into a UI rectangle: stretched to it (Simple, optionally keeping the
// sprite's proportions), nine-sliced (Sliced) or repeated (Tiled); one sprite pixel is one
// canvas unit for the borders and tiles. With no sprite it fills the rectangle with its
// colour. An image with a clear colour still catches ray casts: an input blocker.
#pragma once

#include <memory>
#include <string>

#include "engine/core/SceneChanges.h"
#include "engine/render/LookCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDrawMode.h"
#include "engine/render/UIGraphic.h"

namespace engine {

class UIImage : public UIGraphic {
public:
    explicit UIImage(std::string spriteName = "");

    const std::string& spriteName() const { return spriteName_; }
    void SetSprite(std::string spriteName);
    std::shared_ptr<const Sprite> sprite() const;
    SpriteDrawMode type() const { return type_; }
    void SetType(SpriteDrawMode type) { SceneChanges::Assign(type_, type, isActiveAndEnabled()); }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool keep) { SceneChanges::Assign(preserveAspect_, keep, isActiveAndEnabled()); }
    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

    void DrawGraphic(const DrawContext& context) override;
    // Hidden, it lets its looks go (the store may keep them for its return).
    void OnDisable() override { cache_.Clear(); }

private:
    std::string spriteName_;
    mutable std::shared_ptr<const Sprite> sprite_;
    mutable uint64_t spriteGeneration_ = 0;
    SpriteDrawMode type_ = SpriteDrawMode::Simple;
    bool preserveAspect_ = false;
    LookCache cache_;
};

}  // namespace engine
