// Keeps a rectangle of a screen-space UI canvas over the point where its object's Transform
// lies in a camera's view. A popup built in world units puts its toolkit texts on a canvas
// with this anchor, so that they stand where the layout puts them and move with the popup's
// window as it slides in and out. The rectangle must sit directly on the canvas, anchored at
// its bottom-left corner. Main thread, each frame after the updates.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"

namespace Vantrel {

class CanvasWorldAnchor : public engine::Component {
public:
    engine::Handle<engine::Camera> cam;

    void OnEnable() override { Place(); }
    void LateUpdate() override { Place(); }
    void Place();
};

}  // namespace Vantrel
