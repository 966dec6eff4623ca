// A busy block attached to a camera: a dimming plane over the whole view, a spinner turning
// endlessly and a line of text under it. It is the template "messageBlock"; the scene
// manager's blur stands it in. Show parents it to the camera and sizes it to the view; Hide
// only asks the plane to fade out, which the scene-object fades do not do, so the block stays
// until its user deactivates it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Camera;
}

namespace Vantrel {

class MessageBlock : public engine::Component {
public:
    static constexpr float kDefaultFadeTarget = 0.5f;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr int kSpinTurns = 28;
    static constexpr float kSpinSeconds = 60.0f;
    static constexpr float kTextScale = 0.022500057f;
    static constexpr float kTextDrop = 0.15f;

    engine::Handle<engine::SceneObject> circle;
    // Carries the text renderer.
    engine::Handle<engine::SceneObject> message;
    // Carries the dimming sprite.
    engine::Handle<engine::SceneObject> plane;
    float fadeTarget = kDefaultFadeTarget;

    std::string Text() const;
    void SetText(const std::string& text);

    void Show(engine::Camera& cam);
    void Hide();
    void SetPlaneColor(engine::Color color);
    void UpdateScale(const engine::Camera& cam);
    static engine::Vec3 GetCameraScale(const engine::Camera& cam);
};

}  // namespace Vantrel
