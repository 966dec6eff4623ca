/*
 * Builds the result popup's objects under a given root and hands the ones the popup's code needs
 * to its ResultPopupHandler. Registration leaves a builder with the screen catalogue; when that
 * runs, the handler component is added first, because the later steps store their objects in it.
 * Positions are popup units from the root's middle, while the total score is drawn on a canvas and
 * held over a popup position. Buttons carry the name of a handler method as text, so renaming such
 * a method means changing the text here as well.
 */
#include "gameplay/ResultPopupLayout.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/UIText.h"
#include "gameplay/ResultPopupHandler.h"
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

// Popup units: the 640 × 960 design at 100 pixels a unit, origin in the middle.
constexpr Vec2 kPanelSize{5.8f, 8.2f};
constexpr float kPanelY = 0.35f;
constexpr Vec2 kRibbonAt{0, 3.75f};
constexpr Vec2 kRibbonSize{3.4f, 0.8f};
constexpr Vec2 kScoreCaptionAt{0, 2.95f};
constexpr Vec2 kScoreAt{0, 2.1f};
constexpr Vec2 kBestCaptionAt{0, 1.15f};
constexpr Vec2 kBestAt{0, 0.6f};
constexpr float kCaptionPixels = 30.0f;
constexpr float kScorePixels = 110.0f;
constexpr float kBestPixels = 48.0f;
constexpr float kLeftColumn = -1.3f;
constexpr float kRightColumn = 1.3f;
constexpr float kFirstRow = -1.15f;
constexpr float kSecondRow = -2.15f;
constexpr float kRetryRow = -3.2f;
// The quests button shares the last row with RETRY: its anchor is put so that the place the
// popup moves it to on entry lies there.
constexpr Vec2 kQuestAt{kLeftColumn, kRetryRow};
// Half the design height, 960 / 100 / 2 = 4.8, so the share picture covers the design from top to
// bottom.
constexpr float kShareCameraHalfHeight = 4.8f;

// The total-score label lives on a UI canvas of the same design size, matched by height
// like the popup's camera.
constexpr Vec2 kTotalCaptionAt{-0.25f, -0.05f};
constexpr Vec2 kCupAt{-1.0f, -0.05f};
constexpr Vec2 kTotalAt{0.35f, -0.05f};
// Canvas units, unlike the three positions above, which are popup units; the font size below is on
// the canvas scale too.
constexpr Vec2 kTotalSize{360.0f, 48.0f};
constexpr float kTotalFontSize = 34.0f;
constexpr float kCupScale = 0.6f;

const engine::Color kTextDark{0.15f, 0.17f, 0.24f, 1.0f};
const engine::Color kScoreColour{0.96f, 0.55f, 0.12f, 1.0f};

// Sliced drawing stretches the button sprite to 3.4 × 0.8 without distorting its corners. The
// centred pivot puts the label's (0, 0) in the ribbon's middle, and as a child the label shows,
// hides and moves with the ribbon.
SceneObject* AddRibbon(SceneObject& root) {
    SceneObject* ribbon = engine::World::Create("ribbonTitle", &root);
    ribbon->transform().SetLocalPosition({kRibbonAt.x, kRibbonAt.y, Layout::kButtonZ});
    auto* sprite = ribbon->AddComponent<engine::SpriteRenderer>("button_orange");
    sprite->SetDrawMode(engine::SpriteDrawMode::Sliced);
    sprite->SetSize(kRibbonSize);
    sprite->SetPivot({0.5f, 0.5f});
    Layout::AddText(*ribbon, "label", "NEW BEST!", {0, 0}, kCaptionPixels)->SetColor(engine::Color::White());
    return ribbon;
}

}  // namespace

// The builder captures nothing, so the catalogue can keep it and run it later for whatever root it
// passes in.
void ResultPopupLayout::Register() {
    ScreenCatalog::Add(ScreenKind::Popup, ResultPopupHandler::kPopupName, [](SceneObject& root) { Build(root); });
}

void ResultPopupLayout::Build(SceneObject& root) {
    auto* handler = root.AddComponent<ResultPopupHandler>();
    handler->cam = Scene::GetCamera(&root);
    handler->curtain = Scene::GetCurtain(&root);
    // A child of the root, so that requests running on it go away together with the popup's tree.
    handler->serverTools = engine::World::Create("serverTools", &root);

    Layout::AddPanel(root, kPanelSize);
    // AddPanel takes a size but no position, so the panel is fetched by its name and moved
    // afterwards. The lookup result is used unchecked: this line has to follow AddPanel, and the
    // child has to be called "panel".
    root.transform().Find("panel")->SetLocalPosition({0, kPanelY, Layout::kPanelZ});
    handler->ribbonTitle = AddRibbon(root);
    BuildScores(root, *handler);
    BuildTotal(root, *handler);
    BuildButtons(root, *handler);
    BuildShareCamera(root, *handler);
}

// The handler receives the counting component for the score but the bare text for the best, since
// the score runs up while the best is simply written. Both show "0" until the handler fills them
// in.
void ResultPopupLayout::BuildScores(SceneObject& root, ResultPopupHandler& handler) {
    Layout::AddText(root, "scoreCaption", "SCORE", kScoreCaptionAt, kCaptionPixels)->SetColor(kTextDark);
    engine::TextRenderer* score = Layout::AddText(root, "currentScoreLabel", "0", kScoreAt, kScorePixels);
    score->SetColor(kScoreColour);
    score->SetBold(true);
    auto* count = score->sceneObject()->AddComponent<CountAnimation>();
    // The animation has to know its text before the handler starts a count on it.
    count->text = score;
    handler.currentScoreLabel = count;

    Layout::AddText(root, "bestCaption", "BEST", kBestCaptionAt, kCaptionPixels)->SetColor(kTextDark);
    engine::TextRenderer* best = Layout::AddText(root, "highScoreLabel", "0", kBestAt, kBestPixels);
    best->SetColor(kTextDark);
    handler.highScoreLabel = best;
}

// Cup and caption are ordinary popup objects; the number beside them is UI text and therefore
// needs a canvas of its own. That canvas hangs under the root too, so it lives as long as the
// popup.
void ResultPopupLayout::BuildTotal(SceneObject& root, ResultPopupHandler& handler) {
    SceneObject* cup = engine::World::Create("cup", &root);
    cup->transform().SetLocalPosition({kCupAt.x, kCupAt.y, Layout::kButtonZ});
    cup->transform().SetLocalScale({kCupScale, kCupScale, 1});
    cup->AddComponent<engine::SpriteRenderer>("icon_cup")->SetColor(kScoreColour);
    Layout::AddText(root, "totalCaption", "TOTAL", kTotalCaptionAt, kCaptionPixels)->SetColor(kTextDark);

    SceneObject* layer = engine::World::Create("totalCanvas", &root);
    auto* layerRect = layer->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners stretch the layer over its whole parent area.
    layerRect->SetAnchors({0, 0}, {1, 1});
    layer->AddComponent<engine::Canvas>()->SetScreenMatchMode(engine::Canvas::ScreenMatchMode::Expand);

    // Kept over its place beside the caption, so it stands there at any window shape and slides
    // with the popup.
    SceneObject* label = engine::World::Create("totalScoreLabel", layer);
    label->transform().SetLocalPosition({kTotalAt.x, kTotalAt.y, Layout::kButtonZ});
    auto* rect = label->AddComponent<engine::RectTransform>();
    // The pivot at the left edge, together with the left alignment below, fixes where the number
    // starts: it begins at x = 0.35 and grows to the right, away from the caption, as digits are
    // added.
    rect->SetPivot({0, 0.5f});
    // Both anchors lie on one point, so the size delta below is the label's actual size and not an
    // addition to a stretched one.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetSizeDelta(kTotalSize);
    auto* text = label->AddComponent<engine::UIText>("0");
    text->SetFontSize(kTotalFontSize);
    text->SetAlignment(engine::TextAnchor::MiddleLeft);
    text->SetColor(kTextDark);
    // The 360-unit box is much wider than a short number; without this it could catch clicks meant
    // for what lies beneath it.
    text->SetRaycastTarget(false);
    // The popup's own camera has to be the one given here, because the place to follow is
    // expressed in that camera's view.
    label->AddComponent<CanvasWorldAnchor>()->cam = Scene::GetCamera(&root);
    auto* total = label->AddComponent<ScoreCountAnima>();
    total->text = text;
    handler.totalScoreLabel = total;
}

// RATE and HELP are built on the same spot, so the handler has to show no more than one of them at
// a time; that is why it gets both references. SHARE and CARDS are not handed over, as they stay
// as built.
void ResultPopupLayout::BuildButtons(SceneObject& root, ResultPopupHandler& handler) {
    handler.button1Rate = Layout::AddButton(root, "button1Rate", "RATE", {kLeftColumn, kFirstRow}, "OnClickRate",
                                            "button_blue");
    handler.button1Help = Layout::AddButton(root, "button1Help", "HELP", {kLeftColumn, kFirstRow}, "OnClickHelp",
                                            "button_blue");
    handler.button2Leaderboard = Layout::AddButton(root, "button2Leaderboard", "RANKING", {kRightColumn, kFirstRow},
                                                   "OnClickLeaderboard", "button_blue");
    Layout::AddButton(root, "shareButton", "SHARE", {kLeftColumn, kSecondRow}, "OnClickShare", "button_orange");
    Layout::AddButton(root, "cardCollectionButton", "CARDS", {kRightColumn, kSecondRow}, "OnClickCardCollectionBtn",
                      "button_orange");
    handler.retryButton = Layout::AddButton(root, "retryButton", "RETRY", {kRightColumn, kRetryRow}, "OnClickRetry");

    SceneObject* questAnchor = engine::World::Create("questAnchor", &root);
    const engine::Vec3 entryPlace = ResultPopupHandler::kQuestBannerPosition;
    // Subtracting the entry place cancels the later move. The anchor goes to x = -1.3 - 0 = -1.3
    // and y = -3.2 + 5.2 = 2.0; once the button is moved to (0, -5.2) under it, it lands at (-1.3,
    // -3.2), level with RETRY.
    questAnchor->transform().SetLocalPosition({kQuestAt.x - entryPlace.x, kQuestAt.y - entryPlace.y, 0});
    SceneObject* quests = Layout::AddButton(*questAnchor, "questBanner", "QUESTS", {0, 0}, "OnClickQuestBanner",
                                            "button_yellow");
    // This button's parent is the anchor, which has no handler; clicks have to be sent to the
    // root, where the handler component sits.
    quests->GetComponent<UIItem>()->SetMessageTarget(&root);
    handler.questBanner = quests;
    PlaySceneServices::DressQuestButton(*quests);
}

void ResultPopupLayout::BuildShareCamera(SceneObject& root, ResultPopupHandler& handler) {
    SceneObject* shot = engine::World::Create("renderTextureCamera", &root);
    shot->transform().SetLocalPosition({0, 0, ScreenCatalog::kCameraZ});
    auto* camera = shot->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(kShareCameraHalfHeight);
    handler.renderTextureCamera = shot->AddComponent<RenderTextureCamera>();
    // Left switched off so that it does not draw alongside the popup's main camera; it has to be
    // activated before a picture is taken.
    shot->SetActive(false);
}

}  // namespace Vantrel
