/*
 * Keeps a quest's flags and the time its video was watched in the preferences, and ends lent
 * rewards. Getters read the preferences on each call and setters save at once, so a change
 * outlives a sudden exit. CheckExpireTime uses both on every registered TLQuest.
 */
#include "progression/TLQuest.h"

#include <chrono>

#include "engine/storage/Preferences.h"
#include "framework/DateText.h"
#include "progression/QuestManager.h"

namespace Vantrel {
namespace {

void StoreFlag(const std::string& key, bool on)
{
    engine::Preferences::SetInt(key, on ? 1 : 0);
    engine::Preferences::Save();
}

bool LendingIsOver(const std::string& watched, DateText::Instant now)
{
    const auto local = DateText::Parse(watched, DateForm::SlashDateTime);
    if (!local)
        return true;
    const DateText::Instant start = DateText::FromLocal(*local);
    // A start later than now also ends the loan, so turning the clock back cannot extend it. The
    // last moment is excluded: exactly LENT_HOURS after the start it is over.
    return start > now || start + std::chrono::hours(TLQuest::LENT_HOURS) <= now;
}

} // namespace

bool TLQuest::IsOnReward() const { return engine::Preferences::GetInt(onRewardKey_, 0) == 1; }

void TLQuest::SetIsOnReward(bool on) { StoreFlag(onRewardKey_, on); }

bool TLQuest::IsShowReward() const { return engine::Preferences::GetInt(showRewardKey_, 0) == 1; }

void TLQuest::SetIsShowReward(bool shown) { StoreFlag(showRewardKey_, shown); }

std::string TLQuest::WatchedVideoTime() const { return engine::Preferences::GetString(watchedTimeKey_, ""); }

void TLQuest::SetWatchedVideoTime(const std::string& localTime)
{
    engine::Preferences::SetString(watchedTimeKey_, localTime);
    engine::Preferences::Save();
}

bool TLQuest::IsAchieved() const { return engine::Preferences::GetInt(achievedKey_, 0) == 1; }

void TLQuest::OnDestroy()
{
    Quest::OnDestroy();
    EndTracking();
}

void TLQuest::CheckExpireTime()
{
    const DateText::Instant now = DateText::Now();
    for (::Vantrel::Quest::Quest* registered : ::Vantrel::Quest::QuestManager::Quests()) {
        auto* quest = dynamic_cast<TLQuest*>(registered);
        // Only experience rewards expire; a shape earned otherwise stays on.
        if (quest && quest->IsExperienceReward() && quest->IsOnReward() && LendingIsOver(quest->WatchedVideoTime(), now))
            quest->SetIsOnReward(false);
    }
}

} // namespace Vantrel
