// A try quest of the quest table: one rewarded video from its row lends the shape of a hard
// achievement for 3 hours. It never reaches its goal: it stays TRACKING, following the rows'
// try videos, and switches its shape on when the video names it.
#pragma once

#include "progression/TLQuest.h"

namespace Vantrel {

class TLTryQuest : public TLQuest {
public:
    explicit TLTryQuest(const TLQuestTable::Row& row) : TLQuest(row) {}

    float Progress() const override { return IsAchieved() ? 1.0f : 0.0f; }
    bool IsExperienceReward() const override { return true; }
    void BeginTracking() override;
    void EndTracking() override;
    void OnReward(const std::string& id);

private:
    int token_ = 0;
};

} // namespace Vantrel
