#include "gameplay/SaveInstantData.h"

#include <algorithm>
#include <cstdint>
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

constexpr int kNoGame = -1;
constexpr std::size_t kCellEntries = 4;
constexpr std::size_t kSeatEntries = 2;
constexpr std::size_t kSeats = puzzle::TLConst::MAX_GEN_BLOCK_COUNT;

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
    const std::string text = ToText(record);
    for (int index = kPreviousCount - 1; index > 0; --index) {
        engine::Preferences::SetString(PreviousKey(index), engine::Preferences::GetString(PreviousKey(index - 1)));
    }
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
    if (HoldsRunningGame(record) && !IsResumable(record)) {
        Debugger::LogWarning("SaveInstantData: the stored game cannot be resumed; starting fresh");
        return {};
    }
    return record;
}

Data::InstantSave SaveInstantData::DeserializePreviousMove(int index)
{
    return Read(PreviousKey(index), Purpose::Snapshot);
}

Data::InstantSave SaveInstantData::Read(std::string_view key, Purpose purpose)
{
    if (!engine::Preferences::HasKey(key)) {
        return {};
    }
    std::string bytes;
    try {
        bytes = Base64::Decode(engine::Preferences::GetString(key));
    } catch (const Base64Error&) {
        Debugger::LogWarning("SaveInstantData: '" + std::string(key) + "' is not Base64; using a new record");
        return {};
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    Data::InstantSave record;
    switch (InstantSaveCodec::LoadFrom(std::span(data, bytes.size()), record)) {
    case InstantSaveCodec::Result::Loaded:
        BoundPlayedTime(key, record);
        return record;
    case InstantSaveCodec::Result::BoardSizeTooLong:
        if (purpose == Purpose::Snapshot) {
            BoundPlayedTime(key, record);
            return record;
        }
        Debugger::LogWarning("SaveInstantData: '" + std::string(key)
                             + "' has more than two board-size entries; using a new record");
        break;
    case InstantSaveCodec::Result::Unreadable:
        Debugger::LogWarning("SaveInstantData: '" + std::string(key) + "' is damaged; using a new record");
        break;
    }
    return {};
}

void SaveInstantData::BoundPlayedTime(std::string_view key, Data::InstantSave& record)
{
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
    if (record.saveBoardSize.size() != 2) {
        return false;
    }
    const int width = record.saveBoardSize[0];
    const int height = record.saveBoardSize[1];
    if (!puzzle::BoardMask::ValidSize(width, height)) {
        return false;
    }
    return record.saveBoardState.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height)
        && RowsHaveLength(record.saveBoardState, kCellEntries)
        && record.saveBlockManagerState.size() == kSeats
        && RowsHaveLength(record.saveBlockManagerState, kSeatEntries);
}

} // namespace Vantrel
