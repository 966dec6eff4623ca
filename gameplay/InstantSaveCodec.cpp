/*
 * Flattens the running-game record into a byte string and rebuilds it. SaveTo writes through the
 * Put helpers, and LoadFrom reads through a Cursor that advances only over bytes it has checked.
 * The format has no tags or version, so the order of fields in SaveTo and LoadFrom is the format
 * itself and must change in both together. Encode sizes the buffer first and then calls SaveTo.
 */
#include "gameplay/InstantSaveCodec.h"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace Vantrel {

namespace {

constexpr std::size_t kInt32Bytes = 4;
constexpr int kBitsPerByte = 8;

using Rows = std::vector<std::vector<int>>;

void PutBool(std::string& out, bool value) { out.push_back(value ? '\1' : '\0'); }

void PutInt(std::string& out, int value)
{
    // Shifting the unsigned form avoids sign extension; 258 is stored as the bytes 2, 1, 0, 0
    // whatever the machine's own byte order.
    const auto bits = static_cast<std::uint32_t>(value);
    std::array<char, kInt32Bytes> bytes{};
    for (std::size_t i = 0; i < kInt32Bytes; ++i) {
        bytes[i] = static_cast<char>((bits >> (kBitsPerByte * i)) & 0xFFu);
    }
    out.append(bytes.data(), bytes.size());
}

// A count of 0 stands for an absent array.
void PutInts(std::string& out, const std::vector<int>& values)
{
    PutInt(out, static_cast<int>(values.size()));
    for (int value : values) {
        PutInt(out, value);
    }
}

void PutRows(std::string& out, const Rows& rows)
{
    PutInt(out, static_cast<int>(rows.size()));
    for (const std::vector<int>& row : rows) {
        PutInts(out, row);
    }
}

std::size_t RowsBytes(const Rows& rows)
{
    // One integer for the row count, then a length and the entries for each row: a single row of
    // three takes 4 + 4 * 4 = 20 bytes.
    std::size_t bytes = kInt32Bytes;
    for (const std::vector<int>& row : rows) {
        bytes += kInt32Bytes * (1 + row.size());
    }
    return bytes;
}

// Two flags, the score, the board size with its count, both row arrays and the ten counters.
constexpr std::size_t kFlagBytes = 2;
// The score and the ten counters. The extra 1 in EncodedBytes is the board-size count, so a record
// with empty arrays takes 2 + 48 + 4 + 4 = 58 bytes.
constexpr std::size_t kCounterInts = 11;

std::size_t EncodedBytes(const Data::InstantSave& record)
{
    return kFlagBytes + kInt32Bytes * (kCounterInts + 1 + record.saveBoardSize.size())
        + RowsBytes(record.saveBoardState) + RowsBytes(record.saveBlockManagerState);
}

// Reads forward through the stored bytes; every read that would pass the end fails.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool AtEnd() const { return offset_ >= bytes_.size(); }
    // The offset never passes the end, because each read checks first, so this unsigned
    // subtraction cannot wrap.
    std::size_t Remaining() const { return bytes_.size() - offset_; }

    std::optional<bool> Bool()
    {
        if (AtEnd()) {
            return std::nullopt;
        }
        // Any nonzero byte reads as true, though PutBool writes only 0 or 1.
        return bytes_[offset_++] != 0;
    }

    std::optional<int> Int()
    {
        // Fails without moving the offset, so a partial integer is never consumed.
        if (Remaining() < kInt32Bytes) {
            return std::nullopt;
        }
        std::uint32_t bits = 0;
        for (std::size_t i = 0; i < kInt32Bytes; ++i) {
            bits |= static_cast<std::uint32_t>(bytes_[offset_ + i]) << (kBitsPerByte * i);
        }
        offset_ += kInt32Bytes;
        return static_cast<int>(bits);
    }

    // A count of items that each take at least minBytes: never negative, never more than the
    // remaining bytes could hold.
    std::optional<std::size_t> Count(std::size_t minBytes)
    {
        const std::optional<int> count = Int();
        if (!count || *count < 0) {
            return std::nullopt;
        }
        const auto wanted = static_cast<std::size_t>(*count);
        // Dividing the remainder avoids the overflow that multiplying the count could cause. With
        // 10 bytes left and 4 per item, a count of 3 is refused. This check runs before the caller
        // resizes, so a damaged count cannot trigger a huge allocation.
        if (wanted > Remaining() / minBytes) {
            return std::nullopt;
        }
        return wanted;
    }

    bool Ints(std::size_t count, std::vector<int>& into)
    {
        // Resizes before reading, so the caller must have bounded the count; on failure the vector
        // keeps the entries read so far and zeros or old values after them.
        into.resize(count);
        for (int& value : into) {
            const std::optional<int> read = Int();
            if (!read) {
                return false;
            }
            value = *read;
        }
        return true;
    }

    // Row count, then each row as length and entries. A count of 0 reads as an absent array.
    bool ReadRows(Rows& into)
    {
        // Even an empty row stores its own length, so four bytes is the least a row can take.
        const std::optional<std::size_t> rows = Count(kInt32Bytes);
        if (!rows) {
            return false;
        }
        into.clear();
        into.resize(*rows);
        for (std::vector<int>& row : into) {
            const std::optional<std::size_t> length = Count(kInt32Bytes);
            if (!length || !Ints(*length, row)) {
                return false;
            }
        }
        return true;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

// Leaves the target untouched on failure, which lets a field keep its earlier value.
bool ReadInt(Cursor& in, int& into)
{
    const std::optional<int> value = in.Int();
    if (value) {
        into = *value;
    }
    return value.has_value();
}

} // namespace

void InstantSaveCodec::SaveTo(const Data::InstantSave& record, std::string& out)
{
    PutBool(out, record.enableSound);
    PutBool(out, record.didContinued);
    PutInt(out, record.saveCurrentScore);
    PutInts(out, record.saveBoardSize);
    PutRows(out, record.saveBoardState);
    PutRows(out, record.saveBlockManagerState);
    // LoadFrom requires the first three of these and treats the other seven as optional. A new
    // counter belongs at the end, as inserting one would shift the meaning of every later value in
    // stored records.
    for (int value : {record.saveDrawedBlockCount, record.savePlayedSec, record.placedBlockCount,
                      record.saveLastSeed, record.savefirstSeed, record.saveMinLevelRange,
                      record.starCount, record.setNumber, record.occupied, record.rotateCount}) {
        PutInt(out, value);
    }
}

std::string InstantSaveCodec::Encode(const Data::InstantSave& record)
{
    std::string out;
    out.reserve(EncodedBytes(record));
    SaveTo(record, out);
    return out;
}

// Fields are written as they are read, so any result other than Loaded can leave the record half
// changed; the caller should not use it as a complete game then.
InstantSaveCodec::Result InstantSaveCodec::LoadFrom(std::span<const std::uint8_t> bytes,
                                                    Data::InstantSave& record)
{
    Cursor in(bytes);
    const std::optional<bool> enableSound = in.Bool();
    const std::optional<bool> didContinued = in.Bool();
    // The flags wait in locals until the score has been read, so input shorter than these six
    // bytes leaves the record unchanged.
    if (!enableSound || !didContinued || !ReadInt(in, record.saveCurrentScore)) {
        return Result::Unreadable;
    }
    record.enableSound = *enableSound;
    record.didContinued = *didContinued;

    // Read with Int instead of Count so that an oversized count gets its own result: 3 gives
    // BoardSizeTooLong even when no bytes follow it.
    const std::optional<int> sizeCount = in.Int();
    if (!sizeCount || *sizeCount < 0) {
        return Result::Unreadable;
    }
    if (*sizeCount > kMaxBoardSizeEntries) {
        return Result::BoardSizeTooLong;
    }
    if (!in.Ints(static_cast<std::size_t>(*sizeCount), record.saveBoardSize)
        || !in.ReadRows(record.saveBoardState) || !in.ReadRows(record.saveBlockManagerState)) {
        return Result::Unreadable;
    }
    if (!ReadInt(in, record.saveDrawedBlockCount) || !ReadInt(in, record.savePlayedSec)
        || !ReadInt(in, record.placedBlockCount)) {
        return Result::Unreadable;
    }

    // Must list the fields in the order SaveTo writes them, since only position tells them apart.
    const std::array<int*, 7> optionalTail = {&record.saveLastSeed, &record.savefirstSeed,
                                              &record.saveMinLevelRange, &record.starCount,
                                              &record.setNumber, &record.occupied,
                                              &record.rotateCount};
    for (int* field : optionalTail) {
        // Ending exactly between two fields is a valid shorter record, while one to three leftover
        // bytes make ReadInt fail and the record Unreadable.
        if (in.AtEnd()) {
            break;
        }
        if (!ReadInt(in, *field)) {
            return Result::Unreadable;
        }
    }
    return Result::Loaded;
}

} // namespace Vantrel
