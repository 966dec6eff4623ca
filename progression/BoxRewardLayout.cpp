#include "progression/BoxRewardLayout.h"

#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "progression/BoxRewardHandler.h"
#include "shell/UIItem.h"

namespace Vantrel {

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Play-scene world units (40 design pixels a unit), in front of the board and the bars.
constexpr float kRootZ = -3.0f;
// The box floats in the middle of the top bar, between the total score and the bar's buttons,
// clear of the leaderboard button and the board; it slides in from the left.
constexpr Vec3 kTopAnchorAt{0, 8.45f, 0};
constexpr Vec3 kFormAt{-0.8f, 0, 0};
constexpr Vec2 kFormSize{3.6f, 1.5f};
constexpr Vec3 kSmallBoxAt{-1.25f, 0, -0.1f};
constexpr Vec3 kTimeAt{0.05f, 0, -0.1f};
constexpr Vec3 kVideoMarkAt{1.3f, 0, -0.1f};
constexpr float kVideoMarkScale = 0.8f;
constexpr float kBoxScale = 1.4f;
constexpr float kTimeSize = 0.5f;
constexpr float kHolderAlpha = 0.35f;

SceneObject* AddBox(SceneObject& parent, const char* name, Vec3 at) {
    SceneObject* box = engine::World::Create(name, &parent);
    box->AddComponent<engine::SpriteRenderer>("icon_gift");
    box->transform().SetLocalPosition(at);
    box->transform().SetLocalScale({kBoxScale, kBoxScale, 1});
    return box;
}

}  // namespace

BoxRewardHandler* BoxRewardLayout::Build(SceneObject& sceneRoot) {
    SceneObject* root = engine::World::Create(BoxRewardHandler::NAME_BOX_REWARD_FLOATING, &sceneRoot);
    root->transform().SetLocalPosition({0, 0, kRootZ});
    SceneObject* top = engine::World::Create("topAnchor", root);
    top->transform().SetLocalPosition(kTopAnchorAt);
    SceneObject* centre = engine::World::Create("centerAnchor", root);

    SceneObject* form = engine::World::Create("Form", root);
    form->transform().SetLocalPosition(kFormAt);
    // A bright button, not a dark chip: a tap on it plays the video that gives the box.
    auto* strip = form->AddComponent<engine::SpriteRenderer>("button_green");
    strip->SetDrawMode(engine::SpriteDrawMode::Sliced);
    strip->SetSize(kFormSize);
    strip->SetPivot({0.5f, 0.5f});
    form->AddComponent<engine::BoxCollider>(Vec3{kFormSize.x, kFormSize.y, 0.1f});
    auto* item = form->AddComponent<UIItem>();
    item->SetMessageTarget(root);
    item->SetMessage(UIItemEvent::Click, "OnClickFloating");
    AddBox(*form, "Box", kSmallBoxAt);
    AddBox(*form, "BoxN", kSmallBoxAt)->GetComponent<engine::SpriteRenderer>()->SetAlpha(kHolderAlpha);
    SceneObject* mark = engine::World::Create("videoMark", form);
    mark->AddComponent<engine::SpriteRenderer>("badge_video");
    mark->transform().SetLocalPosition(kVideoMarkAt);
    mark->transform().SetLocalScale({kVideoMarkScale, kVideoMarkScale, 1});
    SceneObject* button = engine::World::Create("Btn", form);
    SceneObject* time = engine::World::Create("Time", button);
    time->transform().SetLocalPosition(kTimeAt);
    auto* text = time->AddComponent<engine::TextRenderer>("10.0s");
    text->SetSize(kTimeSize);
    text->SetBold(true);
    text->SetAnchor(engine::TextAnchor::MiddleCenter);
    text->SetAlignment(engine::TextAlignment::Center);
    form->SetActive(false);
    AddBox(*root, "Box", {})->SetActive(false);

    auto* handler = root->AddComponent<BoxRewardHandler>();
    handler->topAnchor = top;
    handler->centerAnchor = centre;
    handler->OnEnable();
    return handler;
}

}  // namespace Vantrel
