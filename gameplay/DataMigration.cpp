/*
 * Carries a running game from the older record format to the newer one, at most once per guard
 * key. The data flows from ReadOlderRecord through FromSaveData into one record, which
 * SetInstantSave shares with the level-data root and then serializes. A missing or unreadable
 * older record still yields a default record to store.
 */
#include "gameplay/DataMigration.h"

#include <memory>

#include "engine/storage/Preferences.h"
#include "framework/Debugger.h"
#include "gameplay/SaveInstantData.h"
#include "puzzle/Data/Root.h"
#include "puzzle/JsonDeserializationException.h"

namespace Vantrel {

namespace {
using Diagnostics::Debugger;
} // namespace

void DataMigration::InstantSaveMigration()
{
    if (engine::Preferences::HasKey(kGuardKey)) {
        return;
    }
    // The guard goes first, so a migration that fails part-way is never tried again.
    engine::Preferences::SetString(kGuardKey, kGuardValue);
    SetInstantSave();
}

void DataMigration::SetInstantSave()
{
    // Held by shared pointer because the root keeps this same object, so memory and the stored
    // form start out equal.
    auto record = std::make_shared<Data::InstantSave>(FromSaveData(ReadOlderRecord()));
    if (const std::shared_ptr<Data::Root> root = Data::Root::Data()) {
        root->instantSaveData = record;
    } else {
        Debugger::LogError("DataMigration: no level data; the migrated record is only stored");
    }
    SaveInstantData::SerializeGame(*record);
}

Data::InstantSave DataMigration::FromSaveData(const Data::SaveData& old)
{
    // Fields not assigned below, such as didContinued and starCount, keep the values of a new
    // record.
    Data::InstantSave record;
    record.enableSound = old.enableSound;
    record.saveCurrentScore = old.saveCurrentScore;
    record.saveBoardSize = old.saveBoardSize;
    record.saveBoardState = old.saveBoardState;
    record.saveBlockManagerState = old.saveBlockManagerState;
    record.saveDrawedBlockCount = old.saveDrawedBlockCount;
    record.savePlayedSec = old.savePlayedSec;
    record.saveLastSeed = old.saveLastSeed;
    record.savefirstSeed = old.savefirstSeed;
    record.saveMinLevelRange = old.saveMinLevelRange;
    return record;
}

Data::SaveData DataMigration::ReadOlderRecord()
{
    const std::shared_ptr<Data::Root> root = Data::Root::Data();
    if (!root || !root->gameData) {
        return {};
    }
    try {
        // Reading the record may throw on malformed JSON, and a null result means there is none;
        // both cases end at the empty record below.
        if (const Data::SaveData* old = root->gameData->record()) {
            return *old;
        }
    } catch (const puzzle::JsonDeserializationException& error) {
        Debugger::LogWarning(std::string("DataMigration: the older record does not read (") + error.what()
                             + "); migrating a new one");
    }
    return {};
}

} // namespace Vantrel
