/*
 * Builds the pooled banner object and fills in its words. RegisterTemplate hands Build to the
 * template registry under the pool item's name; Build then adds the panel, the QuestBanner
 * component and two shadowed labels, whose handles it stores in that component. The labels start
 * empty, so SetTexts has to run before a banner can show any words.
 */
#include "progression/QuestBanner.h"

#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/board/BlockTemplates.h"
#include "shell/AppPopupLayout.h"

namespace Vantrel {

namespace {

constexpr engine::Vec2 kBannerSize{5.8f, 1.3f};
constexpr engine::Vec3 kTitleAt{0, 0.25f, 0};
constexpr engine::Vec3 kDescriptionAt{0, -0.3f, 0};
// The shadow sits a little below right of its text, behind it.
constexpr engine::Vec3 kShadowOffset{0.025f, -0.025f, 0.01f};
constexpr float kTitlePixels = 36.0f;
constexpr float kDescPixels = 24.0f;
const engine::Color kTextColour = engine::Color::White();
const engine::Color kShadowColour{0.15f, 0.1f, 0.05f, 0.8f};

void AddShadowedText(engine::SceneObject& banner, const char* name, engine::Vec3 at, float pixels,
                     engine::Handle<engine::TextRenderer>& text, engine::Handle<engine::TextRenderer>& shadow) {
    shadow = AppPopupLayout::AddLabel(banner, std::string(name) + "Shadow", "", at + kShadowOffset, pixels, kShadowColour);
    text = AppPopupLayout::AddLabel(banner, name, "", at, pixels, kTextColour);
    text->SetBold(true);
    shadow->SetBold(true);
    // The orders rise from the panel: 50 for the panel, 51 for a shadow, 52 for a text, so a text
    // covers its shadow and both cover the panel.
    shadow->SetSortingOrder(QuestBanner::kPanelOrder + 1);
    text->SetSortingOrder(QuestBanner::kPanelOrder + 2);
}

void Build(engine::SceneObject& root) {
    engine::SceneObject* panel =
        AppPopupLayout::AddSliced(root, "panel", "button_orange", {0, 0, AppPopupLayout::kPanelZ}, kBannerSize);
    panel->GetComponent<engine::SpriteRenderer>()->SetSortingOrder(QuestBanner::kPanelOrder);
    // Must come before the labels, since AddShadowedText writes their handles into this
    // component's fields.
    auto* banner = root.AddComponent<QuestBanner>();
    AddShadowedText(root, "title", kTitleAt, kTitlePixels, banner->title, banner->titleShadow);
    AddShadowedText(root, "description", kDescriptionAt, kDescPixels, banner->description, banner->descriptionShadow);
}

}  // namespace

void QuestBanner::RegisterTemplate() {
    engine::Templates::Register(puzzle::BlockTemplates::TemplateName(puzzle::BlockTemplates::DEFAULT_FOLDER, kPoolItem),
                                Build);
}

void QuestBanner::SetTexts(const std::string& titleText, const std::string& descriptionText) {
    // Text and shadow get the same string, or the shadow would show other words; an empty handle
    // is skipped.
    for (auto* text : {&title, &titleShadow}) {
        if (*text) (*text)->SetText(titleText);
    }
    for (auto* text : {&description, &descriptionShadow}) {
        if (*text) (*text)->SetText(descriptionText);
    }
}

}  // namespace Vantrel
