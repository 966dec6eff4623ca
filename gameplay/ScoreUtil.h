// ScoreUtil is the score store: the player's lasting figures today's best, best and total
// score. The total is the sum of finished games' scores and score rewards, spent as a
// currency by the card collection; today's best follows the game server's daily ranking
// replies. Every change is written to the preference store and saved at once. One instance
// per process, made on first use; its operations are main-thread calls.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

namespace Vantrel {

class ScoreUtil {
public:
    static constexpr const char* kTotalScoreKey = "total_score";
    static constexpr const char* kBestScoreKey = "best_score";
    static constexpr const char* kTodayBestScoreKey = "today_best_score";

    // The single store, read from the preference store when first used (a figure stored as
    // anything but an integer is logged, kept aside and read as 0).
    static ScoreUtil& INSTANCE();
    // Drops the store, so that the next use reads the preference store again (tests start here).
    static void Reset();

    int ObtainTotalScore() const { return totalScore; }
    // The total saturates at the 32-bit range instead of wrapping round.
    void IncreaseTotalScore(int currentScore);
    // No check of the balance: the total may go negative.
    void DecreaseTotalScore(int costScore);

    void UpdateTodayBestScore(int score);
    int ObtainTotayBestScore() const { return todayBestScore; }
    // Replaces the best score, higher or lower.
    void UpdateBestScore(int score);
    int ObtainBestScore() const { return bestScore; }

    // The sum of two figures, held at the 32-bit range.
    static int SaturatingAdd(int figure, std::int64_t change);

private:
    ScoreUtil();
    ScoreUtil(const ScoreUtil&) = delete;
    ScoreUtil& operator=(const ScoreUtil&) = delete;

    static void Store(const char* key, int value);

    int todayBestScore = 0;
    int bestScore = 0;
    int totalScore = 0;

    static inline std::atomic<ScoreUtil*> instance{nullptr};
    static inline std::mutex obj;
};

} // namespace Vantrel
