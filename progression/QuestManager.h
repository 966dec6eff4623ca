// The registry of quests, a scene singleton: quests register when they are enabled and are
// tracked while their stored state is TRACKING. An achieved quest stops tracking and is
// queued for the completion banner, which a frame-stepped routine shows one at a time in
// the order achieved through the banner presenter (none set: queued quests are dropped). A
// rewarded quest's reward item is granted into the wallet. Going away, the manager lets go
// of every quest it holds. Main thread.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "progression/Quest.h"
#include "shell/SceneSingleton.h"

namespace Vantrel::Quest {

class QuestManager : public SceneSingleton<QuestManager> {
public:
    static constexpr const char* kFullTypeName = "Vantrel.Quest.QuestManager";
    static constexpr const char* QUEST_HOLDER_NAME = "Quest";

    using BannerPresenter = std::function<engine::Routine(Quest& quest)>;

    // Set by the quest banner.
    static inline BannerPresenter OnAchievedQuest;
    // No banner presenter (tests).
    static void Reset() { OnAchievedQuest = nullptr; }

    // The registered quests, in registration order.
    static const std::vector<Quest*>& Quests();
    static void Register(Quest& quest);
    // Never makes a manager.
    static void Unregister(Quest& quest);
    static Quest* GetQuestWithID(const std::string& id);
    static int AchievedCount();
    static int RewardedCount();

    void ResetQuest();
    bool IsDisplayingBanner() const { return isDisplayingBanner; }

    void OnDestroy() override;

private:
    struct Registration {
        Quest* quest;
        engine::Handle<Quest> alive;
        int token;
    };

    void OnChangeState(Quest& quest, Quest::STATE state);
    void ShowNotifiactionBanner(Quest& quest);
    void GainRewardItem(const Quest& quest);
    engine::Routine CoShowBanners();
    int CountInState(Quest::STATE state) const;
    void RefreshList();

    engine::Handle<engine::SceneObject> questObj;
    std::vector<Registration> registrations;
    std::vector<Quest*> quests;
    std::deque<engine::Handle<Quest>> displayQueue;
    bool isDisplayingBanner = false;
};

} // namespace Vantrel::Quest
