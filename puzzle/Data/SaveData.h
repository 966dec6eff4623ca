// Data::SaveData is the older running-game record, kept as JSON text in the preference store
// under the level record's key. Only the one-time migration of the running game reads it,
// through the level record's context holder.
#pragma once

#include <vector>

#include "puzzle/JsonFields.h"

namespace Data {

class SaveData {
public:
    static constexpr const char* kFullTypeName = "Data.SaveData";

    bool enableSound = true;
    int saveCurrentScore = -1;
    std::vector<int> saveBoardSize;
    std::vector<std::vector<int>> saveBoardState;
    std::vector<std::vector<int>> saveBlockManagerState;
    int saveDrawedBlockCount = -1;
    int savePlayedSec = -1;
    int saveLastSeed = -1;
    int savefirstSeed = -1;
    int saveMinLevelRange = 40;
    int setNumber = 1;

    static const puzzle::JsonFields<SaveData>& Fields()
    {
        static const puzzle::JsonFields<SaveData> fields({
            {"enableSound", &SaveData::enableSound},
            {"saveCurrentScore", &SaveData::saveCurrentScore},
            {"saveBoardSize", &SaveData::saveBoardSize},
            {"saveBoardState", &SaveData::saveBoardState},
            {"saveBlockManagerState", &SaveData::saveBlockManagerState},
            {"saveDrawedBlockCount", &SaveData::saveDrawedBlockCount},
            {"savePlayedSec", &SaveData::savePlayedSec},
            {"saveLastSeed", &SaveData::saveLastSeed},
            {"savefirstSeed", &SaveData::savefirstSeed},
            {"saveMinLevelRange", &SaveData::saveMinLevelRange},
            {"setNumber", &SaveData::setNumber},
        });
        return fields;
    }
};

} // namespace Data
