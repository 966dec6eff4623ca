/*
 * Converts bytes to Base64 text and back, using lookup tables built once on first use. Encode
 * handles three bytes at a time as two 12-bit halves, each looked up as a ready pair of digits,
 * and finishes a shorter tail digit by digit. Decode checks the padding of each group of four
 * before it turns digits into bytes, and throws at the first fault.
 */
#include "framework/Base64.h"

#include <array>
#include <cstdint>

namespace Vantrel {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kInvalid = -1;
constexpr char kPad = '=';

std::array<int, 256> BuildDecodeTable()
{
    std::array<int, 256> table{};
    // The padding sign keeps kInvalid too, since it is not in the alphabet.
    table.fill(kInvalid);
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}

int SextetOf(char c)
{
    static const std::array<int, 256> table = BuildDecodeTable();
    // The cast keeps the index within 0 to 255; where char is signed, bytes from 0x80 up would
    // give a negative one.
    const int value = table[static_cast<unsigned char>(c)];
    if (value == kInvalid)
        throw Base64Error("Base64: invalid character");
    return value;
}

// Three bytes are two 12-bit halves, each two digits.
constexpr unsigned kHalfBits = 12;
constexpr uint32_t kHalfMask = (1u << kHalfBits) - 1;
using DigitPairs = std::array<std::array<char, 2>, size_t { kHalfMask } + 1>;

DigitPairs BuildDigitPairs()
{
    DigitPairs pairs{};
    // The upper six bits choose the first digit and the lower six the second. "Man" is 0x4D616E:
    // half 0x4D6 splits into 19 and 22, "TW", and half 0x16E into 5 and 46, "Fu".
    for (size_t value = 0; value < pairs.size(); ++value)
        pairs[value] = { kAlphabet[value >> 6], kAlphabet[value & 63] };
    return pairs;
}

} // namespace

std::string Base64::Encode(std::string_view bytes)
{
    static const DigitPairs pairs = BuildDigitPairs();
    // Written through a pointer into a text of its final length: no capacity check per digit.
    std::string out((bytes.size() + 2) / 3 * 4, kPad);
    char* to = out.data();
    const auto* from = reinterpret_cast<const uint8_t*>(bytes.data());
    const size_t whole = bytes.size() / 3 * 3;
    for (size_t i = 0; i < whole; i += 3, to += 4) {
        const uint32_t n = (uint32_t { from[i] } << 16) | (uint32_t { from[i + 1] } << 8) | from[i + 2];
        const std::array<char, 2>& high = pairs[n >> kHalfBits];
        const std::array<char, 2>& low = pairs[n & kHalfMask];
        to[0] = high[0];
        to[1] = high[1];
        to[2] = low[0];
        to[3] = low[1];
    }
    // One byte left over sets two digits and two bytes set three. The rest of the last group keeps
    // the padding that `out` was filled with.
    const size_t rest = bytes.size() - whole;
    if (rest == 0)
        return out;
    const uint32_t n = (uint32_t { from[whole] } << 16) | (rest == 2 ? uint32_t { from[whole + 1] } << 8 : 0);
    to[0] = kAlphabet[(n >> 18) & 63];
    to[1] = kAlphabet[(n >> 12) & 63];
    if (rest == 2)
        to[2] = kAlphabet[(n >> 6) & 63];
    return out;
}

std::string Base64::Decode(std::string_view text)
{
    // Ensures that the group loop can read four characters each time. Empty text passes and
    // decodes to nothing.
    if (text.size() % 4 != 0)
        throw Base64Error("Base64: length is not a multiple of 4");
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const int pads = (text[i + 3] == kPad) + (text[i + 2] == kPad && text[i + 3] == kPad);
        // Padding may stand only at the end of the last group, in its last one or two places, so
        // "AB=C" is refused.
        if ((pads > 0 && !last) || text[i] == kPad || text[i + 1] == kPad || (text[i + 2] == kPad && text[i + 3] != kPad))
            throw Base64Error("Base64: misplaced padding");
        // Padded places count as zero bits, and the bytes they would have filled are not written:
        // "TWE=" gives two bytes, "TQ==" one.
        const uint32_t n = (SextetOf(text[i]) << 18) | (SextetOf(text[i + 1]) << 12)
            | (pads >= 2 ? 0 : SextetOf(text[i + 2]) << 6) | (pads >= 1 ? 0 : SextetOf(text[i + 3]));
        out += static_cast<char>((n >> 16) & 0xFF);
        if (pads < 2)
            out += static_cast<char>((n >> 8) & 0xFF);
        if (pads < 1)
            out += static_cast<char>(n & 0xFF);
    }
    return out;
}

} // namespace Vantrel
