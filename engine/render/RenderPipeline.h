// RenderPipeline: draws a frame. Cameras with a render texture draw into it first; then the
// screen passes go in ascending depth: cameras (each clears its rectangle as its clear flags
// say and draws the renderers it sees, by sorting layer, order in layer, then farther z
// first), UI canvases and veils; at equal depth cameras come before canvases before veils.
// The screen's passes are first written into a DrawList, then drawn: all of it by RenderFrame,
// or by RenderChanges only the rectangles where it differs from the frame drawn last (the
// window's Render hook), which gives the same pixels. Camera::Render and tests call the rest.
#pragma once

#include <vector>

#include "engine/render/Image.h"
#include "engine/render/PixelRect.h"

namespace engine {

class Camera;
class DrawnFrame;

class RenderPipeline {
public:
    struct Stats {
        int cameras = 0;
        int renderers = 0;  // renderer draws, summed over the cameras
    };

    // Draws everything into target (the screen's frame buffer), black where no camera draws.
    static void RenderFrame(Image& target);
    // Draws into target only where the frame differs from `last` (the frame last drawn into
    // it; all of it when there is none) and returns those rectangles; `last` then holds
    // this frame.
    static std::vector<PixelRect> RenderChanges(Image& target, DrawnFrame& last);
    // Draws one camera into its render texture, or into the window's frame when it has none
    // (nothing when no window is open).
    static void RenderCamera(const Camera& camera);
    static void RenderCameraInto(const Camera& camera, Image& target);

    static Stats lastFrameStats();
};

}  // namespace engine
