// The game's quest: a framework quest whose reward is a special piece shape. It keeps the
// switch that puts the shape in play ("IS_ON_REWARD" + ID), the flag that it was dealt once
// ("IS_SHOW_REWARD" + ID), the time of its last try video ("WATCHED_TIME" + ID) and its own
// record of a reached goal ("is" + ID). The hand reads it as a reward quest; the quest
// screens show and switch it; the game controller expires the shapes that try videos lend.
// Main thread.
#pragma once

#include <string>

#include "progression/Quest.h"
#include "progression/TLQuestTable.h"
#include "puzzle/TLConst.h"
#include "puzzle/board/IRewardQuest.h"

namespace Vantrel {

class TLQuest : public Quest::Quest, public puzzle::IRewardQuest {
public:
    static constexpr const char* IS_ON_REWARD_KEY_PREFIX = "IS_ON_REWARD";
    static constexpr const char* IS_SHOW_REWARD_KEY_PREFIX = "IS_SHOW_REWARD";
    static constexpr const char* WATCHED_TIME_KEY_PREFIX = "WATCHED_TIME";
    static constexpr const char* ACHIEVED_KEY_PREFIX = "is";
    static constexpr int LENT_HOURS = 3;

    explicit TLQuest(const TLQuestTable::Row& row)
        : row_(row),
          onRewardKey_(std::string(IS_ON_REWARD_KEY_PREFIX) + row.id),
          showRewardKey_(std::string(IS_SHOW_REWARD_KEY_PREFIX) + row.id),
          watchedTimeKey_(std::string(WATCHED_TIME_KEY_PREFIX) + row.id),
          achievedKey_(std::string(ACHIEVED_KEY_PREFIX) + row.id)
    {
    }

    int GroupIndex() const override { return row_.group; }
    int Index() const override { return row_.index; }
    std::string Title() const override { return row_.title; }
    std::string Description() const override { return row_.description; }
    // The name of the reward shape.
    std::string RewardItemName() const override { return row_.rewardName; }
    int RewardCount() const override { return 0; }
    std::string ID() const override { return row_.id; }

    // Progress shown in the quest list.
    virtual float Progress() const { return 0.0f; }
    bool IsOnReward() const override;
    void SetIsOnReward(bool on);
    bool IsShowReward() const override;
    void SetIsShowReward(bool shown) override;
    puzzle::TLConst::BLOCK_TYPE RewardBlockType() const override { return row_.reward; }
    puzzle::IRewardQuest* AsRewardQuest() override { return this; }
    virtual bool IsWatchReward() const { return false; }
    virtual bool IsExperienceReward() const { return false; }
    // Local time of the last try video, "yyyy/MM/dd HH:mm:ss"; empty when none.
    std::string WatchedVideoTime() const;
    void SetWatchedVideoTime(const std::string& localTime);

    bool IsAchieved() const override;
    // Stops following its events even when no manager held it.
    void OnDestroy() override;

    // Switches off every lent shape whose try video is 3 hours old or more, unreadable, or
    // later than now (a clock set back cannot stretch the lending).
    static void CheckExpireTime();

protected:
    const TLQuestTable::Row& row() const { return row_; }

private:
    TLQuestTable::Row row_;
    // Built once: the hand asks every quest on each piece it deals.
    std::string onRewardKey_;
    std::string showRewardKey_;
    std::string watchedTimeKey_;
    std::string achievedKey_;
};

} // namespace Vantrel
