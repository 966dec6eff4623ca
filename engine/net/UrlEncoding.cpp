/*
 * Escapes text byte by byte for URLs and form bodies. The public functions are thin wrappers over
 * EncodeWith and JoinPairs, and differ only in whether a space becomes "%20" or "+".
 */
#include "engine/net/UrlEncoding.h"

#include <cctype>

namespace engine {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr unsigned kNibbleBits = 4;
constexpr unsigned kNibbleMask = 0x0f;

bool IsUnreserved(unsigned char c)
{
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

void AppendEscaped(std::string& out, unsigned char c)
{
    // The high four bits come first: byte 0xE9 gives "E" then "9", so "%E9".
    out += '%';
    out += kHexDigits[c >> kNibbleBits];
    out += kHexDigits[c & kNibbleMask];
}

std::string EncodeWith(std::string_view text, bool spaceAsPlus)
{
    std::string out;
    out.reserve(text.size());
    // Unsigned bytes keep the shifted value within 0 to 15; a negative char would index outside
    // kHexDigits.
    for (unsigned char c : text) {
        if (IsUnreserved(c))
            out += static_cast<char>(c);
        else if (spaceAsPlus && c == ' ')
            out += '+';
        else
            AppendEscaped(out, c);
    }
    return out;
}

std::string JoinPairs(const QueryPairs& pairs, bool spaceAsPlus)
{
    std::string out;
    for (const auto& [name, value] : pairs) {
        // Every pair adds at least "=", so out is empty only before the first pair.
        if (!out.empty())
            out += '&';
        out += EncodeWith(name, spaceAsPlus);
        out += '=';
        out += EncodeWith(value, spaceAsPlus);
    }
    return out;
}

}  // namespace

std::string UrlEncoding::Encode(std::string_view text) { return EncodeWith(text, false); }

std::string UrlEncoding::QueryString(const QueryPairs& pairs) { return JoinPairs(pairs, false); }

std::string UrlEncoding::AppendQuery(std::string url, const QueryPairs& pairs)
{
    if (pairs.empty())
        return url;
    url += url.find('?') == std::string::npos ? '?' : '&';
    return url + QueryString(pairs);
}

std::string UrlEncoding::FormEncode(std::string_view text) { return EncodeWith(text, true); }

std::string UrlEncoding::FormBody(const QueryPairs& pairs) { return JoinPairs(pairs, true); }

}  // namespace engine
