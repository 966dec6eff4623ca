// The game-variables section of the game-backend API: the named values the server holds for
// the game, all at once or one by name. Each load runs on the client object (Dravix::API)
// and calls back on the main thread with the variables (none on failure) and the result.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "online/GameVar.h"
#include "online/PResponse.h"
#include "online/PSection.h"

namespace Vantrel {

class PGameVars : public PSection {
public:
    static constexpr const char* SECTION = "gamevars";
    static constexpr const char* LOAD = "load";
    static constexpr const char* SINGLE = "single";

    using AllCallback = std::function<void(const std::map<std::string, GameVar>&, const PResponse&)>;
    using OneCallback = std::function<void(const GameVar&, const PResponse&)>;

    PGameVars() : PSection(SECTION) {}

    void Load(AllCallback callback);
    void Load(const std::string& name, OneCallback callback);
};

} // namespace Vantrel
