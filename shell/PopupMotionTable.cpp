#include "shell/PopupMotionTable.h"

#include <array>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "shell/Scene.h"

namespace Vantrel {
namespace {

using Direction = PopupAnimation::DIRECTION;
using Motion = PopupMotionTable::Motion;

// Seconds of the show and of the close.
constexpr float kStandardShow = PopupAnimation::kDefaultShowDuration;
constexpr float kStandardClose = PopupAnimation::kDefaultCloseDuration;
constexpr float kQuickShow = 0.5f;
constexpr float kQuickClose = 0.25f;

constexpr Motion FromBelow(std::string_view name) {
    return {name, Direction::UP, Direction::DOWN, kStandardShow, kStandardClose};
}
constexpr Motion FromTop(std::string_view name) {
    return {name, Direction::DOWN, Direction::UP, kStandardShow, kStandardClose};
}
constexpr Motion QuickFromTop(std::string_view name) {
    return {name, Direction::DOWN, Direction::UP, kQuickShow, kQuickClose};
}

constexpr std::array kMotions{
    // The end of a game and what it offers.
    FromBelow("ContinuePopup"),
    FromBelow("ResultPopup"),
    FromBelow("MorePropsPopup"),
    FromBelow("MagicBlockPopup"),
    // Lists the player opens from a button.
    FromBelow("QuestPopup"),
    FromBelow("CardCollectionPopup"),
    FromBelow("CheckInPopup"),
    FromBelow("LeaderBoardPopup"),
    FromBelow("CompetitionPopup"),
    FromBelow("GooglePlayPopup"),
    // The pause menu comes down over the board like a blind.
    FromTop("PausePopup"),
    // Questions, notes and rewards.
    QuickFromTop("QuitPopup"),
    QuickFromTop("RateUsPopup"),
    QuickFromTop("RewardPopup"),
    QuickFromTop("WarningPopup"),
    QuickFromTop("NetworkAlertPopup"),
    QuickFromTop("CheckInRewardPopup"),
    QuickFromTop("QuestRewardPopup"),
};

bool StaysOnRoot(const engine::SceneObject& child) {
    return child.name() == Scene::kCameraChildName || child.name() == Scene::kCurtainChildName;
}

}  // namespace

const Motion* PopupMotionTable::Find(std::string_view popupName) {
    for (const Motion& motion : kMotions) {
        if (motion.popupName == popupName) return &motion;
    }
    return nullptr;
}

void PopupMotionTable::Attach(engine::SceneObject& root) {
    const Motion* motion = Find(root.name());
    // A template that brings its own motion keeps it.
    if (!motion || root.GetComponent<IAnimationHandler>()) return;
    // The camera and the curtain stay: the window moves in front of a still view.
    std::vector<engine::Transform*> contents;
    for (engine::Transform* child : root.transform().children()) {
        if (!StaysOnRoot(*child->sceneObject())) contents.push_back(child);
    }
    engine::SceneObject* window = engine::World::Create(kWindowName, &root);
    for (engine::Transform* child : contents) child->SetParent(&window->transform(), false);

    auto* animation = root.AddComponent<PopupAnimation>();
    animation->cam = Scene::GetCamera(&root);
    animation->target = window;
    animation->showDirection = motion->showDirection;
    animation->closeDirection = motion->closeDirection;
    animation->showDuration = motion->showDuration;
    animation->closeDuration = motion->closeDuration;
}

engine::SceneObject* PopupMotionTable::Contents(engine::SceneObject* root) {
    if (!root) return nullptr;
    engine::Transform* window = root->transform().Find(kWindowName);
    return window ? window->sceneObject() : root;
}

}  // namespace Vantrel
