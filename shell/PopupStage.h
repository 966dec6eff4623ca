// PopupStage: what the popup stack needs of the scene it stacks popups over: a popup's camera,
// the curtain that keeps touches off what lies under a popup, and word that a popup opened or
// closed. Scene provides it, so the stack never reaches back into the scene facade.
#pragma once

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace Vantrel {

class PopupStage {
public:
    // The child of a popup root whose veil dims what lies under the top popup.
    static constexpr const char* kDimChildName = "dim";

    virtual ~PopupStage() = default;
    virtual engine::Camera* CameraOf(const engine::SceneObject* member) = 0;
    // The curtain of the screen `member` belongs to.
    virtual void SetCurtain(engine::SceneObject* member, bool isOn) = 0;
    // The curtains of the scene's own layers, under the lowest popup.
    virtual void SetSceneLayerCurtains(bool isOn) = 0;
    virtual void PopupOpened() = 0;
    virtual void PopupClosed() = 0;
};

}  // namespace Vantrel
