// The name of a type the automation server reaches by name: its short name ("Text"), its
// full name with its namespace ("EmberEngine.UI.Text") and whether it is the game's own or
// the platform's (lookups by name try the game's own types first).
#pragma once

#include <string>

namespace Orvane {

enum class TypeOrigin { Own, Platform };

struct TypeName {
    std::string shortName;
    std::string fullName;
    TypeOrigin origin = TypeOrigin::Own;
};

}  // namespace Orvane
