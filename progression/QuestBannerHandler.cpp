#include "progression/QuestBannerHandler.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tween.h"
#include "framework/VTPool.h"
#include "gameplay/PlaySceneHandler.h"
#include "gameplay/PlaySceneLayout.h"
#include "progression/QuestBanner.h"
#include "progression/QuestManager.h"
#include "shell/VTSoundHelper.h"

namespace Vantrel {

namespace {

constexpr float kDropInHeights = 1.8f;
// A banner is laid out in the popups' units (the design height is 9.6 of them); the play
// scene's view is PlaySceneLayout::kCameraHalfHeight twice, so the banners' root scales them up.
constexpr float kBannerUnitsHalfHeight = 4.8f;
constexpr float kRootScale = PlaySceneLayout::kCameraHalfHeight / kBannerUnitsHalfHeight;
// A banner that has dropped in sits between the top row and the score row, clear of the board;
// it starts out of sight above the play scene's top edge.
constexpr float kDroppedY = 0.5f * (PlaySceneLayout::kTopRowY + PlaySceneLayout::kScoreY);
constexpr engine::Vec3 kRootAt{0, kDroppedY + kRootScale * kDropInHeights * QuestBannerHandler::BANNER_HEIGHT, -2.0f};

engine::Routine NoBanner() { co_return; }

}  // namespace

void QuestBannerHandler::Awake() {
    QuestBanner::RegisterTemplate();
    Quest::QuestManager::OnAchievedQuest = [self = engine::Handle<QuestBannerHandler>(this)](Quest::Quest& quest) {
        return self ? self->OnAchievedQuest(quest) : NoBanner();
    };
}

void QuestBannerHandler::OnDestroy() {
    Quest::QuestManager::OnAchievedQuest = nullptr;
    if (banner_) engine::World::Destroy(banner_.get());
}

engine::SceneObject* QuestBannerHandler::BannerParent() {
    if (questBannerRoot) return questBannerRoot.get();
    engine::SceneObject* scene = engine::World::Find(PlaySceneHandler::kSceneName, true);
    if (!scene) return nullptr;
    engine::SceneObject* root = engine::World::Create("questBannerRoot", scene);
    root->transform().SetLocalPosition(kRootAt);
    root->transform().SetLocalScale({kRootScale, kRootScale, 1});
    questBannerRoot = root;
    return root;
}

engine::Routine QuestBannerHandler::OnAchievedQuest(Quest::Quest& quest) {
    engine::SceneObject* parent = BannerParent();
    if (!parent) {
        engine::Log::Info("QuestBannerHandler: no play scene for the banner of " + quest.ID());
        co_return;
    }
    auto* lent = VTPool::GetItem<QuestBanner>(QuestBanner::kPoolItem, parent);
    if (!lent) co_return;
    engine::SceneObject* banner = lent->sceneObject();
    banner_ = banner;
    banner->transform().SetLocalPosition({0, 0, currentZ});
    lent->SetTexts(quest.Title(), kDescription);
    currentZ -= 1.0f;

    VTSoundHelper::Play("selection");
    VTSoundHelper::Play("newbest");
    engine::Tween::LocalMove(*banner, {0, -kDropInHeights * BANNER_HEIGHT, 0}, QUEST_DOWN_TIME)
        .SetEase(engine::Ease::OutBack);
    co_await engine::WaitSeconds{QUEST_DOWN_TIME + QUEST_WAIT_TIME};
    if (banner_) engine::Tween::LocalMove(*banner_, {0, 0, currentZ}, QUEST_FADE_OUT);
    co_await engine::WaitSeconds{QUEST_FADE_OUT};

    if (banner_) VTPool::Abandon(banner_.get());
    banner_ = nullptr;
    currentZ += 1.0f;
    // The pool takes a returned banner back at its next recycle pass; the next quest's banner
    // is lent right after this routine ends, so it would be a new one without this frame.
    co_await engine::NextFrame{};
}

}  // namespace Vantrel
