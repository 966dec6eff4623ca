/*
 * Fits the block's parts to a camera's view and starts their fade and spin. Show attaches the
 * block, starts the effects, scales the parts through UpdateScale and centres the block in the
 * view. An empty part handle just skips that part.
 */
#include "shell/MessageBlock.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "framework/SceneNodeExt2.h"
#include "shell/UICamera.h"

namespace Vantrel {

using VTCommon::SceneNodeExt2;

std::string MessageBlock::Text() const {
    const auto* text = message ? message->GetComponent<engine::TextRenderer>() : nullptr;
    return text ? text->text() : std::string();
}

void MessageBlock::SetText(const std::string& text) {
    if (auto* renderer = message ? message->GetComponent<engine::TextRenderer>() : nullptr) renderer->SetText(text);
}

engine::Vec3 MessageBlock::GetCameraScale(const engine::Camera& cam) {
    if (const auto* kit = cam.sceneObject()->GetComponent<UICamera>()) {
        const engine::Rect extents = kit->screenExtents();
        return {extents.width, extents.height, 1};
    }
    // The orthographic size is half the view's height: size 5 with aspect 0.5 gives a view 5 wide
    // and 10 high.
    const float height = 2.0f * cam.orthographicSize();
    return {height * cam.aspect(), height, 1};
}

void MessageBlock::UpdateScale(const engine::Camera& cam) {
    const engine::Vec3 s = GetCameraScale(cam);
    // The width is used on all three axes, so the spinner stays round on a view that is not
    // square.
    if (circle) circle->transform().SetLocalScale({s.x, s.x, s.x});
    if (message) {
        // Text size and drop both follow the width: a view 10 wide gives a scale of about 0.225
        // and a drop of 1.5.
        const float textScale = s.x * kTextScale;
        message->transform().SetLocalScale({textScale, textScale, textScale});
        message->transform().SetLocalPosition({0, -kTextDrop * s.x, 1});
    }
    if (plane) plane->transform().SetLocalScale(s);
}

void MessageBlock::Show(engine::Camera& cam) {
    // Parenting comes first because the positions set below are local to the camera.
    transform().SetParent(&cam.transform(), false);
    if (plane) SceneNodeExt2::FadeIn(*plane, kFadeSeconds, fadeTarget, nullptr);
    if (circle) SceneNodeExt2::Round(*circle, kSpinTurns, kSpinSeconds, false);
    transform().SetLocalPosition({0, 0, 1});
    UpdateScale(cam);
    if (const auto* kit = cam.sceneObject()->GetComponent<UICamera>(); kit && kit->HasBottomLeftOrigin()) {
        const engine::Rect extents = kit->screenExtents();
        // With the origin in the corner, local zero is not the middle of the view. Extents from
        // (0, 0) with size 6 by 10 put the block at (3, 5).
        transform().SetLocalPosition({extents.x + extents.width * 0.5f, extents.y + extents.height * 0.5f, 1});
    }
}

void MessageBlock::Hide() {
    if (!plane) return;
    // The callback holds a handle instead of this, so it can check that the object still exists.
    engine::Handle<engine::SceneObject> self(sceneObject());
    SceneNodeExt2::FadeOut(*plane, kFadeSeconds, false, [self] {
        if (self) self->SetActive(false);
    });
}

void MessageBlock::SetPlaneColor(engine::Color color) {
    if (auto* renderer = plane ? plane->GetComponent<engine::SpriteRenderer>() : nullptr) renderer->SetColor(color);
}

}  // namespace Vantrel
