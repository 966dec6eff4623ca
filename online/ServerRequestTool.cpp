/*
 * Runs each request as a chain of coroutines: the public call awaits PostReq or GetReq, which
 * builds the engine request, and both meet in Exchange. Exchange checks the address, completes the
 * headers, sends, waits and gives the outcome to Finish, which also receives the failures found
 * before sending. The instance holds no data. Everything travels in by-value parameters, because
 * the coroutine must own them across its suspensions.
 */
#include "online/ServerRequestTool.h"

#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/routine/Waits.h"
#include "framework/Debugger.h"
#include "framework/LogAndroidGridge.h"
#include "online/CommonClientHeader.h"
#include "online/GameServerConfig.h"
#include "online/PlayerInfoCache.h"
#include "online/ServerReply.h"

namespace Vantrel {

ServerRequestTool& ServerRequestTool::Instance()
{
    static ServerRequestTool instance;
    return instance;
}

engine::Routine ServerRequestTool::Post(std::string apiUrl, std::optional<std::string> reqJson,
    RequestHeaderMap requestHeader, ServerCallback callback)
{
    co_await PostReq(std::move(apiUrl), std::move(reqJson), std::move(requestHeader), std::move(callback));
}

engine::Routine ServerRequestTool::Get(std::string apiUrl, std::optional<engine::QueryPairs> reqParam,
    RequestHeaderMap requestHeader, ServerCallback callback)
{
    co_await GetReq(std::move(apiUrl), std::move(reqParam), std::move(requestHeader), std::move(callback));
}

engine::Routine ServerRequestTool::PostReq(std::string apiUrl, std::optional<std::string> reqJson,
    RequestHeaderMap requestHeader, ServerCallback callback)
{
    // An absent body becomes an empty string here.
    engine::HttpRequest request = engine::HttpRequest::Post(std::move(apiUrl), reqJson.value_or(std::string()));
    co_await Exchange(std::move(request), std::move(requestHeader), false, std::move(callback));
}

engine::Routine ServerRequestTool::GetReq(std::string apiUrl, std::optional<engine::QueryPairs> reqParam,
    RequestHeaderMap requestHeader, ServerCallback callback)
{
    // Encoded so that a value cannot add parameters or break the address.
    std::string url = reqParam ? engine::UrlEncoding::AppendQuery(std::move(apiUrl), *reqParam) : std::move(apiUrl);
    // The true marks a GET, which turns on the reply's diagnostic log lines.
    co_await Exchange(engine::HttpRequest::Get(std::move(url)), std::move(requestHeader), true, std::move(callback));
}

engine::Routine ServerRequestTool::Exchange(engine::HttpRequest request, RequestHeaderMap requestHeader, bool isGet,
    ServerCallback callback)
{
    std::optional<std::string> problem;
    // The address is checked before anything else, so the caller's headers, which may hold the
    // access token, go to no other server. The caller sees the same message as for a failed
    // transport.
    if (!GameServerConfig::IsGameServerUrl(request.url))
        problem = ServerReply::kTransportFailure;
    else
        problem = AddCommonHeader(requestHeader);
    if (problem) {
        // Answered from the frame loop like every reply, never inside the caller's call.
        co_await engine::NextFrame{};
        Finish(ServerReply::Failure(*problem), callback);
        co_return;
    }
    // Reached only with a complete map, so the caller's headers go first and the common ones after
    // them.
    for (const auto& [name, value] : requestHeader.entries())
        request.AddHeader(name, value);
    // Must be set before Send, which takes the request over.
    request.timeoutSeconds = GameServerConfig::TimeoutSeconds();

    const engine::HttpCall call = engine::HttpClient::Shared().Send(std::move(request));
    co_await call.Wait();
    Finish(ServerReply::FromResponse(call.response(), isGet), callback);
}

std::optional<std::string> ServerRequestTool::AddCommonHeader(RequestHeaderMap& requestHeader)
{
    const std::optional<std::string> text = CommonClientHeader::Text();
    if (!text) {
        Diagnostics::Debugger::LogWarning("ServerRequestTool: no common client header; the request is not sent");
        return kHeaderUnavailable;
    }
    // Only the redacted form is logged; the full text is used for the headers below.
    LogAndroidGridge::d(true, kDeviceLogTag, "header: " + CommonClientHeader::Redacted(*text));
    // Stops at the first clash and leaves the pairs added so far in the map, which is harmless
    // because Exchange then drops the request. A caller's "content-type" would clash with a common
    // "Content-Type".
    for (auto& [name, value] : CommonClientHeader::Pairs(*text)) {
        if (!requestHeader.Add(name, std::move(value))) {
            Diagnostics::Debugger::LogWarning("ServerRequestTool: header " + name + " would be sent twice; the request is not sent");
            return kHeaderConflict;
        }
    }
    return std::nullopt;
}

void ServerRequestTool::Finish(const ServerReply& reply, const ServerCallback& callback)
{
    // The login is cleared before the callback runs, so the callback already sees the player as
    // logged out.
    if (reply.endsSession)
        PlayerInfoCache::INSTANCE().clearLoginStatus();
    // An empty callback is allowed; the session handling above still takes place.
    if (callback)
        callback(reply.ok, reply.message, reply.result);
}

} // namespace Vantrel
