/*
 * Fades the screen by tweening the colour of a veil on a single fader object. FadeIn and FadeOut
 * differ only in the target colour and start from the colour the fader has now, so a fade in picks
 * up where the last fade out ended.
 */
#include "shell/GUISceneFader.h"

#include <memory>

#include "engine/render/Veil.h"
#include "engine/tween/Tween.h"
#include "framework/SceneNodeExt.h"

namespace Vantrel {

void GUISceneFader::Init() {
    veil_ = sceneObject()->AddComponent<engine::Veil>();
    // Applies a colour set before the veil existed; until then SetFadeColor only stores it.
    SetFadeColor(fadeColor_);
}

void GUISceneFader::SetFadeColor(engine::Color color) {
    fadeColor_ = color;
    if (veil_) veil_->SetColor(color);
}

GUISceneFader* GUISceneFader::Fader() {
    // The fader is created on first use, so callers need not place one in the scene.
    if (GUISceneFader* fader = Instance()) return fader;
    return SceneNodeExt::CreateTemporarySceneNodeWithComponent<GUISceneFader>();
}

void GUISceneFader::FadeTo(float sec, engine::Color target) {
    GUISceneFader* fader = Fader();
    if (!fader) return;
    // The tween moves a copy and writes it back after every step, as long as the fader lives.
    auto current = std::make_shared<engine::Color>(fader->fadeColor());
    engine::Handle<GUISceneFader> handle(fader);
    engine::Tween::ColorTo([current] { return *current; },
                           [current, handle](const engine::Color& c) {
                               *current = c;
                               if (handle) handle->SetFadeColor(c);
                           },
                           target, sec);
}

void GUISceneFader::FadeIn(float sec) { FadeTo(sec, engine::Color::Clear()); }

void GUISceneFader::FadeOut(float sec, float alpha) { FadeTo(sec, {0, 0, 0, alpha}); }

}  // namespace Vantrel
