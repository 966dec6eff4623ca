/*
 * Mirrors the current toast into scene objects. On each late update Refresh asks Toasts for the
 * toast: none deactivates the overlay, one activates it and passes the text to Show, which sizes
 * the box around it. The objects are built when a toast finds no overlay, and found again through
 * one static handle. Install must have run for the refresh to happen by itself.
 */
#include "engine/native/ToastOverlay.h"

#include <algorithm>

#include "engine/core/EngineScenes.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/native/Toasts.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/SpriteDrawMode.h"
#include "engine/render/TextBlock.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"

namespace engine {
namespace {

constexpr const char* kBoxSprite = "toast_box";

Handle<ToastOverlay>& Live() {
    static Handle<ToastOverlay> live;
    return live;
}

// Stretches the object over its parent: with the anchors at opposite corners, the size delta is
// added to the parent's size.
RectTransform* FullRect(SceneObject* object) {
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({0, 0});
    return rect;
}

}  // namespace

void ToastOverlay::Install() {
    [[maybe_unused]] static const bool installed = [] {
        FrameLoop::AddHook(FramePhase::LateUpdate, &ToastOverlay::Refresh);
        return true;
    }();
}

ToastOverlay* ToastOverlay::instance() { return Live().get(); }

void ToastOverlay::Refresh() {
    const auto toast = Toasts::Current();
    ToastOverlay* overlay = instance();
    if (!toast) {
        if (overlay) overlay->sceneObject()->SetActive(false);
        return;
    }
    if (!overlay) {
        SceneObject* holder = World::Create(kObjectName);
        holder->AddComponent<RectTransform>();
        holder->AddComponent<Canvas>()->SetDepth(kCanvasDepth);
        overlay = holder->AddComponent<ToastOverlay>();
        // Build comes before Show, which does nothing until the box and label exist.
        overlay->Build();
        EngineScenes::DontDestroyOnLoad(holder);
        Live() = overlay;
    }
    overlay->sceneObject()->SetActive(true);
    overlay->Show(toast->text);
}

void ToastOverlay::Build() {
    SceneObject* boxObject = World::Create("Box", sceneObject());
    auto* box = boxObject->AddComponent<RectTransform>();
    // Anchor and pivot both sit at the bottom centre, so the box grows upwards and evenly to both
    // sides while its lower edge stays at the margin.
    box->SetAnchors({0.5f, 0}, {0.5f, 0});
    box->SetPivot({0.5f, 0});
    box->SetAnchoredPosition({0, kBottomMargin});
    auto* image = boxObject->AddComponent<UIImage>(kBoxSprite);
    image->SetType(SpriteDrawMode::Sliced);
    image->SetRaycastTarget(false);

    SceneObject* textObject = World::Create("Text", boxObject);
    auto* textRect = FullRect(textObject);
    // Negative, so the text area is smaller than the box by the padding on each side: 56 units in
    // width, 32 in height.
    textRect->SetSizeDelta({-2 * kPadding.x, -2 * kPadding.y});
    auto* text = textObject->AddComponent<UIText>();
    text->SetFontSize(kFontSize);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetBestFit(true);
    text->SetColor(Color::White());
    text->SetRaycastTarget(false);

    box_ = box;
    label_ = text;
}

void ToastOverlay::Show(const std::string& text) {
    if (!box_ || !label_) return;
    const Canvas* canvas = box_->canvas();
    const Vec2 screen = canvas ? canvas->size() : Vec2{640, 960};
    // Measured again only when the text or the screen's shape changed.
    if (text == label_->text() && screen == laidOutFor_) return;
    laidOutFor_ = screen;
    label_->SetText(text);
    // The box hugs the text, within the screen; a text too long for it is shrunk to fit.
    TextStyle style;
    style.text = text;
    style.size = kFontSize;
    TextBlock::Memo layout;
    const Rect measured = TextBlock::LocalBounds(style, nullptr, layout);
    // On a 640 by 960 canvas a text 200 wide gives a box 256 wide, and a text 600 wide stops at
    // 560; the height stops at 576.
    const float width = std::min(measured.width + 2 * kPadding.x, screen.x - 2 * kSideMargin);
    const float height = std::min(measured.height + 2 * kPadding.y, screen.y * kMaxHeightShare);
    box_->SetSizeDelta({width, height});
}

std::string ToastOverlay::shownText() const {
    // A hidden overlay keeps its last text in the label, so the active state is tested first.
    if (!sceneObject()->activeInHierarchy() || !label_) return {};
    return label_->text();
}

Rect ToastOverlay::boxCanvasRect() const { return box_ ? box_->canvasRect() : Rect{}; }

}  // namespace engine
