/*
 * Looks a header up by a linear scan, comparing names of equal length byte by byte through
 * tolower; an absent header reads the same as one with an empty value.
 */
#include "engine/net/HttpHeader.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

}  // namespace

std::string FindHeader(const HttpHeaders& headers, std::string_view name)
{
    for (const HttpHeader& header : headers) {
        if (SameName(header.name, name))
            return header.value;
    }
    return {};
}

}  // namespace engine
