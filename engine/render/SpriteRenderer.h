// SpriteRenderer: draws a sprite from the Sprites registry, by name, on its object's plane:
// tinted by a colour (alpha included), optionally mirrored, at its own size (Simple) or
// stretched (Sliced) or repeated (Tiled) to a size in world units. An unknown name shows the
// placeholder. Pieces, cells, stars, panels and buttons of the game are sprite renderers.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/SceneChanges.h"
#include "engine/render/LookCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDrawMode.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    explicit SpriteRenderer(std::string spriteName = "");

    const std::string& spriteName() const { return spriteName_; }
    // Shows the sprite of that name (looked up again when the registry changes).
    void SetSprite(std::string spriteName);
    // The sprite shown now (the placeholder for an unknown name; null with no name).
    std::shared_ptr<const Sprite> sprite() const;

    Color color() const { return color_; }
    void SetColor(Color colour) { SceneChanges::Assign(color_, colour, isActiveAndEnabled()); }
    float alpha() const { return color_.a; }
    void SetAlpha(float alpha) { SceneChanges::Assign(color_.a, alpha, isActiveAndEnabled()); }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { SceneChanges::Assign(flipX_, flip, isActiveAndEnabled()); }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { SceneChanges::Assign(flipY_, flip, isActiveAndEnabled()); }

    SpriteDrawMode drawMode() const { return drawMode_; }
    void SetDrawMode(SpriteDrawMode mode) { SceneChanges::Assign(drawMode_, mode, isActiveAndEnabled()); }
    // Size in world units used by Sliced and Tiled; the sprite's own size until set.
    Vec2 size() const;
    void SetSize(Vec2 size) { SceneChanges::Assign(size_, size, isActiveAndEnabled()); }
    // The point of the sprite (0..1 from its bottom-left) that sits on the object's origin;
    // the sprite's own pivot until set.
    Vec2 pivot() const;
    void SetPivot(Vec2 pivot) { SceneChanges::Assign(pivot_, pivot, isActiveAndEnabled()); }
    void ResetPivot() { pivot_.reset(); }

    // The rectangle drawn, in the object's local units.
    Rect localBounds() const;
    Rect worldBounds() const override;
    void Draw(const DrawContext& context) override;
    // Hidden, it lets its looks go (the store may keep them for its return).
    void OnDisable() override { cache_.Clear(); }

    // Cached looks built so far (tests and benchmarks watch it).
    int lookBuilds() const { return cache_.builds(); }

private:
    std::string spriteName_;
    mutable std::shared_ptr<const Sprite> sprite_;
    mutable uint64_t spriteGeneration_ = 0;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    std::optional<Vec2> size_;
    std::optional<Vec2> pivot_;
    LookCache cache_;
};

}  // namespace engine
