/*
 * Builds sprites that repair their input: the rectangle is cut to the image, and a density not
 * above zero becomes the default.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> nextSpriteId{1};
}

// A null image becomes an empty one, so image() can always dereference. image_ is declared first
// because rect_ reads its size.
Sprite::Sprite(std::shared_ptr<const Image> image, PixelRect rect, float pixelsPerUnit, Vec2 pivot, Border border)
    : image_(image ? std::move(image) : std::make_shared<const Image>()),
      rect_(rect.Intersect({0, 0, image_->width(), image_->height()})),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit),
      pivot_(pivot),
      border_(border),
      id_(nextSpriteId++) {}

std::shared_ptr<Sprite> Sprite::FromImage(Image image, float pixelsPerUnit, Border border, Vec2 pivot) {
    auto shared = std::make_shared<const Image>(std::move(image));
    // Measured before shared is moved away.
    const PixelRect whole{0, 0, shared->width(), shared->height()};
    return std::make_shared<Sprite>(std::move(shared), whole, pixelsPerUnit, pivot, border);
}

Vec2 Sprite::size() const {
    return {static_cast<float>(rect_.w) / pixelsPerUnit_, static_cast<float>(rect_.h) / pixelsPerUnit_};
}

}  // namespace engine
