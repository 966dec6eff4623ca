/*
 * Keeps three score figures in memory over the preference store: the constructor reads them once,
 * and each update changes the field and writes it through Store. INSTANCE creates the object under
 * a lock on first use and afterwards reads an atomic pointer.
 */
#include "gameplay/ScoreUtil.h"

#include <algorithm>
#include <limits>

#include "engine/core/ProcessState.h"
#include "engine/storage/Preferences.h"

namespace Vantrel {

ScoreUtil::ScoreUtil()
    : todayBestScore(engine::Preferences::GetIntKeepingOther(kTodayBestScoreKey, 0)),
      bestScore(engine::Preferences::GetIntKeepingOther(kBestScoreKey, 0)),
      totalScore(engine::Preferences::GetIntKeepingOther(kTotalScoreKey, 0))
{
}

ScoreUtil& ScoreUtil::INSTANCE()
{
    // Only creation is guarded; the lock is released on every path, a throwing constructor
    // included. Never destroyed, so late callers during shutdown still find it.
    if (ScoreUtil* made = instance.load(std::memory_order_acquire)) {
        // The usual path takes no lock; the acquire load pairs with the release store below, so a
        // caller sees a fully built object.
        return *made;
    }
    std::lock_guard lock(obj);
    // Tested again because another thread may have created the store while this one waited for the
    // lock.
    if (instance.load(std::memory_order_relaxed) == nullptr) {
        instance.store(new ScoreUtil(), std::memory_order_release);
        engine::ProcessState::Register(&ScoreUtil::Reset);
    }
    return *instance.load(std::memory_order_relaxed);
}

void ScoreUtil::Reset()
{
    std::lock_guard lock(obj);
    // References obtained from INSTANCE earlier are dangling after this, so callers should fetch
    // it anew.
    delete instance.exchange(nullptr, std::memory_order_acq_rel);
}

int ScoreUtil::SaturatingAdd(int figure, std::int64_t change)
{
    constexpr std::int64_t kLowest = std::numeric_limits<int>::min();
    constexpr std::int64_t kHighest = std::numeric_limits<int>::max();
    // Added in 64 bits, then clamped: 2147483647 plus 1 gives 2147483648 and comes back as
    // 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(figure) + change;
    return static_cast<int>(std::clamp(sum, kLowest, kHighest));
}

void ScoreUtil::IncreaseTotalScore(int currentScore)
{
    totalScore = SaturatingAdd(totalScore, currentScore);
    Store(kTotalScoreKey, totalScore);
}

void ScoreUtil::DecreaseTotalScore(int costScore)
{
    // Widened before the minus sign, because negating the lowest int would overflow.
    totalScore = SaturatingAdd(totalScore, -static_cast<std::int64_t>(costScore));
    Store(kTotalScoreKey, totalScore);
}

void ScoreUtil::UpdateTodayBestScore(int score)
{
    todayBestScore = score;
    Store(kTodayBestScoreKey, todayBestScore);
}

void ScoreUtil::UpdateBestScore(int score)
{
    bestScore = score;
    Store(kBestScoreKey, bestScore);
}

void ScoreUtil::Store(const char* key, int value)
{
    engine::Preferences::SetInt(key, value);
    engine::Preferences::Save();
}

} // namespace Vantrel
