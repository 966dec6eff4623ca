/*
 * Assembles popup parts as child objects with sprites, texts and colliders. AddButton is the base
 * for AddToggle, while ResizeButton and AddVideoMark find a finished button's parts again by
 * component type and by the child name "label", so that name must stay the same in all of them.
 * Resize a button before marking it, since the mark is placed by the size the button has at that
 * moment.
 */
#include "shell/AppPopupLayout.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "shell/ToggleButton.h"
#include "shell/UIItem.h"
#include "shell/ZeltUIColorUpDown.h"

namespace Vantrel {
namespace {

constexpr float kButtonLabelPixels = 30.0f;
// The label keeps this margin from the button's rim on each side (world units).
constexpr engine::Vec2 kLabelMargin{0.16f, 0.1f};
// Texts draw above the panel and the button sprites they sit on.
constexpr int kTextSortingOrder = 1;
// One above the texts, so the mark is not covered by the label where they meet.
constexpr int kMarkSortingOrder = 2;
// The video mark sits on the button's left rim, a little bigger than the button is high.
constexpr float kVideoMarkScale = 0.9f;
// Distance in world units from the button's left edge to the centre of the mark.
constexpr float kVideoMarkInset = 0.22f;

}  // namespace

void AppPopupLayout::AddPanel(engine::SceneObject& root, engine::Vec2 size) {
    AddSliced(root, "panel", "panel", {0, 0, kPanelZ}, size);
}

engine::SceneObject* AppPopupLayout::AddSliced(engine::SceneObject& parent, const std::string& name,
                                               const std::string& sprite, engine::Vec3 at, engine::Vec2 size,
                                               engine::Color colour) {
    engine::SceneObject* child = engine::World::Create(name, &parent);
    child->transform().SetLocalPosition(at);
    auto* renderer = child->AddComponent<engine::SpriteRenderer>(sprite);
    // Sliced drawing stretches the middle of the sprite to the size asked for and keeps its rims
    // undistorted. The centred pivot makes the given position the middle of the picture.
    renderer->SetDrawMode(engine::SpriteDrawMode::Sliced);
    renderer->SetSize(size);
    renderer->SetPivot({0.5f, 0.5f});
    renderer->SetColor(colour);
    return child;
}

engine::SceneObject* AppPopupLayout::AddSprite(engine::SceneObject& parent, const std::string& name,
                                               const std::string& sprite, engine::Vec3 at, float scale) {
    engine::SceneObject* child = engine::World::Create(name, &parent);
    child->transform().SetLocalPosition(at);
    child->transform().SetLocalScale({scale, scale, 1});
    child->AddComponent<engine::SpriteRenderer>(sprite);
    return child;
}

engine::TextRenderer* AppPopupLayout::AddLabel(engine::SceneObject& parent, const std::string& name,
                                               const std::string& text, engine::Vec3 at, float fontPixels,
                                               engine::Color colour) {
    // AddText puts the text at the buttons' depth and in black; the calls after it replace both
    // with the caller's depth and colour.
    engine::TextRenderer* label = AddText(parent, name, text, {at.x, at.y}, fontPixels);
    label->sceneObject()->transform().SetLocalPosition(at);
    label->SetColor(colour);
    return label;
}

engine::TextRenderer* AppPopupLayout::AddText(engine::SceneObject& root, const std::string& name,
                                              const std::string& text, engine::Vec2 at, float fontPixels) {
    engine::SceneObject* holder = engine::World::Create(name, &root);
    holder->transform().SetLocalPosition({at.x, at.y, kButtonZ});
    auto* renderer = holder->AddComponent<engine::TextRenderer>(text);
    // Turns design pixels into world units: 30 pixels become 30 / 100 = 0.3.
    renderer->SetSize(fontPixels / kPixelsPerUnit);
    renderer->SetAnchor(engine::TextAnchor::MiddleCenter);
    renderer->SetAlignment(engine::TextAlignment::Center);
    renderer->SetColor(engine::Color::Black());
    renderer->SetSortingOrder(kTextSortingOrder);
    return renderer;
}

engine::SceneObject* AppPopupLayout::AddButton(engine::SceneObject& root, const std::string& name,
                                               const std::string& label, engine::Vec2 at, const std::string& method,
                                               const std::string& sprite) {
    engine::SceneObject* button = engine::World::Create(name, &root);
    button->transform().SetLocalPosition({at.x, at.y, kButtonZ});
    auto* image = button->AddComponent<engine::SpriteRenderer>(sprite);
    image->SetDrawMode(engine::SpriteDrawMode::Sliced);
    image->SetPivot({0.5f, 0.5f});
    // Added without a size; ResizeButton below sizes the collider together with the picture and
    // the label's box, so the three agree.
    button->AddComponent<engine::BoxCollider>();
    auto* item = button->AddComponent<UIItem>();
    // The click goes to the popup's root and not to the button, so the component that answers the
    // method belongs on the root.
    item->SetMessageTarget(&root);
    item->SetMessage(UIItemEvent::Click, method);
    engine::TextRenderer* text = AddText(*button, "label", label, {0, 0}, kButtonLabelPixels);
    text->SetColor(engine::Color::White());
    text->SetBestFit(true);
    // Has to follow the creation of the label, which ResizeButton looks up by name; earlier, the
    // label would get no box to shrink into.
    ResizeButton(*button, kButtonSize);
    ZeltUIColorUpDown::AddTo(*button);
    return button;
}

// Skips a part the button lacks. The label gets the full inner width again and a video mark is not
// moved, so on a marked button this would undo the room AddVideoMark made.
void AppPopupLayout::ResizeButton(engine::SceneObject& button, engine::Vec2 size) {
    if (auto* image = button.GetComponent<engine::SpriteRenderer>()) image->SetSize(size);
    if (auto* collider = button.GetComponent<engine::BoxCollider>()) collider->SetSize({size.x, size.y, 0.1f});
    engine::Transform* label = button.transform().Find("label");
    auto* text = label ? label->sceneObject()->GetComponent<engine::TextRenderer>() : nullptr;
    if (!text) return;
    // A long caption (or a longer language) shrinks inside the rim instead of spilling over it.
    const engine::Vec2 inner{std::max(0.0f, size.x - 2 * kLabelMargin.x), std::max(0.0f, size.y - 2 * kLabelMargin.y)};
    // The box is centred on the button: a size of 2.2 by 0.8 leaves 1.88 by 0.6 inside the
    // margins, starting at -0.94, -0.3. A button smaller than its margins gets an empty box, not a
    // negative one.
    text->SetBox({-inner.x / 2, -inner.y / 2, inner.x, inner.y});
}

engine::SceneObject* AppPopupLayout::AddVideoMark(engine::SceneObject& button) {
    // The sprite gives the width to measure from: on a button 2.2 wide the mark's centre lies at
    // -1.1 + 0.22 = -0.88. Without a sprite the mark goes to the middle and the label keeps its
    // box.
    const auto* image = button.GetComponent<engine::SpriteRenderer>();
    // Its centre a little inside the rim, so that it overhangs its neighbours' gap only a little.
    const float left = image ? -image->size().x / 2 + kVideoMarkInset : 0;
    engine::SceneObject* mark = AddSprite(button, "videoMark", "badge_video", {left, 0, 0}, kVideoMarkScale);
    auto* badge = mark->GetComponent<engine::SpriteRenderer>();
    badge->SetSortingOrder(kMarkSortingOrder);
    // The label moves over to the part of the button the mark leaves free.
    engine::Transform* label = button.transform().Find("label");
    auto* text = label ? label->sceneObject()->GetComponent<engine::TextRenderer>() : nullptr;
    if (text && image) {
        // The label's box runs from the mark's right edge plus a small gap to the usual margin on
        // the right. For example, a badge 0.8 wide on a 2.2 wide button gives -0.88 + 0.36 + 0.1 =
        // -0.42 on the left and 1.1 - 0.16 = 0.94 on the right, so 1.36 is left for the text.
        const float markRight = left + badge->size().x * kVideoMarkScale / 2 + kLabelMargin.y;
        const float right = image->size().x / 2 - kLabelMargin.x;
        const float height = image->size().y - 2 * kLabelMargin.y;
        text->SetBox({markRight, -height / 2, std::max(0.0f, right - markRight), height});
    }
    return mark;
}

ToggleButton* AppPopupLayout::AddToggle(engine::SceneObject& root, const std::string& name,
                                        const std::string& caption, engine::Vec2 at, const std::string& method) {
    // The button itself gets an empty method name; the method goes to the toggle component below,
    // with the root as its target.
    engine::SceneObject* button = AddButton(root, name, caption, at, "", ToggleButton::kOffSprite);
    auto* toggle = button->AddComponent<ToggleButton>();
    toggle->image = button->GetComponent<engine::SpriteRenderer>();
    if (engine::Transform* text = button->transform().Find("label")) {
        toggle->label = text->sceneObject()->GetComponent<engine::TextRenderer>();
    }
    toggle->caption = caption;
    toggle->messageTarget = &root;
    toggle->method = method;
    // Comes last, so the toggle already has its image, label and caption when its first state is
    // applied.
    toggle->SetIsOn(false);
    return toggle;
}

}  // namespace Vantrel
