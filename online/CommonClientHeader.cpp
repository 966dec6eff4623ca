/*
 * Gets the header text from the Android bridge or, failing that, from the settings, and cuts such
 * a text apart at its two separators. Pairs and Redacted share Split but treat odd pieces
 * differently: Pairs drops them, while Redacted keeps each piece in its place, so a log line shows
 * the real shape of the text.
 */
#include "online/CommonClientHeader.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "framework/ServerAndroidBridge.h"
#include "online/GameServerConfig.h"

namespace Vantrel {
namespace {

constexpr std::array<std::string_view, 3> kIdentifierNames = { "gaid", "dpid", "uuid" };

// The parts are views into `text`, so they last only as long as its characters do. Empty parts are
// kept: "a;;b" gives "a", "" and "b", and an empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            return parts;
        start = at + 1;
    }
}

bool SameNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        // std::tolower is undefined for negative values other than EOF, which a plain char above
        // 127 can be, hence the casts.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::optional<std::string> CommonClientHeader::Text()
{
    // An empty answer from the bridge counts as no answer, so the settings get their turn.
    if (auto built = ServerAndroidBridge::buildServerRequestUeader(""); built && !built->empty())
        return built;
    std::string fallback = GameServerConfig::TestHeader();
    if (fallback.empty())
        return std::nullopt;
    return fallback;
}

std::vector<CommonClientHeader::Pair> CommonClientHeader::Pairs(std::string_view text)
{
    std::vector<Pair> pairs;
    for (std::string_view piece : Split(text, kPairSeparator)) {
        const auto parts = Split(piece, kNameValueSeparator);
        // "gaid#1#2" splits into three parts and is dropped, while "gaid#" splits into two and is
        // kept with an empty value.
        if (parts.size() == 2)
            pairs.emplace_back(std::string(parts[0]), std::string(parts[1]));
    }
    return pairs;
}

bool CommonClientHeader::IsIdentifier(std::string_view name)
{
    return std::any_of(kIdentifierNames.begin(), kIdentifierNames.end(),
        [name](std::string_view identifier) { return SameNoCase(identifier, name); });
}

std::string CommonClientHeader::Redacted(std::string_view text)
{
    std::string out;
    bool first = true;
    for (std::string_view piece : Split(text, kPairSeparator)) {
        if (!first)
            out += kPairSeparator;
        first = false;
        // Only the first separator counts here, so "gaid#1#2" becomes "gaid#***" and nothing after
        // the name gets through, although Pairs would skip that piece.
        const std::size_t hash = piece.find(kNameValueSeparator);
        if (hash != std::string_view::npos && IsIdentifier(piece.substr(0, hash))) {
            out.append(piece.substr(0, hash + 1));
            out.append(kRedacted);
        } else {
            out.append(piece);
        }
    }
    return out;
}

} // namespace Vantrel
