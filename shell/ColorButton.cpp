/*
 * Recolours a target object on the press and release of a button. Awake subscribes to the button
 * and looks up the target's renderers, Start records the original colour, and the two message
 * handlers paint through ChangeColor. Renderers the target lacks leave empty handles, which are
 * skipped.
 */
#include "shell/ColorButton.h"

#include <random>

namespace Vantrel {

const std::array<engine::Color, ColorButton::kColorCount> ColorButton::colors = {{
    {1, 0, 0, 1},
    {0, 1, 0, 1},
    {0, 0, 1, 1},
    {0, 1, 1, 1},
    {1, 0, 1, 1},
    {1, 0.92156863f, 0.015686275f, 1},
}};

engine::Color ColorButton::RandomColor() {
    // A press colour is decoration: it comes from its own generator, never from the seeded
    // draws that a resumed game repeats.
    static std::mt19937 generator{std::random_device{}()};
    // Both bounds are inclusive, so the draw covers indices 0 to 5.
    std::uniform_int_distribution<int> pick(0, kColorCount - 1);
    return colors[static_cast<std::size_t>(pick(generator))];
}

void ColorButton::Awake() {
    if (UIItem* item = button.get()) {
        // Nothing here unsubscribes, so the callbacks hold a handle and do nothing once this
        // component is gone.
        const engine::Handle<ColorButton> self(this);
        item->Subscribe(UIItemEvent::Down, [self](UIItem& i) {
            if (self) self->OnMsgButtonDown(i);
        });
        item->Subscribe(UIItemEvent::Release, [self](UIItem& i) {
            if (self) self->OnMsgButtonUp(i);
        });
    }
    if (const engine::SceneObject* target = targetObject.get()) {
        // The lookup happens once; a renderer added to the target later is not painted.
        sprite_ = target->GetComponent<engine::SpriteRenderer>();
        textMesh_ = target->GetComponent<engine::TextRenderer>();
        planeRound_ = target->GetComponent<PlaneRoundSpotObject>();
        planeMesh_ = target->GetComponent<PlaneMeshObject>();
    }
    if (randomColor) downColor = RandomColor();
}

// One colour is kept for all renderers, and later kinds overwrite earlier ones. With a red sprite
// and a white text, originalColor is white, and a release that restores it paints both white.
void ColorButton::SetOriginalColor() {
    if (sprite_) originalColor = sprite_->color();
    if (textMesh_) originalColor = textMesh_->color();
    if (planeRound_) originalColor = planeRound_->color();
    if (planeMesh_) originalColor = planeMesh_->color();
}

void ColorButton::ChangeColor(engine::Color tempColor) {
    if (sprite_) sprite_->SetColor(tempColor);
    if (textMesh_) textMesh_->SetColor(tempColor);
    if (planeRound_) planeRound_->SetColor(tempColor);
    if (planeMesh_) planeMesh_->SetColor(tempColor);
}

void ColorButton::OnMsgButtonDown(UIItem&) {
    if (randomColor) downColor = RandomColor();
    ChangeColor(downColor);
}

// The original colour is valid only after Start; until then originalColor still holds its initial
// value.
void ColorButton::OnMsgButtonUp(UIItem&) { ChangeColor(upColorOriginal ? originalColor : upColor); }

}  // namespace Vantrel
