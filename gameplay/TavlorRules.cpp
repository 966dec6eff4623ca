/*
 * Turns counts of lines, cells, pieces and stars into scores, table names and gauge values, with
 * the gauge functions sharing STARS_PER_CHARGE so that fill, charges and sounds stay in step.
 */
#include "gameplay/TavlorRules.h"

#include <algorithm>
#include <limits>

namespace Vantrel {

int TavlorRules::LineBonus(int lines)
{
    if (lines <= 0) {
        return 0;
    }
    const std::int64_t n = lines;
    return AddScore(0, n * (5 * n + 5));
}

int TavlorRules::AddScore(int score, std::int64_t amount)
{
    // The sum is formed in 64 bits and then clamped, so a score at the int maximum stays there
    // instead of wrapping.
    const std::int64_t sum = static_cast<std::int64_t>(score) + amount;
    const std::int64_t low = std::numeric_limits<int>::min();
    const std::int64_t high = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(sum, low, high));
}

int TavlorRules::FillRate(int filled, int cells)
{
    if (cells <= 0) {
        return 0;
    }
    return static_cast<int>(static_cast<std::int64_t>(filled) * 100 / cells);
}

int TavlorRules::SetNumberFor(int placed) { return placed / PIECES_PER_SET + 1; }

std::string TavlorRules::DifficultyName(int playedGameCount, int placed, int fillrate, int baseSetNumber)
{
    // A played count of 9 makes the next game special for every hand, before sets or fill rate
    // count.
    if ((static_cast<std::int64_t>(playedGameCount) + 1) % SPECIAL_GAME_PERIOD == 0) {
        return "special";
    }
    if (placed / PIECES_PER_SET < baseSetNumber) {
        return {};
    }
    if (fillrate >= SPECIAL_FILLRATE) {
        return "special";
    }
    if (fillrate >= EASY_FILLRATE) {
        return "easy";
    }
    if (fillrate >= NORMAL_FILLRATE) {
        return "normal";
    }
    return "hard";
}

int TavlorRules::GaugeFill(int gaugeCount)
{
    // A whole multiple reads as full, not empty: 6 stars give 100, 7 give 1 * 100 / 6 = 16.
    if (gaugeCount >= 1 && gaugeCount % STARS_PER_CHARGE == 0) {
        return GAUGE_FULL;
    }
    return (std::max(gaugeCount, 0) % STARS_PER_CHARGE) * GAUGE_FULL / STARS_PER_CHARGE;
}

// Six stars give 0, 7 give 1, 13 give 2.
int TavlorRules::ChargesFor(int gaugeCount) { return std::max(gaugeCount - 1, 0) / STARS_PER_CHARGE; }

std::string TavlorRules::StarSound(int gaugeCountBefore)
{
    return "combo_hit_0" + std::to_string(std::max(gaugeCountBefore, 0) % STARS_PER_CHARGE);
}

} // namespace Vantrel
