/*
 * Fades a button's sprites and texts to a pressed colour and back. SetColor records the elements
 * and their up colours, and OnDown and OnUp work only from those records, so an element added
 * later is not tinted until SetColor runs again. OnEnable links both handlers to the UIItem on the
 * same object; OnDisable unlinks them but keeps the records.
 */
#include "shell/ZeltUIColorUpDown.h"

#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace Vantrel {
namespace {

template <class Renderer>
std::vector<Renderer*> ElementsOf(engine::SceneObject& target, bool withChildren)
{
    return withChildren ? target.GetComponentsInChildren<Renderer>(true) : target.GetComponents<Renderer>();
}

template <class Renderer>
void TweenColor(Renderer& element, const engine::Color& to, float duration)
{
    // The element may go away before the tween ends, so both callbacks use a handle: once it is
    // empty, reading gives white and writing does nothing. SetTarget ties the tween to the
    // element, by which Tweens::Kill can find it.
    engine::Handle<Renderer> handle(&element);
    engine::Tween::ColorTo([handle] { return handle ? handle->color() : engine::Color::White(); },
                           [handle](const engine::Color& c) {
                               if (handle) handle->SetColor(c);
                           },
                           to, duration)
        .SetTarget(element);
}

} // namespace

ZeltUIColorUpDown::ZeltUIColorUpDown()
{
    Answer(kChangeThemeMessage, [this] { OnChangeTheme(); });
}

ZeltUIColorUpDown* ZeltUIColorUpDown::AddTo(engine::SceneObject& button)
{
    auto* colouring = button.AddComponent<ZeltUIColorUpDown>();
    colouring->isChildTween = true;
    colouring->downColor = kPressedTint;
    // The face's present colour becomes the up colour, so release returns to it; with no sprite on
    // the button the up colour stays white.
    if (auto* face = button.GetComponent<engine::SpriteRenderer>()) colouring->SetUpColor(face->color());
    return colouring;
}

void ZeltUIColorUpDown::Start() { SetColor(false); }

void ZeltUIColorUpDown::OnEnable()
{
    UIItem* item = sceneObject()->GetComponent<UIItem>();
    if (!item) return;
    item_ = item;
    engine::Handle<ZeltUIColorUpDown> self(this);
    downId_ = item->Subscribe(UIItemEvent::Down, [self](UIItem& i) {
        if (self) self->OnDown(i);
    });
    upId_ = item->Subscribe(UIItemEvent::Release, [self](UIItem& i) {
        if (self) self->OnUp(i);
    });
}

void ZeltUIColorUpDown::OnDisable()
{
    if (UIItem* item = item_.get()) {
        item->Unsubscribe(downId_);
        item->Unsubscribe(upId_);
    }
    item_ = nullptr;
}

void ZeltUIColorUpDown::SetColor(bool isChangeTheme)
{
    ZeltSprites.clear();
    ZeltTextMeshs.clear();
    // buttonSprite, when set, overrides target; with neither, the component's own object is used.
    if (buttonSprite) target = buttonSprite->sceneObject();
    if (!target) target = sceneObject();
    engine::SceneObject& root = *target;
    for (engine::SpriteRenderer* sprite : ElementsOf<engine::SpriteRenderer>(root, isChildTween)) {
        const bool own = sprite->sceneObject() == &root;
        // A child's up colour is whatever it shows at this moment, while the target's own elements
        // are recorded with upColor_ whatever they show.
        ZeltSprites.push_back({sprite, own ? upColor_ : sprite->color(), own});
        if (own && isChangeTheme) sprite->SetColor(upColor_);
    }
    for (engine::TextRenderer* text : ElementsOf<engine::TextRenderer>(root, isChildTween)) {
        const bool own = text->sceneObject() == &root;
        ZeltTextMeshs.push_back({text, own ? upColor_ : text->color(), own});
        if (own && isChangeTheme) text->SetColor(upColor_);
    }
}

engine::Color ZeltUIColorUpDown::Pressed(const engine::Color& up, bool onTarget) const
{
    // With downColor at 0.7 grey, a child whose red is 0.5 goes to 0.35, while an element on the
    // target goes to 0.7 itself.
    return onTarget ? downColor : downColor * up;
}

void ZeltUIColorUpDown::OnDown(UIItem&)
{
    for (const ZeltColorSprite& record : ZeltSprites) {
        if (engine::SpriteRenderer* sprite = record.ZeltSprite.get()) {
            // The earlier tween is ended first, so that a quick press and release do not leave two
            // tweens writing one colour.
            engine::Tweens::Kill(*sprite);
            TweenColor(*sprite, Pressed(record.upColor, record.onTarget), tweenDuration);
        }
    }
    for (const ZeltColorTextMesh& record : ZeltTextMeshs) {
        if (engine::TextRenderer* text = record.ZeltTextMesh.get()) {
            engine::Tweens::Kill(*text);
            TweenColor(*text, Pressed(record.upColor, record.onTarget), tweenDuration);
        }
    }
}

void ZeltUIColorUpDown::OnUp(UIItem&)
{
    for (const ZeltColorSprite& record : ZeltSprites) {
        if (engine::SpriteRenderer* sprite = record.ZeltSprite.get()) {
            engine::Tweens::Kill(*sprite);
            TweenColor(*sprite, record.upColor, tweenDuration);
        }
    }
    for (const ZeltColorTextMesh& record : ZeltTextMeshs) {
        if (engine::TextRenderer* text = record.ZeltTextMesh.get()) {
            engine::Tweens::Kill(*text);
            TweenColor(*text, record.upColor, tweenDuration);
        }
    }
}

} // namespace Vantrel
