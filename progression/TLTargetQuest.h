// An achievement of the quest table that follows one counter (the running game's score, the
// star or rotation total, or the videos watched from its row) to its target: the first value
// at or above the target raises it to ACHIEVED and sets its record. Its progress is the
// counter over the target, never above 1; the watch-videos quest shows the videos still to
// watch instead.
#pragma once

#include <limits>

#include "progression/TLQuest.h"

namespace Vantrel {

class TLTargetQuest : public TLQuest {
public:
    static constexpr const char* POINTS_KEY = "ACHIEVED_AMOUNT";
    static constexpr const char* STARS_KEY = "ACHIEVED_STAR_COUNT";
    static constexpr const char* ROTATES_KEY = "ACHIEVED_ROTATE_COUNT";
    static constexpr const char* WATCH_VIDEO_KEY = "ACHIEVED_WATCH_VIDEO_COUNT";

    // A stored counter is read within [0, MAX_COUNT], so the progress and the next count
    // (one more) are always in range.
    static constexpr int MAX_COUNT = std::numeric_limits<int>::max() - 1;
    static int StoredCount(const char* key);

    explicit TLTargetQuest(const TLQuestTable::Row& row) : TLQuest(row) {}

    float Progress() const override;
    bool IsWatchReward() const override;
    void BeginTracking() override;
    void EndTracking() override;
    void OnAchievedTarget(int achievedCount);

private:
    puzzle::BlockEvent<int>& FollowedEvent() const;
    const char* CounterKey() const;

    int token_ = 0;
};

} // namespace Vantrel
