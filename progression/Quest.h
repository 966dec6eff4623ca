// The framework's quest: a scene component with a fixed identity, a title, a reward item and
// a stored state that only rises, TRACKING, then ACHIEVED, then REWARDED ("VT_QUEST_" + ID).
// While registered in TRACKING it follows its own progress events; raising the state
// announces it to the quest manager. Enabling registers it (silently ACHIEVED when its own
// record already meets the goal); destroying it unregisters it, so the manager never calls a
// quest that is gone. The game's quests derive from it. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "puzzle/board/BlockEvent.h"

namespace puzzle {
class IRewardQuest;
}

namespace Vantrel::Quest {

class Quest : public engine::Component {
public:
    enum class STATE : std::int32_t { TRACKING = 0, ACHIEVED = 1, REWARDED = 2 };

    static constexpr const char* SAVE_KEY_PREFIX = "VT_QUEST_";

    // Raised only when the stored state really rises.
    puzzle::BlockEvent<Quest&, STATE> OnChangeState;

    virtual int GroupIndex() const = 0;
    virtual int Index() const = 0;
    virtual std::string Title() const = 0;
    virtual std::string Description() const = 0;
    virtual std::string RewardItemName() const = 0;
    virtual int RewardCount() const = 0;
    virtual std::string ID() const = 0;
    // The goal is already met by a record of the quest's own.
    virtual bool IsAchieved() const { return false; }
    // The quest as the hand sees a quest that puts a reward piece in play; none for the others.
    // Cheaper than a cast: the hand asks every quest on each piece it deals.
    virtual puzzle::IRewardQuest* AsRewardQuest() { return nullptr; }
    virtual void BeginTracking() = 0;
    virtual void EndTracking() = 0;

    std::string Key() const { return SAVE_KEY_PREFIX + ID(); }
    STATE State() const;
    // Stores and announces `value` only when it is above the stored state.
    void SetState(STATE value);

    void OnEnable() override;
    void OnDestroy() override;
};

} // namespace Vantrel::Quest
