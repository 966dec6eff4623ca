// SaveInstantData is the store of the running game: it keeps the record's binary form as
// Base64 text under "Tavlor_Save" and, for history saves, shifts the previous texts down the
// three snapshot keys first. The play scene saves through it after every new game and every
// move; the boot, the level editor and the data-set switch load through it. It holds no state:
// the live record is the level-data root's, passed in as plain data. A stored text that does
// not read is kept under its key with "_unreadable" added, and the key removed, before anything
// can write over it.
//
// Nothing here saves the preference store by itself: every write lands in the store within the
// frame that made it, and the store commits that frame's writes together at its end, so a
// history shift reaches the file whole or not at all.
#pragma once

#include <string>
#include <string_view>

#include "puzzle/Data/InstantSave.h"

namespace Vantrel {

class SaveInstantData {
public:
    static constexpr const char* kSaveKey = "Tavlor_Save";
    static constexpr const char* kPreviousKeyPrefix = "Tavlor_Save_Previous_";
    static constexpr int kPreviousCount = 3;
    // Far beyond any real game, yet exact as a float and safe to turn back into an int, which
    // the play clock does every second; a stored time above it is read as this.
    static constexpr int kMaxPlayedSeconds = 100'000'000;

    // Stores record as the running game.
    static void SerializeGame(const Data::InstantSave& record);
    // Shifts "Tavlor_Save" into the snapshots (the oldest falls off), then stores record.
    static void SerializeGameForHistory(const Data::InstantSave& record);
    // The stored running game; a new record (no running game) when nothing is stored, the text
    // is not Base64, the record does not read, or it claims a running game that cannot be
    // resumed.
    static Data::InstantSave DeserializeGame();
    // Snapshot index (0 newest); a new record when missing or unreadable, the partly read one
    // when its board-size count is too long.
    static Data::InstantSave DeserializePreviousMove(int index);
    // Reads the three snapshots once, at start, so that one that does not read is kept aside
    // before the next history save shifts over it.
    static void SetUnreadableHistoryAside();
    // Removes the three snapshots (a fresh game starts its history again).
    static void DeleteHistory();

    // "Tavlor_Save_Previous_<index>".
    static std::string PreviousKey(int index);
    // The record's Base64 text as stored.
    static std::string ToText(const Data::InstantSave& record);

    // The running-game test: score, drawn count and played seconds are not -1 and all three
    // arrays are present.
    static bool HoldsRunningGame(const Data::InstantSave& record);
    // The shape a resume needs: a valid board size, one row of four per cell and one
    // [type, rotation] row per seat of the hand.
    static bool IsResumable(const Data::InstantSave& record);

private:
    enum class Purpose { RunningGame, Snapshot };
    static Data::InstantSave Read(std::string_view key, Purpose purpose);
    static void KeepAside(std::string_view key, std::string_view text, std::string_view why);
    static void BoundPlayedTime(std::string_view key, Data::InstantSave& record);
};

} // namespace Vantrel
