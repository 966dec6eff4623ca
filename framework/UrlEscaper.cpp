/*
 * Escapes text byte by byte through one loop that both public forms share, differing only in the
 * test for bytes kept as they are. Unescape walks the text once and decodes where it can.
 */
#include "framework/UrlEscaper.h"

namespace Vantrel {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

bool IsAlnumOrHyphen(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

bool StaysAsIs(unsigned char c) { return IsAlnumOrHyphen(c) || c == '_' || c == '.'; }

template <class Keep>
std::string EscapeKeeping(std::string_view text, Keep keep)
{
    std::string out;
    // Room for the worst case, where each byte becomes three characters.
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // Unsigned, so that bytes above 0x7F give table indexes from 0 to 15 below.
        const auto c = static_cast<unsigned char>(ch);
        if (keep(c)) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            // High half first: byte 0xE9 gives 14 and 9, hence "%e9".
            out += kHexDigits[c >> 4];
            out += kHexDigits[c & 0x0F];
        }
    }
    return out;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::string UrlEscaper::Escape(std::string_view text) { return EscapeKeeping(text, StaysAsIs); }

std::string UrlEscaper::EscapeStrict(std::string_view text) { return EscapeKeeping(text, IsAlnumOrHyphen); }

std::string UrlEscaper::Unescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
            continue;
        }
        // Both digits must lie inside the text and be hex; otherwise the "%" is copied alone.
        // "%2F" gives 2 * 16 + 15 = 47, which is "/".
        if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace Vantrel
