// The caller's headers of the logged-in game-server requests: "Authorization" holding the
// access token itself (the server takes no scheme word), and for requests that send or
// expect JSON also the content type. Built by the account, leaderboard and competition tools.
#pragma once

#include "online/RequestHeaderMap.h"

namespace Vantrel {

class AuthHeaders {
public:
    static constexpr const char* kAuthorization = "Authorization";
    static constexpr const char* kContentType = "Content-Type";
    static constexpr const char* kJsonContentType = "application/json;charset=utf-8";

    static RequestHeaderMap WithJsonContent();
    static RequestHeaderMap TokenOnly();
};

} // namespace Vantrel
