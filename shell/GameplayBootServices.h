// What the boot asks of the gameplay subsystem: the one-time migration of the running-game
// record and the running game read back from the preference store. That subsystem installs
// its hooks at start-up; until then the migration does nothing, no running game is loaded
// (the level data keeps the record it has), and each says so once in the log.
#pragma once

#include <functional>
#include <memory>

#include "puzzle/Data/InstantSave.h"

namespace Vantrel {

class GameplayBootServices {
public:
    struct Hooks {
        std::function<void()> instantSaveMigration;
        // The stored running game, or a fresh record when there is none or it does not read.
        std::function<std::shared_ptr<Data::InstantSave>()> deserializeGame;
    };

    // Sets the hooks given; the ones left empty keep what is installed.
    static void Install(Hooks hooks);
    // Back to no hooks at all (tests start from here).
    static void Reset();

    static void InstantSaveMigration();
    // Null while no hook is installed.
    static std::shared_ptr<Data::InstantSave> DeserializeGame();
};

}  // namespace Vantrel
