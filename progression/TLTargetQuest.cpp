#include "progression/TLTargetQuest.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "progression/TLQuestEvents.h"

namespace Vantrel {

bool TLTargetQuest::IsWatchReward() const { return row().follows == TLQuestTable::Follows::WatchVideos; }

const char* TLTargetQuest::CounterKey() const
{
    switch (row().follows) {
    case TLQuestTable::Follows::Points: return POINTS_KEY;
    case TLQuestTable::Follows::Stars: return STARS_KEY;
    case TLQuestTable::Follows::Rotates: return ROTATES_KEY;
    default: return WATCH_VIDEO_KEY;
    }
}

puzzle::BlockEvent<int>& TLTargetQuest::FollowedEvent() const
{
    switch (row().follows) {
    case TLQuestTable::Follows::Points: return TLQuestEvents::OnGetPoints;
    case TLQuestTable::Follows::Stars: return TLQuestEvents::OnCollectStars;
    case TLQuestTable::Follows::Rotates: return TLQuestEvents::OnUseRotates;
    default: return TLQuestEvents::OnWatchVideo;
    }
}

int TLTargetQuest::StoredCount(const char* key)
{
    const int stored = engine::Preferences::GetInt(key, 0);
    const int bounded = std::clamp(stored, 0, MAX_COUNT);
    if (bounded != stored)
        engine::Log::Warning(std::string("TLTargetQuest: stored ") + key + " of " + std::to_string(stored) +
                             " is out of range; read as " + std::to_string(bounded));
    return bounded;
}

float TLTargetQuest::Progress() const
{
    const int counter = StoredCount(CounterKey());
    const int target = row().target;
    // A counter above the goal (a record made before the quest was tracked) shows above 100 %;
    // a negative counter is a damaged record and shows no progress rather than a negative one.
    if (IsWatchReward())
        return static_cast<float>(std::clamp(target - counter, 0, target));
    return std::max(0.0f, static_cast<float>(counter) / static_cast<float>(target));
}

void TLTargetQuest::BeginTracking()
{
    if (token_ == 0)
        token_ = FollowedEvent().Add([this](int achievedCount) { OnAchievedTarget(achievedCount); });
}

void TLTargetQuest::EndTracking()
{
    if (token_ != 0)
        FollowedEvent().Remove(token_);
    token_ = 0;
}

void TLTargetQuest::OnAchievedTarget(int achievedCount)
{
    if (achievedCount < row().target || IsAchieved())
        return;
    // The state first: its event ends the tracking and queues the banner.
    SetState(STATE::ACHIEVED);
    engine::Preferences::SetInt(ACHIEVED_KEY_PREFIX + ID(), 1);
    engine::Preferences::Save();
}

} // namespace Vantrel
