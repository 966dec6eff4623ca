// What the hand needs to know of a quest whose reward is a special piece shape: the shape,
// whether the player has switched it on, and whether it has been dealt once already (which the
// hand records when it deals it). The progression subsystem's quests implement it.
#pragma once

#include "puzzle/TLConst.h"

namespace puzzle {

class IRewardQuest {
public:
    virtual ~IRewardQuest() = default;
    virtual TLConst::BLOCK_TYPE RewardBlockType() const = 0;
    virtual bool IsOnReward() const = 0;
    virtual bool IsShowReward() const = 0;
    virtual void SetIsShowReward(bool shown) = 0;
};

} // namespace puzzle
