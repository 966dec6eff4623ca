// LevelSource reads the JSON source of one level-data set (the same member names as the game's
// JSON form of the level data) into the wire message, and checks the rules the hand generator
// relies on: weights are bytes and every difficulty row adds up to at least maxDifficultyNumber.
// Driven by the levelpacker program at build time; any problem is reported as an exception
// naming the member at fault, so a bad data set fails the build instead of shipping.
#pragma once

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "leveldata.pb.h"

class LevelSourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LevelSource {
public:
    // Parses the JSON text of a whole data set.
    static leveldata::Root Parse(const std::string& jsonText);

private:
    static void ReadGameData(const nlohmann::json& source, leveldata::GameData& target);
    static void ReadTable(const nlohmann::json& rows, const std::string& name,
                          google::protobuf::RepeatedPtrField<std::string>& target);
    static std::string ReadRow(const nlohmann::json& row, const std::string& where);
    static void ReadTexts(const nlohmann::json& entries, const std::string& name,
                          google::protobuf::RepeatedPtrField<std::string>& target);
    static std::string ReadText(const nlohmann::json& value, const std::string& name);
    static int ReadInt32(const nlohmann::json& value, const std::string& name);
    static void CheckRowTotals(const leveldata::GameData& data);
};
