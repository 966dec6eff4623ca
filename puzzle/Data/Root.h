// Data::Root is the root record of the level data: the level record and the running-game
// record. It derives from its own container, so Data::Root::Data() is the loaded level data.
#pragma once

#include <memory>

#include "puzzle/Data/GameData.h"
#include "puzzle/Data/InstantSave.h"
#include "puzzle/DataContainer.h"
#include "puzzle/JsonFields.h"

namespace Data {

class Root : public puzzle::DataContainer<Root> {
public:
    static constexpr const char* kFullTypeName = "Data.Root";

    // Both none when made; the packed data sets both.
    std::shared_ptr<GameData> gameData;
    std::shared_ptr<InstantSave> instantSaveData;

    static const puzzle::JsonFields<Root>& Fields()
    {
        static const puzzle::JsonFields<Root> fields({
            {"gameData", &Root::gameData},
            {"instantSaveData", &Root::instantSaveData},
        });
        return fields;
    }
};

} // namespace Data
