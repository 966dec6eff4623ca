// What the boot asks of the online subsystem: initialising the game-backend client with its
// public key, private key and API root. That subsystem installs its hook at start-up, before
// the boot runs; a call without it is a wiring fault and is reported. No key is ever logged.
#pragma once

#include <functional>
#include <string>

namespace Vantrel {

class OnlineBootServices {
public:
    struct Hooks {
        std::function<void(const std::string& publicKey, const std::string& privateKey, const std::string& apiUrl)>
            gameBackendInitialize;
    };

    // Sets the hooks given; the ones left empty keep what is installed.
    static void Install(Hooks hooks);
    // Back to no hooks at all (tests start from here).
    static void Reset();

    static void GameBackendInitialize(const std::string& publicKey, const std::string& privateKey,
                                      const std::string& apiUrl);
};

}  // namespace Vantrel
