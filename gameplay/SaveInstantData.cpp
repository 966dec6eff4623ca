/*
 * Turns a game record into stored text and back, and decides on loading whether that text can be
 * used. Both saves go through ToText; both loads go through Read, which returns a record or sets
 * the text aside and answers with a fresh one. DeserializeGame adds a second gate for the running
 * game, whose board and hand must also have the right shape, while snapshots pass the first gate
 * alone. The preference store is the shared state, so the order of its writes matters.
 */
#include "gameplay/SaveInstantData.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/storage/Preferences.h"
#include "framework/Base64.h"
#include "framework/Debugger.h"
#include "gameplay/InstantSaveCodec.h"
#include "puzzle/TLConst.h"
#include "puzzle/board/BoardMask.h"

namespace Vantrel {

namespace {

using Diagnostics::Debugger;

// One of the three figures at this value is enough for HoldsRunningGame to say no; a score of 0
// still counts as a game.
constexpr int kNoGame = -1;
constexpr std::size_t kCellEntries = 4;
constexpr std::size_t kSeatEntries = 2;
constexpr std::size_t kSeats = puzzle::TLConst::MAX_GEN_BLOCK_COUNT;

// True for an empty list as well, so the caller has to check the number of rows itself.
bool RowsHaveLength(const std::vector<std::vector<int>>& rows, std::size_t length)
{
    return std::all_of(rows.begin(), rows.end(),
                       [length](const std::vector<int>& row) { return row.size() == length; });
}

} // namespace

std::string SaveInstantData::PreviousKey(int index) { return kPreviousKeyPrefix + std::to_string(index); }

std::string SaveInstantData::ToText(const Data::InstantSave& record)
{
    return Base64::Encode(InstantSaveCodec::Encode(record));
}

void SaveInstantData::SerializeGame(const Data::InstantSave& record)
{
    engine::Preferences::SetString(kSaveKey, ToText(record));
}

void SaveInstantData::SerializeGameForHistory(const Data::InstantSave& record)
{
    // Encoded before a key is touched, so an exception here leaves the snapshots unshifted.
    const std::string text = ToText(record);
    // Goes from the oldest down: 1 is copied to 2, then 0 to 1. Counting upwards would spread
    // snapshot 0 over both.
    for (int index = kPreviousCount - 1; index > 0; --index) {
        engine::Preferences::SetString(PreviousKey(index), engine::Preferences::GetString(PreviousKey(index - 1)));
    }
    // Has to come before the save key is overwritten, or snapshot 0 would hold the new record
    // instead of the previous one.
    engine::Preferences::SetString(PreviousKey(0), engine::Preferences::GetString(kSaveKey));
    engine::Preferences::SetString(kSaveKey, text);
}

void SaveInstantData::DeleteHistory()
{
    for (int index = 0; index < kPreviousCount; ++index) {
        engine::Preferences::DeleteKey(PreviousKey(index));
    }
}

Data::InstantSave SaveInstantData::DeserializeGame()
{
    Data::InstantSave record = Read(kSaveKey, Purpose::RunningGame);
    // A record that claims no running game is returned as it is; the shape is tested for those
    // that do claim one.
    if (HoldsRunningGame(record) && !IsResumable(record)) {
        // The text is fetched again because Read hands back the record alone. It is still the
        // original, since BoundPlayedTime changes the record in memory and not the store.
        KeepAside(kSaveKey, engine::Preferences::GetString(kSaveKey), "a running game that cannot be resumed");
        return {};
    }
    return record;
}

void SaveInstantData::SetUnreadableHistoryAside()
{
    for (int index = 0; index < kPreviousCount; ++index) {
        // The record is dropped; the call is made for Read's side effect of setting a bad text
        // aside.
        Read(PreviousKey(index), Purpose::Snapshot);
    }
}

Data::InstantSave SaveInstantData::DeserializePreviousMove(int index)
{
    return Read(PreviousKey(index), Purpose::Snapshot);
}

Data::InstantSave SaveInstantData::Read(std::string_view key, Purpose purpose)
{
    // This copy belongs to the method, so the views given to KeepAside stay valid while the key is
    // deleted.
    const std::optional<std::string> text = engine::Preferences::FindStringKeepingOther(key);
    if (!text) {
        return {};
    }
    std::string bytes;
    try {
        bytes = Base64::Decode(*text);
    } catch (const Base64Error&) {
        KeepAside(key, *text, "not Base64");
        return {};
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    Data::InstantSave record;
    switch (InstantSaveCodec::LoadFrom(std::span(data, bytes.size()), record)) {
    case InstantSaveCodec::Result::Loaded:
        BoundPlayedTime(key, record);
        return record;
    case InstantSaveCodec::Result::BoardSizeTooLong:
        // A snapshot is accepted with what was read so far; a running game with the same defect
        // goes on to KeepAside.
        if (purpose == Purpose::Snapshot) {
            BoundPlayedTime(key, record);
            return record;
        }
        KeepAside(key, *text, "more than two board-size entries");
        break;
    case InstantSaveCodec::Result::Unreadable:
        KeepAside(key, *text, "a damaged record");
        break;
    }
    // Reached after a text was set aside. The record may be partly filled by then, so a fresh one
    // is returned in its place.
    return {};
}

void SaveInstantData::KeepAside(std::string_view key, std::string_view text, std::string_view why)
{
    // Forgotten once kept, so a later start neither reads it again nor writes over the copy.
    engine::Preferences::KeepUnreadable(key, text, why);
    engine::Preferences::DeleteKey(key);
}

void SaveInstantData::BoundPlayedTime(std::string_view key, Data::InstantSave& record)
{
    // Bounds the upper end alone: 100,000,001 becomes 100,000,000, while -1 passes through and
    // still means no game to HoldsRunningGame.
    if (record.savePlayedSec <= kMaxPlayedSeconds) {
        return;
    }
    Debugger::LogWarning("SaveInstantData: '" + std::string(key) + "' holds a played time of "
                         + std::to_string(record.savePlayedSec) + " s; reading it as "
                         + std::to_string(kMaxPlayedSeconds));
    record.savePlayedSec = kMaxPlayedSeconds;
}

bool SaveInstantData::HoldsRunningGame(const Data::InstantSave& record)
{
    return record.saveCurrentScore != kNoGame && record.saveDrawedBlockCount != kNoGame
        && record.savePlayedSec != kNoGame && !record.saveBoardSize.empty()
        && !record.saveBoardState.empty() && !record.saveBlockManagerState.empty();
}

bool SaveInstantData::IsResumable(const Data::InstantSave& record)
{
    // Tested first because the next lines index both entries.
    if (record.saveBoardSize.size() != 2) {
        return false;
    }
    const int width = record.saveBoardSize[0];
    const int height = record.saveBoardSize[1];
    // Precedes the product below, where a negative side would turn into a huge unsigned number.
    if (!puzzle::BoardMask::ValidSize(width, height)) {
        return false;
    }
    // An 8 by 8 board needs 64 rows of four. The row counts are compared before RowsHaveLength,
    // which would accept an empty list.
    return record.saveBoardState.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height)
        && RowsHaveLength(record.saveBoardState, kCellEntries)
        && record.saveBlockManagerState.size() == kSeats
        && RowsHaveLength(record.saveBlockManagerState, kSeatEntries);
}

} // namespace Vantrel
