// Sprite: one picture that renderers draw: a shared image, the rectangle of it that the sprite
// uses, how many pixels make one world unit, the pivot (0..1 across its rectangle, from the
// bottom-left) and the nine-slice borders in pixels. Sprites are made by generators in the
// Sprites registry and shared by every renderer that shows them; they never change once made.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/PixelRect.h"

namespace engine {

// Widths of the fixed edges of a sliced sprite, in pixels of its image.
struct SpriteBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

class Sprite {
public:
    using Border = SpriteBorder;

    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    Sprite(std::shared_ptr<const Image> image, PixelRect rect, float pixelsPerUnit,
           Vec2 pivot = {0.5f, 0.5f}, Border border = {});

    // A sprite over the whole of image.
    static std::shared_ptr<Sprite> FromImage(Image image, float pixelsPerUnit = kDefaultPixelsPerUnit,
                                             Border border = {}, Vec2 pivot = {0.5f, 0.5f});

    const Image& image() const { return *image_; }
    const PixelRect& rect() const { return rect_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vec2 pivot() const { return pivot_; }
    const Border& border() const { return border_; }
    // Natural size in world units.
    Vec2 size() const;
    // Unique for the run; lets renderers tell a replaced sprite from the one they cached.
    uint64_t id() const { return id_; }

private:
    std::shared_ptr<const Image> image_;
    PixelRect rect_;
    float pixelsPerUnit_;
    Vec2 pivot_;
    Border border_;
    uint64_t id_;
};

}  // namespace engine
