/*
 * Cuts ids and selectors apart by scanning their text; nothing is looked up, so a part may name no
 * existing object or type.
 */
#include "automation/ElementId.h"

#include "automation/ComponentTypes.h"
#include "automation/Sticky.h"

namespace Orvane {

namespace {
constexpr char kSeparator = ':';
constexpr char kIndexOpen = '[';
}  // namespace

bool ElementId::IsSticky(std::string_view id) { return id.find('-') != std::string_view::npos; }

bool ElementId::IsStickyId(std::string_view id) { return id.starts_with(Sticky::kIdPrefix); }

bool ElementId::HasComponentPart(std::string_view id) { return id.find(kSeparator) != std::string_view::npos; }

std::string ElementId::ObjectPart(std::string_view id)
{
    // Leading separators are skipped, so :12:Button still gives 12.
    const std::size_t begin = id.find_first_not_of(kSeparator);
    if (begin == std::string_view::npos)
        return "";
    const std::size_t end = id.find(kSeparator, begin);
    return std::string(id.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
}

std::string ElementId::ComponentPart(std::string_view id)
{
    // The last ":" followed by a character other than "[" starts the part; it runs to the
    // first "[" after it.
    for (std::size_t at = id.rfind(kSeparator); at != std::string_view::npos; at = id.rfind(kSeparator, at - 1)) {
        // For 12:Button[0] the last colon is at position 2 and the part is Button.
        if (at + 1 < id.size() && id[at + 1] != kIndexOpen) {
            const std::string_view rest = id.substr(at + 1);
            return std::string(rest.substr(0, rest.find(kIndexOpen)));
        }
        // Going on from at - 1 would wrap round to the largest position and find this same colon
        // again, without end.
        if (at == 0)
            break;
    }
    // A bare 12 means the transform, while 12: with nothing after the colon gives 12.
    return HasComponentPart(id) ? ObjectPart(id) : ComponentTypes::kTransform;
}

}  // namespace Orvane
