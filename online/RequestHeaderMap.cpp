/*
 * Collects request headers as name and value pairs, treating names that differ only in ASCII case
 * as the same, as HTTP does. The first value added for a name stays.
 */
#include "online/RequestHeaderMap.h"

#include <algorithm>
#include <cctype>

namespace Vantrel {
namespace {

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        // The casts are required: tolower is undefined for negative values, which a plain char can
        // hold.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

RequestHeaderMap::RequestHeaderMap(std::initializer_list<Entry> entries)
{
    // A repeated name in the list is dropped silently, since the result of Add is not looked at
    // here.
    for (const Entry& entry : entries)
        Add(entry.first, entry.second);
}

bool RequestHeaderMap::Add(std::string name, std::string value)
{
    // After "Content-Type" has been added, adding "content-type" returns false and leaves the
    // earlier value unchanged.
    if (Contains(name))
        return false;
    entries_.emplace_back(std::move(name), std::move(value));
    return true;
}

bool RequestHeaderMap::Contains(std::string_view name) const
{
    return std::any_of(entries_.begin(), entries_.end(), [name](const Entry& entry) { return SameName(entry.first, name); });
}

} // namespace Vantrel
