// The one client of the game server. The account, leaderboard and competition tools build
// the address, the query or body and their own headers; Get and Post turn that into one
// HTTPS request with the common client header added, wait for the reply across frames,
// unwrap the reply envelope, end the login when the server says the session is over, and
// call back (ok, message, result) on the main thread. The returned routine does nothing
// until the caller starts it on one of its components; it ends with that component, and the
// callback then never runs. Query values are percent-encoded; every request has a time-out.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/net/UrlEncoding.h"
#include "engine/routine/Routine.h"
#include "online/RequestHeaderMap.h"

namespace engine {
struct HttpRequest;
}

namespace Vantrel {

struct ServerReply;

using ServerCallback = std::function<void(bool ok, const std::optional<std::string>& message,
    const std::optional<nlohmann::json>& result)>;

class ServerRequestTool {
public:
    // Why a request could not go out with a complete common header.
    static constexpr const char* kHeaderUnavailable = "request header unavailable";
    static constexpr const char* kHeaderConflict = "request header conflict";
    static constexpr const char* kDeviceLogTag = "leaderboard";

    static ServerRequestTool& Instance();

    // One POST; with no body text the request has none, otherwise the text's bytes.
    engine::Routine Post(std::string apiUrl, std::optional<std::string> reqJson, RequestHeaderMap requestHeader,
        ServerCallback callback);
    // One GET with the parameters appended in their order.
    engine::Routine Get(std::string apiUrl, std::optional<engine::QueryPairs> reqParam, RequestHeaderMap requestHeader,
        ServerCallback callback);

private:
    ServerRequestTool() = default;

    static engine::Routine PostReq(std::string apiUrl, std::optional<std::string> reqJson,
        RequestHeaderMap requestHeader, ServerCallback callback);
    static engine::Routine GetReq(std::string apiUrl, std::optional<engine::QueryPairs> reqParam,
        RequestHeaderMap requestHeader, ServerCallback callback);
    static engine::Routine Exchange(engine::HttpRequest request, RequestHeaderMap requestHeader, bool isGet,
        ServerCallback callback);
    // None when the headers are complete; otherwise the failure message.
    static std::optional<std::string> AddCommonHeader(RequestHeaderMap& requestHeader);
    static void Finish(const ServerReply& reply, const ServerCallback& callback);
};

} // namespace Vantrel
