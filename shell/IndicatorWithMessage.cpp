/*
 * Keeps one indicator reachable through a static handle and builds its view in code. Show and Hide
 * both pass through Initialize, so either may be the first call; they switch the object on or off
 * together with the native wheel. Awake supplies the text element that Text and SetText work on.
 */
#include "shell/IndicatorWithMessage.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"
#include "engine/render/Veil.h"
#include "shell/NativeActivityIndicator.h"

namespace Vantrel {
namespace {

engine::Handle<IndicatorWithMessage>& Live() {
    static engine::Handle<IndicatorWithMessage> live;
    return live;
}

// Over every screen, under the fade veil of a scene change, which covers everything.
constexpr float kCanvasDepth = engine::Veil::kTopDepth - 1.0f;

}  // namespace

IndicatorWithMessage* IndicatorWithMessage::instance() { return Live().get(); }

void IndicatorWithMessage::Initialize() {
    // While the handle still resolves nothing is made, so repeated calls keep the same indicator.
    if (Live()) return;
    engine::SceneObject* holder = engine::World::Create(kObjectName);
    holder->AddComponent<engine::RectTransform>();
    holder->AddComponent<engine::Canvas>()->SetDepth(kCanvasDepth);
    Live() = holder->AddComponent<IndicatorWithMessage>();
}

void IndicatorWithMessage::Show(const std::string& text) {
    Initialize();
    IndicatorWithMessage* indicator = instance();
    indicator->sceneObject()->SetActive(true);
    indicator->SetText(text);
    NativeActivityIndicator::Start();
}

void IndicatorWithMessage::Hide() {
    // Even a first call to Hide makes the indicator, because the line that switches it off
    // dereferences instance() without a check.
    Initialize();
    NativeActivityIndicator::Stop();
    instance()->sceneObject()->SetActive(false);
}

std::string IndicatorWithMessage::Text() const { return message ? message->text() : std::string(); }

void IndicatorWithMessage::SetText(const std::string& text) {
    if (message) message->SetText(text);
}

void IndicatorWithMessage::Awake() {
    if (message) return;
    BuildPanelAndText();
}

void IndicatorWithMessage::BuildPanelAndText() {
    engine::SceneObject* panel = engine::World::Create("Panel", sceneObject());
    auto* panelRect = panel->AddComponent<engine::RectTransform>();
    panelRect->SetPivot({0.5f, 0.5f});
    // Anchors in opposite corners with a zero size delta make the panel exactly as large as its
    // parent, whatever the screen size.
    panelRect->SetAnchors({0, 0}, {1, 1});
    panelRect->SetSizeDelta({0, 0});
    panelRect->SetAnchoredPosition({0, 0});
    panel->AddComponent<engine::UIImage>()->SetColor({0, 0, 0, kPanelAlpha});

    engine::SceneObject* textObject = engine::World::Create("Text", panel);
    auto* textRect = textObject->AddComponent<engine::RectTransform>();
    textRect->SetPivot({0.5f, 0.5f});
    // The anchors span the full width but meet at half height, which puts the line of text across
    // the middle of the panel.
    textRect->SetAnchors({0, 0.5f}, {1, 0.5f});
    auto* text = textObject->AddComponent<engine::UIText>();
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetBestFit(true);
    text->SetFontSize(kMaxFontSize);
    text->SetColor(engine::Color::White());
    // Touches pass the text by instead of landing on it.
    text->SetRaycastTarget(false);
    // Until this is set, SetText does nothing and Text returns an empty string.
    message = text;
}

}  // namespace Vantrel
