/*
 * Writers build payloads from big-endian words and raw text bytes, and readers go back through
 * Word and TextAt, which check the remaining length before touching a byte. The public readers
 * then require that the last part ends exactly at the end of the data.
 */
#include "online/MatchPayload.h"

namespace Vantrel::MultiPlayer {
namespace {

constexpr std::size_t kWordBytes = 4;

void PutWord(MatchPayload::Bytes& out, std::uint32_t value) {
    // The highest byte goes first: 258 becomes 00 00 01 02.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::optional<std::uint32_t> Word(const MatchPayload::Bytes& data, std::size_t at) {
    // The position is compared first because the unsigned subtraction would wrap if it lay past
    // the end.
    if (at > data.size() || data.size() - at < kWordBytes) return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < kWordBytes; ++i) value = (value << 8) | data[at + i];
    return value;
}

// One text at `at`; `next` is moved past it.
std::optional<std::string> TextAt(const MatchPayload::Bytes& data, std::size_t at, std::size_t& next) {
    const auto length = Word(data, at);
    // Word has proved that four bytes exist, so this subtraction cannot wrap. Comparing with what
    // remains also avoids adding an untrusted length to a position.
    if (!length || data.size() - at - kWordBytes < *length) return std::nullopt;
    const auto begin = data.begin() + static_cast<std::ptrdiff_t>(at + kWordBytes);
    next = at + kWordBytes + *length;
    return std::string(begin, begin + static_cast<std::ptrdiff_t>(*length));
}

}  // namespace

MatchPayload::Bytes MatchPayload::Text(const std::string& text) {
    Bytes out;
    PutWord(out, static_cast<std::uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

MatchPayload::Bytes MatchPayload::Pair(const std::string& first, const std::string& second) {
    Bytes out = Text(first);
    const Bytes tail = Text(second);
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

MatchPayload::Bytes MatchPayload::Number(std::int32_t value) {
    Bytes out;
    PutWord(out, static_cast<std::uint32_t>(value));
    return out;
}

std::optional<std::string> MatchPayload::ReadText(const Bytes& data, std::size_t from) {
    std::size_t next = 0;
    auto text = TextAt(data, from, next);
    // Bytes left over after the text make the whole payload invalid.
    if (!text || next != data.size()) return std::nullopt;
    return text;
}

std::optional<std::pair<std::string, std::string>> MatchPayload::ReadPair(const Bytes& data, std::size_t from) {
    std::size_t middle = 0;
    std::size_t end = 0;
    auto first = TextAt(data, from, middle);
    if (!first) return std::nullopt;
    // The second text starts where the first one ended.
    auto second = TextAt(data, middle, end);
    if (!second || end != data.size()) return std::nullopt;
    return std::make_pair(std::move(*first), std::move(*second));
}

std::optional<std::int32_t> MatchPayload::ReadNumber(const Bytes& data, std::size_t from) {
    const auto value = Word(data, from);
    if (!value || data.size() - from != kWordBytes) return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

} // namespace Vantrel::MultiPlayer
