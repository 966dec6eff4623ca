// The fade veil of scene transitions: a black veil over everything (above every camera),
// whose opacity is fadeColor's alpha. It starts at 30 percent, so the first scene of a run
// fades in from a dim screen. FadeOut darkens it to a given alpha and FadeIn clears it, each
// tweened with the default ease; fades are not cancelled, two at once both write the colour.
// A scene singleton: the first fade makes it when the scene holds none.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "shell/SceneSingleton.h"

namespace engine {
class Veil;
}

namespace Vantrel {

class GUISceneFader : public SceneSingleton<GUISceneFader> {
public:
    static constexpr const char* kFullTypeName = "GUISceneFader";
    static constexpr engine::Color kInitialColor{0, 0, 0, 0.3f};

    static void FadeIn(float sec);
    static void FadeOut(float sec, float alpha);

    engine::Color fadeColor() const { return fadeColor_; }
    void SetFadeColor(engine::Color color);

protected:
    void Init() override;

private:
    static GUISceneFader* Fader();
    static void FadeTo(float sec, engine::Color target);

    engine::Color fadeColor_ = kInitialColor;
    engine::Handle<engine::Veil> veil_;
};

}  // namespace Vantrel
