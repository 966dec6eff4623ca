// One game variable the backend holds for the game: a PDictionary with a name and a value,
// each "" when absent. PGameVars hands them out.
#pragma once

#include <string>

#include "online/PDictionary.h"

namespace Vantrel {

class GameVar : public PDictionary {
public:
    GameVar() = default;
    explicit GameVar(const Json& data) : PDictionary(data) {}

    std::string name() const { return GetString("name"); }
    std::string value() const { return GetString("value"); }

protected:
    std::string TypeName() const override { return "GameVar"; }
};

} // namespace Vantrel
