// The binary form of the real-time match's payloads, read back only by this system: a text
// is a 4-byte big-endian length followed by its bytes, a ready packet two such texts (the
// player's data, then the message), a rematch answer one 4-byte big-endian integer. Every
// reader takes exactly its bytes: a payload that is empty, shorter or longer than its form
// reads as nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Vantrel::MultiPlayer {

class MatchPayload {
public:
    using Bytes = std::vector<std::uint8_t>;

    static Bytes Text(const std::string& text);
    static Bytes Pair(const std::string& first, const std::string& second);
    static Bytes Number(std::int32_t value);

    static std::optional<std::string> ReadText(const Bytes& data, std::size_t from);
    static std::optional<std::pair<std::string, std::string>> ReadPair(const Bytes& data, std::size_t from);
    static std::optional<std::int32_t> ReadNumber(const Bytes& data, std::size_t from);
};

} // namespace Vantrel::MultiPlayer
