// Data::InstantSave is the running-game record held in the level-data root. The gameplay
// subsystem fills it at start-up, updates it after every move and stores it in its own save
// form; the packed level data only carries it as an empty message.
#pragma once

#include <vector>

#include "puzzle/JsonFields.h"

namespace Data {

class InstantSave {
public:
    static constexpr const char* kFullTypeName = "Data.InstantSave";

    bool enableSound = true;
    bool didContinued = false;
    int saveCurrentScore = -1;
    std::vector<int> saveBoardSize;
    std::vector<std::vector<int>> saveBoardState;
    std::vector<std::vector<int>> saveBlockManagerState;
    int saveDrawedBlockCount = -1;
    int savePlayedSec = -1;
    // Pieces placed in the running game; the hand reads it when it draws.
    int placedBlockCount = 0;
    int saveLastSeed = -1;
    int savefirstSeed = -1;
    int saveMinLevelRange = 40;
    int starCount = 0;
    int setNumber = 1;
    int occupied = 0;
    int rotateCount = 0;

    static const puzzle::JsonFields<InstantSave>& Fields()
    {
        static const puzzle::JsonFields<InstantSave> fields({
            {"enableSound", &InstantSave::enableSound},
            {"didContinued", &InstantSave::didContinued},
            {"saveCurrentScore", &InstantSave::saveCurrentScore},
            {"saveBoardSize", &InstantSave::saveBoardSize},
            {"saveBoardState", &InstantSave::saveBoardState},
            {"saveBlockManagerState", &InstantSave::saveBlockManagerState},
            {"saveDrawedBlockCount", &InstantSave::saveDrawedBlockCount},
            {"savePlayedSec", &InstantSave::savePlayedSec},
            {"placedBlockCount", &InstantSave::placedBlockCount},
            {"saveLastSeed", &InstantSave::saveLastSeed},
            {"savefirstSeed", &InstantSave::savefirstSeed},
            {"saveMinLevelRange", &InstantSave::saveMinLevelRange},
            {"starCount", &InstantSave::starCount},
            {"setNumber", &InstantSave::setNumber},
            {"occupied", &InstantSave::occupied},
            {"rotateCount", &InstantSave::rotateCount},
        });
        return fields;
    }
};

} // namespace Data
