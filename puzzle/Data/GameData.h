// Data::GameData is the level record: the four difficulty tables from which hands are drawn,
// the range of a size-class draw and the level editor's debug codes. It is loaded with the
// level-data root; hand and board generation and the game controller read it. As a context
// holder its inherited `key` names the preference entry of the older running-game record
// (Data::SaveData), which only the one-time migration reads through record().
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/ContextHolder.h"
#include "puzzle/Data/SaveData.h"
#include "puzzle/JsonFields.h"

namespace Data {

class GameData : public puzzle::ContextHolder<SaveData> {
public:
    static constexpr const char* kFullTypeName = "Data.GameData";

    // One row of size-class weights (L1 first).
    using DifficultyRow = std::vector<std::uint8_t>;
    using DifficultyTable = std::vector<DifficultyRow>;

    std::string dataString;
    std::int32_t dataInt = 0;
    DifficultyTable difficulty_easy;
    // Also the table a hand uses when none was chosen.
    DifficultyTable difficulty_normal;
    DifficultyTable difficulty_hard;
    DifficultyTable difficulty_special;
    // Exclusive upper bound of the weighted size-class draw.
    std::int32_t maxDifficultyNumber = 0;
    // The editor's debug board, one code per cell, and its piece list, one code per piece.
    std::vector<std::string> board;
    std::vector<std::string> blocks;

    static const puzzle::JsonFields<GameData>& Fields()
    {
        static const puzzle::JsonFields<GameData> fields({
            {"key", &GameData::key},
            {"dataString", &GameData::dataString},
            {"dataInt", &GameData::dataInt},
            {"difficulty_easy", &GameData::difficulty_easy},
            {"difficulty_normal", &GameData::difficulty_normal},
            {"difficulty_hard", &GameData::difficulty_hard},
            {"difficulty_special", &GameData::difficulty_special},
            {"maxDifficultyNumber", &GameData::maxDifficultyNumber},
            {"board", &GameData::board},
            {"blocks", &GameData::blocks},
        });
        return fields;
    }
};

} // namespace Data
