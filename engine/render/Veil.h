// Veil: a flat colour (or a tinted image) over the screen or a part of it, drawn between the cameras at its depth (after
// every camera of lower or equal depth, before those above): the fade of scene transitions.
// Nothing is drawn while its alpha is 0. It takes no input.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/SceneChanges.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

class Veil : public Component {
public:
    // Above every camera the game uses, so a default veil covers everything.
    static constexpr float kTopDepth = 1000.0f;

    Veil();
    ~Veil() override;

    // An image drawn tinted by the colour instead of the flat colour (none: flat).
    const std::shared_ptr<const Image>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<const Image> texture) { SceneChanges::Assign(texture_, std::move(texture)); }
    // The part of the screen covered, in viewport units (0..1 from the bottom-left).
    Rect viewportRect() const { return viewportRect_; }
    void SetViewportRect(Rect rect) { SceneChanges::Assign(viewportRect_, rect); }

    Color color() const { return color_; }
    void SetColor(Color colour) { SceneChanges::Assign(color_, colour); }
    float depth() const { return depth_; }
    void SetDepth(float depth) { SceneChanges::Assign(depth_, depth); }

    static const std::vector<Veil*>& registered();
    uint64_t sequence() const { return sequence_; }

private:
    std::shared_ptr<const Image> texture_;
    Rect viewportRect_{0.0f, 0.0f, 1.0f, 1.0f};
    Color color_ = Color::Clear();
    float depth_ = kTopDepth;
    uint64_t sequence_;
};

}  // namespace engine
