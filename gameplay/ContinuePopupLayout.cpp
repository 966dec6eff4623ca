/*
 * Builds the popup's object tree in code and wires it into the handler. Both layouts are made up
 * front, and the handler shows one of them at each entry. Panel and buttons hang on the root and
 * so serve both, while title, score and ring exist once in each layout. The handler finds score
 * and ring by child name, the other parts through the handles set here.
 */
#include "gameplay/ContinuePopupLayout.h"

#include "engine/core/World.h"
#include "engine/render/ClipAnimator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "gameplay/ContinuePopupHandler.h"
#include "gameplay/ContinueRing.h"
#include "shell/AppPopupLayout.h"
#include "shell/Scene.h"
#include "shell/ScreenCatalog.h"

namespace Vantrel {

namespace {

using engine::SceneObject;
using Layout = AppPopupLayout;

constexpr engine::Vec2 kPanelSize{5.8f, 6.6f};
constexpr engine::Vec2 kTitleAt{0, 2.5f};
constexpr engine::Vec2 kScoreAt{0, 0.5f};
constexpr engine::Vec2 kPlayOnAt{0, -1.75f};
constexpr engine::Vec2 kNoThanksAt{0, -2.7f};
constexpr engine::Vec3 kChestAt{1.9f, 1.5f, 0.1f};
constexpr float kTitlePixels = 46.0f;
constexpr float kScorePixels = 64.0f;
// Around the score at y 0.5 this radius reaches from -0.55 to 1.55, which stays between the
// play-on button at -1.75 and the title at 2.5.
constexpr float kRingRadius = 1.05f;
constexpr float kRingWidth = 0.16f;
constexpr float kChestScale = 1.4f;
constexpr float kChestClipSeconds = 1.0f;
constexpr engine::Color kGold{1.0f, 0.78f, 0.2f, 1.0f};

}  // namespace

void ContinuePopupLayout::Register() {
    ScreenCatalog::Add(ScreenKind::Popup, ContinuePopupHandler::kPopupName, [](SceneObject& root) { Build(root); });
}

void ContinuePopupLayout::Build(SceneObject& root) {
    // Added first, because the steps below store what they build in its handles.
    auto* handler = root.AddComponent<ContinuePopupHandler>();
    if (SceneObject* eye = Scene::FindInChildren(&root, Scene::kCameraChildName)) {
        handler->cam = eye->GetComponent<engine::Camera>();
    }
    handler->curtain = Scene::FindInChildren(&root, Scene::kCurtainChildName);
    Layout::AddPanel(root, kPanelSize);
    handler->body = BuildLayout(root, "body", false, *handler);
    handler->bodyB = BuildLayout(root, "bodyB", true, *handler);
    // The last argument is the name the handler's constructor answers to; a different spelling
    // would leave the button without its action.
    Layout::AddVideoMark(*Layout::AddButton(root, "playOn", "PLAY ON", kPlayOnAt, "OnClickPlayOn"));
    handler->nothanks = Layout::AddButton(root, "nothanks", "NO THANKS", kNoThanksAt, "OnClickNoThanks", "button_gray");
    // Starts hidden; the handler's closing routine brings it up after its delay.
    handler->nothanks->SetActive(false);
}

SceneObject* ContinuePopupLayout::BuildLayout(SceneObject& root, const char* name, bool withChest,
                                              ContinuePopupHandler& handler) {
    SceneObject* layout = engine::World::Create(name, &root);
    SceneObject* title = Layout::AddText(*layout, "titleContinue", "Continue?", kTitleAt, kTitlePixels)->sceneObject();
    // The "0" is only a placeholder, which Init replaces at entry. The child's name must stay the
    // handler's constant, or the score is not found and keeps this text.
    Layout::AddText(*layout, ContinuePopupHandler::kScoreChild, "0", kScoreAt, kScorePixels);
    SceneObject* ring = engine::World::Create(ContinuePopupHandler::kProgressChild, layout);
    ring->transform().SetLocalPosition({kScoreAt.x, kScoreAt.y, Layout::kButtonZ});
    // The renderer has to sit on the ring object itself, since the handler looks up this child's
    // MeshRenderer as its progress and animates that.
    ring->AddComponent<engine::MeshRenderer>()->SetColor(kGold);
    auto* drawn = ring->AddComponent<ContinueRing>();
    drawn->radius = kRingRadius;
    drawn->width = kRingWidth;
    if (withChest) {
        // Only layout B's titles are handed over, as only B switches between them. They share one
        // position, so just one may be shown at a time; layout A keeps its single title.
        handler.titleContinue = title;
        handler.titleNewBest =
            Layout::AddText(*layout, "titleNewBest", "Beat your best!", kTitleAt, kTitlePixels)->sceneObject();
        SceneObject* chest = engine::World::Create("chest", layout);
        chest->transform().SetLocalPosition(kChestAt);
        chest->transform().SetLocalScale({kChestScale, kChestScale, 1});
        chest->AddComponent<engine::SpriteRenderer>("icon_gift")->SetColor(kGold);
        auto* animator = chest->AddComponent<engine::ClipAnimator>();
        // The clip carries the name the closing routine plays, so both use the handler's constant.
        animator->AddClip({ContinuePopupHandler::kChestClip, kChestClipSeconds, false, {"icon_gift"}});
        handler.chest = animator;
    }
    return layout;
}

}  // namespace Vantrel
