// Tints a target object while a sprite-kit button is pressed: the down colour (or, with
// `randomColor`, a new one of six bright colours at every press) on press, and on release the
// up colour or the colour the target had when it started. It paints every kind of renderer
// the target carries: sprites, texts and the procedural planes. Subscribes once, at creation.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "shell/PlaneMeshObject.h"
#include "shell/PlaneRoundSpotObject.h"
#include "shell/UIItem.h"

namespace Vantrel {

class ColorButton : public engine::Component {
public:
    static constexpr int kColorCount = 6;
    static const std::array<engine::Color, kColorCount> colors;

    // The button whose press and release are followed.
    engine::Handle<UIItem> button;
    engine::Handle<engine::SceneObject> targetObject;
    // On release restore the colour captured at the start instead of `upColor`.
    bool upColorOriginal = false;
    engine::Color downColor = engine::Color::White();
    engine::Color upColor = engine::Color::White();
    engine::Color originalColor = engine::Color::White();
    bool randomColor = false;

    void Awake() override;
    void Start() override { SetOriginalColor(); }

    // Reads the target's colour: the last kind present of sprite, text, round spot, plane.
    void SetOriginalColor();
    void ChangeColor(engine::Color tempColor);
    void OnMsgButtonDown(UIItem& item);
    void OnMsgButtonUp(UIItem& item);

private:
    static engine::Color RandomColor();

    engine::Handle<engine::SpriteRenderer> sprite_;
    engine::Handle<engine::TextRenderer> textMesh_;
    engine::Handle<PlaneRoundSpotObject> planeRound_;
    engine::Handle<PlaneMeshObject> planeMesh_;
};

}  // namespace Vantrel
