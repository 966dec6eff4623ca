// The entry point of the game-backend client: one component on the object "dravix", kept
// across scene loads, that runs every backend request as a routine, with one client per API
// section. Initialize makes it once per run (a second call changes nothing) and sets the
// request layer up; the boot calls it through OnlineBootServices, which Install fills; no
// request is sent at the boot. Everything made here is forgotten when the world resets.
// Main thread.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "online/PGameVars.h"
#include "online/PSection.h"

namespace Vantrel {

class Dravix : public engine::Component {
public:
    static constexpr const char* kObjectName = "dravix";

    // Fills the boot's game-backend seam with Initialize.
    static void Install();
    static void Initialize(const std::string& publickey, const std::string& privatekey, const std::string& apiurl);

    // Null until Initialize.
    static Dravix* API();
    static PSection* Leaderboards();
    static PSection* PlayerLevels();
    static PSection* GeoIP();
    static PGameVars* GameVars();
    static PSection* Achievements();
    static PSection* Newsletter();

    // Runs a request routine on the client object; without one the routine is dropped and
    // reported, since nothing could ever answer it.
    static void Run(engine::Routine routine);

private:
    static void Forget();

    std::unique_ptr<PSection> _leaderboards;
    std::unique_ptr<PSection> _playerlevels;
    std::unique_ptr<PSection> _geoip;
    std::unique_ptr<PGameVars> _gamevars;
    std::unique_ptr<PSection> _achievements;
    std::unique_ptr<PSection> _newsletter;
};

} // namespace Vantrel
