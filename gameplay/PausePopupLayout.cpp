/*
 * Builds the pause popup's object tree in code and registers the builder with the screen catalog.
 * Build puts the handler on the root first, then adds the panel, labels, scores, switches and
 * buttons, and stores in the handler the parts it keeps hold of. Taps travel the other way, as
 * message names sent to the root. The two score figures sit on a canvas of their own, while their
 * captions are ordinary popup texts.
 */
#include "gameplay/PausePopupLayout.h"

#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/UIText.h"
#include "gameplay/PausePopupHandler.h"
#include "gameplay/PlaySceneServices.h"
#include "shell/AppPopupLayout.h"
#include "shell/CanvasWorldAnchor.h"
#include "shell/Scene.h"
#include "shell/ScreenCatalog.h"
#include "shell/UIItem.h"

namespace Vantrel {

namespace {

using engine::SceneObject;
using engine::Vec2;
using Layout = AppPopupLayout;

constexpr Vec2 kPanelSize{5.8f, 8.8f};
constexpr Vec2 kTitleAt{0, 3.85f};
constexpr Vec2 kSetAt{0, 3.3f};
// The tap area has a fixed size and does not follow the width of the label's text.
constexpr Vec2 kSetTapSize{2.4f, 0.4f};
constexpr float kLeftColumn = -1.3f;
constexpr float kRightColumn = 1.3f;
constexpr float kScoreCaptionRow = 2.75f;
constexpr float kScoreRow = 2.25f;
constexpr float kMusicRow = 1.35f;
constexpr float kSoundRow = 0.45f;
constexpr float kNoticeRow = -0.45f;
constexpr float kFirstButtonRow = -1.4f;
constexpr float kSecondButtonRow = -2.3f;
constexpr float kPrivacyRow = -3.2f;
constexpr Vec2 kVersionAt{0, -3.95f};
constexpr float kTitlePixels = 52.0f;
constexpr float kCaptionPixels = 26.0f;
// The two figures are the player's own rows of today's and of the all-time world ranking:
// today's best and the best, not the result popup's total score.
constexpr const char* kTodayCaption = "TODAY'S BEST";
constexpr const char* kBestCaption = "BEST";
constexpr float kScorePixels = 40.0f;
// The scores' canvas keeps the whole design in view, like the popup's camera: a canvas unit is
// a pixel of the design at any window shape.
constexpr const char* kScoreCanvasName = "scoreCanvas";
constexpr Vec2 kScoreSize{240.0f, 56.0f};
constexpr float kSmallPixels = 22.0f;

const engine::Color kTextDark{0.15f, 0.17f, 0.24f, 1.0f};
const engine::Color kScoreColour{0.96f, 0.55f, 0.12f, 1.0f};

}  // namespace

void PausePopupLayout::Register() {
    // PlaySceneHandler opens this popup by the literal "PausePopup", so kPopupName has to stay
    // equal to that text.
    ScreenCatalog::Add(ScreenKind::Popup, PausePopupHandler::kPopupName, [](SceneObject& root) { Build(root); });
}

void PausePopupLayout::Build(SceneObject& root) {
    // The handler must exist before the parts, because BuildSwitches and BuildButtons write into
    // it while they create them.
    auto* handler = root.AddComponent<PausePopupHandler>();
    handler->cam = Scene::GetCamera(&root);
    handler->curtain = Scene::GetCurtain(&root);
    Layout::AddPanel(root, kPanelSize);
    Layout::AddText(root, "title", "PAUSED", kTitleAt, kTitlePixels)->SetColor(kTextDark);

    engine::TextRenderer* set = Layout::AddText(root, "setText", PausePopupHandler::kSetPrefix, kSetAt, kSmallPixels);
    set->SetColor(kTextDark);
    SceneObject* setObject = set->sceneObject();
    // The text needs a collider to be hit at all; the UIItem added next turns the hit into a
    // message.
    setObject->AddComponent<engine::BoxCollider>(engine::Vec3{kSetTapSize.x, kSetTapSize.y, 0.1f});
    auto* tap = setObject->AddComponent<UIItem>();
    tap->SetMessageTarget(&root);
    // The message is found by its text, so a change of spelling here must be made in the handler
    // as well.
    tap->SetMessage(UIItemEvent::Click, "OnClickSetLable");
    handler->setText = set;

    BuildScores(root);
    BuildSwitches(root, *handler);
    BuildButtons(root, *handler);
    engine::TextRenderer* version = Layout::AddText(root, "version", "v", kVersionAt, kSmallPixels);
    version->SetColor(kTextDark);
    handler->version = version;
}

void PausePopupLayout::BuildScores(SceneObject& root) {
    Layout::AddText(root, "todayCaption", kTodayCaption, {kLeftColumn, kScoreCaptionRow}, kCaptionPixels)->SetColor(kTextDark);
    Layout::AddText(root, "totalCaption", kBestCaption, {kRightColumn, kScoreCaptionRow}, kCaptionPixels)->SetColor(kTextDark);
    SceneObject* layer = engine::World::Create(kScoreCanvasName, &root);
    // Anchors at opposite corners stretch the layer over its whole parent.
    layer->AddComponent<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
    layer->AddComponent<engine::Canvas>()->SetScreenMatchMode(engine::Canvas::ScreenMatchMode::Expand);
    engine::Camera* cam = Scene::GetCamera(&root);
    // The scores are not handed to the handler as pointers like the switches; they carry object
    // names that the handler defines.
    AddScore(*layer, PausePopupHandler::kTodayScoreText, {kLeftColumn, kScoreRow}, cam);
    AddScore(*layer, PausePopupHandler::kTotalScoreText, {kRightColumn, kScoreRow}, cam);
}

// A score is a toolkit text kept over its place in the popup, so that it moves with the window.
void PausePopupLayout::AddScore(SceneObject& layer, const char* name, Vec2 at, engine::Camera* cam) {
    SceneObject* label = engine::World::Create(name, &layer);
    // This place is in the popup's units, like the captions' rows, and not in canvas units like
    // kScoreSize.
    label->transform().SetLocalPosition({at.x, at.y, Layout::kButtonZ});
    auto* rect = label->AddComponent<engine::RectTransform>();
    // With both anchors in one corner the size delta is the full size, 240 by 56; the centred
    // pivot makes the position the middle of the figure.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(kScoreSize);
    auto* text = label->AddComponent<engine::UIText>("0");
    text->SetFontSize(kScorePixels);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetColor(kScoreColour);
    // The figure takes no part in hit tests, so it cannot swallow a tap.
    text->SetRaycastTarget(false);
    label->AddComponent<CanvasWorldAnchor>()->cam = cam;
}

void PausePopupLayout::BuildSwitches(SceneObject& root, PausePopupHandler& handler) {
    handler.bgmToggle = Layout::AddToggle(root, "bgmToggle", "MUSIC", {0, kMusicRow}, "OnToggleBGM");
    handler.sfxToggle = Layout::AddToggle(root, "sfxToggle", "SOUND", {0, kSoundRow}, "OnToggleSFX");
    handler.noticeToggle = Layout::AddToggle(root, "noticeToggle", "ALERTS", {0, kNoticeRow}, "OnToggleNotice");
}

void PausePopupLayout::BuildButtons(SceneObject& root, PausePopupHandler& handler) {
    Layout::AddButton(root, "resumeButton", "RESUME", {kLeftColumn, kFirstButtonRow}, "OnClickResume");
    Layout::AddButton(root, "restartButton", "RESTART", {kRightColumn, kFirstButtonRow}, "OnClickRestart",
                      "button_orange");
    handler.questBanner = Layout::AddButton(root, "questBanner", "QUESTS", {kLeftColumn, kSecondButtonRow},
                                            "OnClickQuestBanner", "button_yellow");
    // The button is dereferenced here, so dressing has to follow its creation.
    PlaySceneServices::DressQuestButton(*handler.questBanner);
    Layout::AddButton(root, "checkinButton", "CHECK-IN", {kRightColumn, kSecondButtonRow}, "OnClickCheckin",
                      "button_blue");
    Layout::AddButton(root, "privacyButton", "PRIVACY", {0, kPrivacyRow}, "OnClickPrivacyNotice", "button_gray");
}

}  // namespace Vantrel
