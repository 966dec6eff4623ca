// RenderTexture: an off-screen target a camera draws into instead of the screen (a snapshot
// of the board, for example). Its pixels can be read back, saved, or registered as a sprite.
// Shared between the camera that fills it and whoever reads it.
#pragma once

#include "engine/render/Image.h"

namespace engine {

class RenderTexture {
public:
    static constexpr int kMaxSide = 8192;

    RenderTexture(int width, int height);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    Image& image() { return image_; }
    const Image& image() const { return image_; }

    // A copy of the pixels as they are now.
    Image ReadPixels() const { return image_; }
    // Straight colour of a pixel, row 0 at the top.
    Rgba8 GetPixel(int x, int y) const { return image_.GetPixel(x, y); }

private:
    Image image_;
};

}  // namespace engine
