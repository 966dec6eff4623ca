#include "ads/AdHostOverlay.h"

#include "ads/AdManager.h"
#include "engine/core/EngineScenes.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/native/AdHost.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"

#include <cmath>

namespace Vantrel {
namespace {

engine::Handle<AdHostOverlay>& Live()
{
    static engine::Handle<AdHostOverlay> live;
    return live;
}

engine::RectTransform* Stretch(engine::SceneObject* object, engine::Vec2 anchorMin, engine::Vec2 anchorMax)
{
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetPivot({ 0.5f, 0.5f });
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta({ 0, 0 });
    rect->SetAnchoredPosition({ 0, 0 });
    return rect;
}

} // namespace

AdHostOverlay* AdHostOverlay::Create()
{
    if (Live())
        return Live().get();
    engine::SceneObject* holder = engine::World::Create(OBJECT_NAME);
    holder->AddComponent<engine::RectTransform>();
    holder->AddComponent<engine::Canvas>()->SetDepth(CANVAS_DEPTH);
    engine::EngineScenes::DontDestroyOnLoad(holder);
    Live() = holder->AddComponent<AdHostOverlay>();
    return Live().get();
}

std::string AdHostOverlay::CountdownText(const engine::AdPlayback& playback)
{
    if (!playback.playing())
        return {};
    const char* kind = playback.kind == engine::AdPlayback::Kind::Rewarded ? "Rewarded video" : "Ad";
    const long seconds = std::lround(std::ceil(playback.secondsLeft));
    return std::string(kind) + " - " + std::to_string(seconds) + " s";
}

void AdHostOverlay::Awake()
{
    if (!panel_)
        Build();
}

void AdHostOverlay::Build()
{
    BuildBanner();
    panel_ = engine::World::Create("Panel", sceneObject());
    Stretch(panel_, { 0, 0 }, { 1, 1 });
    panel_->AddComponent<engine::UIImage>()->SetColor({ 0, 0, 0, PANEL_ALPHA });

    engine::SceneObject* textObject = engine::World::Create("Countdown", panel_);
    Stretch(textObject, { 0, 0.5f }, { 1, 0.5f });
    text_ = textObject->AddComponent<engine::UIText>();
    text_->SetAlignment(engine::TextAnchor::MiddleCenter);
    text_->SetFontSize(FONT_SIZE);
    text_->SetColor(engine::Color::White());
    text_->SetRaycastTarget(false);
    panel_->SetActive(false);
}

// Built first, so the full-screen panel draws above it.
void AdHostOverlay::BuildBanner()
{
    banner_ = engine::World::Create("Banner", sceneObject());
    bannerRect_ = Stretch(banner_, { 0, 0 }, { 1, 0 });
    bannerRect_->SetPivot({ 0.5f, 0.0f });
    banner_->AddComponent<engine::UIImage>()->SetColor({ 0.93f, 0.93f, 0.93f, 1.0f });

    engine::SceneObject* textObject = engine::World::Create("BannerText", banner_);
    Stretch(textObject, { 0, 0 }, { 1, 1 });
    auto* text = textObject->AddComponent<engine::UIText>();
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetFontSize(BANNER_FONT_SIZE);
    text->SetColor({ 0.25f, 0.25f, 0.25f, 1.0f });
    text->SetRaycastTarget(false);
    text->SetText(BANNER_TEXT);
    banner_->SetActive(false);
}

// While every host is still, the poll below would only hide what is already hidden.
void AdHostOverlay::Update()
{
    if (engine::AdHost::AllStill() && !panel_->activeSelf() && !banner_->activeSelf() && text_->text().empty())
        return;
    const auto host = engine::AdHost::Live();
    ShowPlayback(host ? host->Playback() : engine::AdPlayback{});
    ShowBanner(host && host->BannerShown());
}

// The height is asked as the banner comes up and kept while it stays: asking logs a line.
// It is a height in screen pixels, as the scenes keep room for it, whatever the canvas's scale.
void AdHostOverlay::ShowBanner(bool shown)
{
    if (shown && !banner_->activeSelf())
        bannerPixels_ = static_cast<float>(Promotion::AdManager::GetBannerHeightInPixel());
    if (shown) {
        const auto* canvas = sceneObject()->GetComponent<engine::Canvas>();
        const float scale = canvas ? canvas->scaleFactor() : 1.0f;
        bannerRect_->SetSizeDelta({ 0, scale > 0 ? bannerPixels_ / scale : bannerPixels_ });
    }
    if (banner_->activeSelf() != shown)
        banner_->SetActive(shown);
}

float AdHostOverlay::BannerHeight() const
{
    return banner_ && banner_->activeSelf() ? bannerPixels_ : 0.0f;
}

void AdHostOverlay::ShowPlayback(const engine::AdPlayback& playback)
{
    if (panel_->activeSelf() != playback.playing())
        panel_->SetActive(playback.playing());
    text_->SetText(CountdownText(playback));
}

std::string AdHostOverlay::Text() const
{
    return panel_ && panel_->activeSelf() ? text_->text() : std::string();
}

} // namespace Vantrel
