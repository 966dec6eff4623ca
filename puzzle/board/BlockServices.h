// What pieces and the hand ask of the subsystems above them: whether a booster is armed (a
// piece then ignores presses) and the registered quests whose reward shapes join the draw.
// The gameplay and progression subsystems install their hooks at start-up; until then no
// booster is armed (said once in the log) and no quest is registered.
#pragma once

#include <functional>

#include "puzzle/board/IRewardQuest.h"

namespace puzzle {

class BlockServices {
public:
    // Called for each quest in registration order until it returns false.
    using QuestVisitor = std::function<bool(IRewardQuest&)>;

    struct Hooks {
        std::function<bool()> isBoosterArmed;
        std::function<void(const QuestVisitor&)> forEachQuest;
    };

    // Installs the hooks that are set; the others keep their defaults.
    static void Install(Hooks hooks);
    // Back to the defaults (tests).
    static void Reset();

    static bool IsBoosterArmed();
    static void ForEachQuest(const QuestVisitor& visit);
};

} // namespace puzzle
