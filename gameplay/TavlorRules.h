// TavlorRules holds the arithmetic of one game that the controller applies and the tests
// check on their own: the line bonus, score sums that never wrap, the fill rate, the
// difficulty table chosen for the next hand, and the rotate gauge's fill, charges and sounds.
// Pure functions, no state.
#pragma once

#include <cstdint>
#include <string>

namespace Vantrel {

class TavlorRules {
public:
    static constexpr int STARS_PER_CHARGE = 6;
    static constexpr int GAUGE_FULL = 100;
    static constexpr int SPECIAL_GAME_PERIOD = 10;
    static constexpr int SPECIAL_FILLRATE = 70;
    static constexpr int EASY_FILLRATE = 50;
    static constexpr int NORMAL_FILLRATE = 30;
    static constexpr int PIECES_PER_SET = 3;

    // n lines at once score n × (5n + 5).
    static int LineBonus(int lines);
    // score + amount, held within the 32-bit range.
    static int AddScore(int score, std::int64_t amount);
    // Filled cells in percent, rounded down; 0 for an empty grid.
    static int FillRate(int filled, int cells);
    // 1-based set number after `placed` pieces.
    static int SetNumberFor(int placed);
    // Name of the table for the hand after `placed` pieces ("special", "easy", "normal",
    // "hard"), or empty when the hand is drawn without a table.
    static std::string DifficultyName(int playedGameCount, int placed, int fillrate, int baseSetNumber);
    // Gauge ring fill 0 to 100 for that many stars.
    static int GaugeFill(int gaugeCount);
    // Charges the badge shows after a star arrived.
    static int ChargesFor(int gaugeCount);
    // The star sound played before the gauge takes its next star.
    static std::string StarSound(int gaugeCountBefore);
};

} // namespace Vantrel
