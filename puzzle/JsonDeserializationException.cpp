/*
 * Turns the stored byte offset into a line and column by scanning the source up to it, so the
 * caller must pass the same text the reader was given.
 */
#include "puzzle/JsonDeserializationException.h"

#include <algorithm>

namespace puzzle {

namespace {

bool StartsCharacter(char byte)
{
    // UTF-8 continuation bytes are 10xxxxxx; everything else begins a character.
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

int CountCharacters(std::string_view text)
{
    return static_cast<int>(std::count_if(text.begin(), text.end(), StartsCharacter));
}

} // namespace

void JsonDeserializationException::GetLineAndColumn(std::string_view source, int& line, int& column) const
{
    const auto position = static_cast<std::size_t>(
        std::clamp<std::int64_t>(index_, 0, static_cast<std::int64_t>(source.size())));
    const std::string_view before = source.substr(0, position);
    line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lastFeed = before.rfind('\n');
    if (lastFeed == std::string_view::npos) {
        column = 1 + CountCharacters(before);
    } else {
        column = 1 + CountCharacters(before.substr(lastFeed));
    }
}

} // namespace puzzle
