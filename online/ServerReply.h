// What one game-server request came to: the success flag, the message and the result
// object handed to the caller, read from the transport's response and the reply envelope
// {"code", "message", "resultMap"}. Success is the number 1000 only; the codes that end the
// session are reported so the request tool can end the login. Made by ServerRequestTool.
#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {
struct HttpResponse;
}

namespace Vantrel {

struct ServerReply {
    static constexpr const char* kTransportFailure = "isHttpError || isNetworkError";
    static constexpr const char* kResponseError = "response error";
    static constexpr int kSuccessCode = 1000;
    // Tested in this order.
    static constexpr std::array<int, 4> kSessionEndingCodes = { 5002, 5658, 5659, 5657 };

    bool ok = false;
    std::optional<std::string> message;
    std::optional<nlohmann::json> result;
    bool endsSession = false;

    // `getDiagnostics` adds the GET request's device-log lines (tag "lb").
    static ServerReply FromResponse(const engine::HttpResponse& response, bool getDiagnostics);
    static ServerReply Failure(std::string message);
    static bool IsSessionEndingCode(const nlohmann::json& code);
};

} // namespace Vantrel
