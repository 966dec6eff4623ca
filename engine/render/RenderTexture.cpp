/*
 * Clamps each requested side into 1..kMaxSide, so 0 becomes 1 pixel.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(int width, int height)
    : image_(std::clamp(width, 1, kMaxSide), std::clamp(height, 1, kMaxSide)) {}

}  // namespace engine
