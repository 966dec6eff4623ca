// DataMigration copies the older running-game record (Data::SaveData, kept as JSON under the
// level record's key) into a new running-game record once per install, and stores it. The
// boot, the level editor's play button and the data-set switch run it before they load the
// running game.
#pragma once

#include "puzzle/Data/InstantSave.h"
#include "puzzle/Data/SaveData.h"

namespace Vantrel {

class DataMigration {
public:
    static constexpr const char* kGuardKey = "InstantSaveMigration";
    static constexpr const char* kGuardValue = "true";

    // Nothing once the guard key exists; otherwise stores the guard first, then migrates.
    static void InstantSaveMigration();
    // Puts a new record into the level-data root, copies the older record into it and stores
    // it as the running game.
    static void SetInstantSave();

    // The older record's fields in a new record (the set number is not carried over).
    static Data::InstantSave FromSaveData(const Data::SaveData& old);

private:
    static Data::SaveData ReadOlderRecord();
};

} // namespace Vantrel
