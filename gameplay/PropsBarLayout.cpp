/*
 * Creates the booster bar's scene objects under the name constants that the bar component
 * declares. Build is the entry point and works in a fixed order: it settles which object is the
 * bar and stores it in the handler, decorates the buttons it finds, adds the component, then fills
 * the mask and links the board. The board step has to follow the first one because it copies the
 * handler's bar. Nothing looks for parts from an earlier run, so Build is meant to run once per
 * row.
 */
#include "gameplay/PropsBarLayout.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "gameplay/BoardBoosterPart.h"
#include "gameplay/PlaySceneHandler.h"
#include "gameplay/PlaySceneBoosters.h"
#include "gameplay/PlaySceneLayout.h"
#include "gameplay/PropsBarBehaviourScript.h"
#include "gameplay/Tavlor.h"
#include "puzzle/board/Board.h"

namespace Vantrel {

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;

constexpr const char* kButtons[] = {PropsBarBehaviourScript::NAME_PROPS_BAR_TRAIN,
                                    PropsBarBehaviourScript::NAME_PROPS_BAR_BARREL,
                                    PropsBarBehaviourScript::NAME_PROPS_BAR_COLOR,
                                    PropsBarBehaviourScript::NAME_PROPS_BAR_REFRESH};
// The badges sit on the button's top right corner, a little in front of it.
constexpr Vec3 kBadgeAt{1.05f, 0.55f, -0.2f};
// Children inherit this scale, so an icon inside a badge ends at 0.7 * 0.9 = 0.63 in button units.
constexpr float kBadgeScale = 0.7f;
constexpr float kIconScale = 0.9f;
constexpr float kCountTextSize = 0.45f;
constexpr Vec2 kLightSize{3.8f, 2.7f};
// Badge circles draw at 3, their icon or text at 4, and the highlight at 0, below them.
constexpr int kBadgeOrder = 3;
constexpr int kLightOrder = 0;
// The veil covers the whole view, behind the armed board and button (z -4 and -4.5).
constexpr float kMaskZ = -2.5f;
const engine::Color kCountColor{0.9f, 0.2f, 0.25f, 1.0f};
const engine::Color kLightColor{1.0f, 0.9f, 0.4f, 0.9f};

SceneObject* AddPart(SceneObject& parent, const char* name, const char* sprite, Vec3 at, float scale, int order) {
    SceneObject* part = World::Create(name, &parent);
    part->transform().SetLocalPosition(at);
    // The z scale stays 1, so the small z offsets of child icons are not shrunk along with the
    // badge.
    part->transform().SetLocalScale({scale, scale, 1});
    part->AddComponent<engine::SpriteRenderer>(sprite)->SetSortingOrder(order);
    return part;
}

}  // namespace

// The three badges share one position, so whoever shows one has to hide the others. Plus,
// highlight and video badge start hidden; the count stays active with an empty text until a number
// is set.
void PropsBarLayout::DecorateButton(SceneObject& button) {
    SceneObject* plus = AddPart(button, PropsBarBehaviourScript::NAME_PROPS_BAR_PLUS, "circle", kBadgeAt, kBadgeScale,
                                kBadgeOrder);
    plus->GetComponent<engine::SpriteRenderer>()->SetColor({0.2f, 0.7f, 0.3f, 1});
    AddPart(*plus, "icon", "icon_plus", {0, 0, -0.05f}, kIconScale, kBadgeOrder + 1);
    plus->SetActive(false);

    SceneObject* count = AddPart(button, PropsBarBehaviourScript::NAME_PROPS_BAR_COUNT, "circle", kBadgeAt,
                                 kBadgeScale, kBadgeOrder);
    count->GetComponent<engine::SpriteRenderer>()->SetColor(kCountColor);
    SceneObject* text = World::Create(PropsBarBehaviourScript::NAME_PROPS_BAR_COUNT_TEXT, count);
    text->transform().SetLocalPosition({0, 0, -0.05f});
    auto* label = text->AddComponent<engine::TextRenderer>("");
    // Dividing undoes the badge's scale: 0.45 / 0.7 is about 0.643, which the 0.7 parent brings
    // back to 0.45.
    label->SetSize(kCountTextSize / kBadgeScale);
    label->SetAnchor(engine::TextAnchor::MiddleCenter);
    label->SetAlignment(engine::TextAlignment::Center);
    label->SetColor(engine::Color::White());
    label->SetSortingOrder(kBadgeOrder + 1);

    SceneObject* light = AddPart(button, PropsBarBehaviourScript::NAME_PROPS_BAR_LIGHT, "glow", {0, 0, 0.05f}, 1.0f,
                                 kLightOrder);
    auto* glow = light->GetComponent<engine::SpriteRenderer>();
    glow->SetDrawMode(engine::SpriteDrawMode::Sliced);
    glow->SetSize(kLightSize);
    glow->SetColor(kLightColor);
    light->SetActive(false);

    SceneObject* ad = AddPart(button, PropsBarBehaviourScript::NAME_PROPS_BAR_AD_ICON, "circle", kBadgeAt, kBadgeScale,
                              kBadgeOrder);
    ad->GetComponent<engine::SpriteRenderer>()->SetColor({0.95f, 0.6f, 0.1f, 1});
    AddPart(*ad, "icon", "icon_video", {0, 0, -0.05f}, kIconScale, kBadgeOrder + 1);
    ad->SetActive(false);
}

void PropsBarLayout::BuildMask(SceneObject& mask) {
    const Vec3 at = mask.transform().position();
    mask.transform().SetPosition({at.x, at.y, kMaskZ});
    for (const char* name : PlaySceneBoosters::kMaskChildren) {
        SceneObject* child = World::Create(name, &mask);
        SceneObject* bg = World::Create(PlaySceneBoosters::kMaskBackground, child);
        auto* veil = bg->AddComponent<engine::SpriteRenderer>("white");
        veil->SetDrawMode(engine::SpriteDrawMode::Sliced);
        // Four half-heights are two full view heights, so together with the doubled width the veil
        // still covers the view when its centre is off by up to half a view.
        veil->SetSize({PlaySceneLayout::kViewWidth * 2, PlaySceneLayout::kCameraHalfHeight * 4});
        // The veil starts fully transparent as well as inactive, so activating the child alone
        // darkens nothing; its alpha must be raised too.
        veil->SetColor(engine::Color::Black().WithAlpha(0.0f));
        child->SetActive(false);
    }
}

void PropsBarLayout::AttachBoardPart(PlaySceneHandler& handler) {
    Tavlor* controller = handler.tavlor.get();
    puzzle::Board* board = controller ? controller->board.get() : nullptr;
    if (!board) return;
    auto* part = board->sceneObject()->AddComponent<BoardBoosterPart>();
    part->handler = &handler;
    board->boosterPart = part;
    board->propsBar = handler.propsBar;
}

void PropsBarLayout::Build(SceneObject& root, PlaySceneHandler& handler) {
    SceneObject* bar = handler.propsBar.get();
    if (!bar) {
        bar = World::Create(PropsBarBehaviourScript::kObjectName, &root);
        handler.propsBar = bar;
    }
    bar->SetName(PropsBarBehaviourScript::kObjectName);
    for (const char* name : kButtons) {
        // A bar newly created above has no children, so no button is found for it.
        if (engine::Transform* button = bar->transform().Find(name)) DecorateButton(*button->sceneObject());
    }
    // Added after the decoration, so the badge parts already exist when the component first looks
    // for them.
    bar->AddComponent<PropsBarBehaviourScript>();
    if (SceneObject* mask = handler.propsMaskContainer.get()) BuildMask(*mask);
    AttachBoardPart(handler);
}

}  // namespace Vantrel
