// New random identifiers in the usual 36-character GUID text: lower-case hex digits in
// groups of 8, 4, 4, 4 and 12 joined by "-" (version 4, from the system's secure random
// source). Used for the installation id, the device id fallback and run sessions.
#pragma once

#include <string>

namespace Vantrel {

class Guid {
public:
    static constexpr size_t TEXT_LENGTH = 36;

    static std::string NewText();
};

} // namespace Vantrel
