// The scene component that logs the device in to the game server, changes the user name and
// reads it back. Every online action calls autoLogin first: with an access token held it
// answers true at once, otherwise it sends the device login (the server knows the device by
// its common header) and stores the account. Requests run on this component, so they end
// without a callback when its object goes away. Held by the play scene, the result popup
// and the leaderboard panel; main thread. Callbacks are optional.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace Vantrel {

class AccountServerTool : public engine::Component {
public:
    using Callback = std::function<void(bool ok)>;

    static constexpr const char* kDeviceLoginPath = "/game-app/user/device-login";
    static constexpr const char* kModifyPath = "/game-app/user/modify";
    static constexpr const char* kInfoPath = "/game-app/user/info";

    void autoLogin(Callback callback);
    // Logged out: nothing is sent and the callback is not called.
    void EditName(std::string nickName, Callback callback);
    void QueryUserName(Callback callback);
};

} // namespace Vantrel
