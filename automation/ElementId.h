// Reading the parts of an element id or find selector: the object part (the first run of
// characters other than ":") and the component part (the type name after the last ":" that
// is followed by something, up to any "[").  Ids made from a Sticky start with "Orvane-";
// every other id is an instance id in decimal.
#pragma once

#include <string>
#include <string_view>

namespace Orvane {

class ElementId {
public:
    // The id contains "-" (a negative instance id does too: see IsStickyId).
    static bool IsSticky(std::string_view id);
    // The id was made from a Sticky: it starts with the Sticky prefix.
    static bool IsStickyId(std::string_view id);
    static bool HasComponentPart(std::string_view id);
    static std::string ObjectPart(std::string_view id);
    static std::string ComponentPart(std::string_view id);
};

}  // namespace Orvane
