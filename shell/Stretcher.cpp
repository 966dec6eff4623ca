/*
 * Resizes in one of two ways at start: a sliced or tiled sprite gets a new size, worked out in
 * sprite pixels, while another renderer gets a new local scale. The size path reads the current
 * dimensions, passes them through StretchedDimensions and writes them back, converting between
 * world units and pixels at each end. Nothing here repeats it, so a later change of resolution
 * needs another call.
 */
#include "shell/Stretcher.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"

namespace Vantrel {

namespace {

bool HasDimensions(const engine::SpriteRenderer& sprite) {
    return sprite.drawMode() == engine::SpriteDrawMode::Sliced || sprite.drawMode() == engine::SpriteDrawMode::Tiled;
}

// A missing sprite or a non-positive density falls back to the default, which also keeps
// WriteDimensions from dividing by zero.
float PixelsPerUnit(const engine::SpriteRenderer& sprite) {
    const auto shown = sprite.sprite();
    return shown && shown->pixelsPerUnit() > 0 ? shown->pixelsPerUnit() : engine::Sprite::kDefaultPixelsPerUnit;
}

}  // namespace

void Stretcher::Start() {
    // An object without a renderer leaves quietly, before a missing camera is reported.
    if (!sceneObject()->GetComponent<engine::Renderer>()) return;
    if (!cam) {
        engine::Log::Error("Stretcher on " + sceneObject()->name() + " has no camera");
        return;
    }
    if (engine::SpriteRenderer* target = GetDimensionObject()) {
        StretchDimensions(*target);
    } else {
        StretchScale();
    }
}

engine::SpriteRenderer* Stretcher::GetDimensionObject() const {
    auto* sprite = sceneObject()->GetComponent<engine::SpriteRenderer>();
    return sprite && HasDimensions(*sprite) ? sprite : nullptr;
}

void Stretcher::StretchScale() {
    const auto* renderer = sceneObject()->GetComponent<engine::Renderer>();
    if (!renderer || !cam) return;
    // Bounds have to be measured at scale 1, or the old scale would count in the ratio. With
    // bounds of 2 by 4 and a view of 10 by 8, the scale becomes 5 by 2. Empty bounds leave it at
    // 1.
    transform().SetLocalScale(engine::Vec3::One());
    const engine::Rect bounds = renderer->worldBounds();
    if (bounds.width <= 0 || bounds.height <= 0) return;
    const engine::Rect extents = cam->screenExtents();
    transform().SetLocalScale({extents.width / bounds.width, extents.height / bounds.height, 1});
}

void Stretcher::StretchDimensions(engine::SpriteRenderer& target) {
    const engine::Vec2 current = GetPropValue<engine::Vec2>(target, kDimensions);
    SetPropValue<engine::Vec2>(target, kDimensions, StretchedDimensions(current));
}

engine::Vec2 Stretcher::StretchedDimensions(engine::Vec2 current) const {
    if (!cam) return current;
    const engine::Vec2 native = cam->configuration().nativeResolution;
    const engine::Vec2 screen = cam->targetResolution();
    const float w = current.x;
    const float h = current.y;
    // The other side when only the width changes: kept in proportion, or as it was.
    auto keptHeight = [&](float newWidth) { return rateMaintain && w != 0 ? h * newWidth / w : h; };
    switch (cam->currentAutoScale()) {
        case UICamera::AutoScale::FitHeight: {
            if (screen.y <= 0) return current;
            // The design height fills the screen and the width follows the screen's shape: a 1080
            // by 1920 design on a 1200 by 1600 screen shows 1920 / 1600 * 1200 = 1440. A 100 by 50
            // sprite stretched horizontally with its ratio kept becomes 1440 by 720.
            const float visibleWidth = native.y / screen.y * screen.x;
            switch (side) {
                case STRETCH_SIDE::BOTH: return {visibleWidth, native.y};
                case STRETCH_SIDE::HORIZONTAL: return {visibleWidth, keptHeight(visibleWidth)};
                case STRETCH_SIDE::VIRTICAL: return {w, native.y};
            }
            break;
        }
        case UICamera::AutoScale::FitWidth: {
            if (screen.x <= 0) return current;
            // The same figures fitted by width give a height of 1080 / 1200 * 1600 = 1440.
            const float visibleHeight = native.x / screen.x * screen.y;
            switch (side) {
                case STRETCH_SIDE::BOTH: return {native.x, visibleHeight};
                case STRETCH_SIDE::HORIZONTAL: return {native.x, keptHeight(native.x)};
                case STRETCH_SIDE::VIRTICAL: return rateMaintain ? engine::Vec2{w, visibleHeight} : current;
            }
            break;
        }
        // currentAutoScale has already turned FitVisible into one of the two fits above, so in
        // practice None is what ends here.
        case UICamera::AutoScale::None:
        case UICamera::AutoScale::FitVisible:
            break;
    }
    return current;
}

std::optional<engine::Vec2> Stretcher::ReadDimensions(const engine::SpriteRenderer& target, std::string_view name) {
    if (name != kDimensions || !HasDimensions(target)) return std::nullopt;
    return target.size() * PixelsPerUnit(target);
}

void Stretcher::WriteDimensions(engine::SpriteRenderer& target, std::string_view name, engine::Vec2 value) {
    if (name != kDimensions || !HasDimensions(target)) return;
    target.SetSize(value / PixelsPerUnit(target));
}

}  // namespace Vantrel
