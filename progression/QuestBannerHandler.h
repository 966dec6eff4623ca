// The completion banner: when a quest is achieved, a banner with its title and
// "Congrats! Quest completed!" drops in at the top of the play scene over the top and score rows, in
// front of the board and the hand, stays 2.5 seconds and goes back up. The quest manager shows one banner at a time, in the order achieved, through
// the presenter this handler sets when it is created. Lives on the quests' holder; main
// thread.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "progression/Quest.h"

namespace Vantrel {

class QuestBannerHandler : public engine::Component {
public:
    static constexpr float BANNER_HEIGHT = 1.55f;
    static constexpr float QUEST_DOWN_TIME = 0.5f;
    static constexpr float QUEST_WAIT_TIME = 2.5f;
    static constexpr float QUEST_FADE_OUT = 0.5f;
    static constexpr const char* kDescription = "Congrats! Quest completed!";

    // The banners' parent; the play scene's top when not set.
    engine::Handle<engine::SceneObject> questBannerRoot;
    float currentZ = 0.0f;

    void Awake() override;
    void OnDestroy() override;

    engine::Routine OnAchievedQuest(Quest::Quest& quest);
    // The banner on show, if any.
    engine::SceneObject* Banner() const { return banner_.get(); }

private:
    engine::SceneObject* BannerParent();

    engine::Handle<engine::SceneObject> banner_;
};

} // namespace Vantrel
