/*
 * Turns a raw HTTP response into a ServerReply, stopping at the first stage that fails: transport,
 * empty body, unparsable JSON, then the envelope's code. Only the success code fills in the
 * result; any other code yields the server's message and perhaps the end of the session. The
 * helpers accept odd JSON types, so an unexpected envelope becomes a failed reply.
 */
#include "online/ServerReply.h"

#include <algorithm>

#include "engine/net/HttpResponse.h"
#include "engine/storage/BoundedJson.h"
#include "framework/LogAndroidGridge.h"

namespace Vantrel {
namespace {

constexpr const char* kDiagnosticsTag = "lb";
constexpr const char* kReplySource = "game server reply";
// A reply is logged only this far: enough to diagnose, never megabytes.
constexpr std::size_t kMaxLoggedReplyChars = 2048;

// Compares by JSON type: 1000 and 1000.0 both match 1000, but the text "1000" does not.
bool IsNumber(const nlohmann::json& value, int number)
{
    if (value.is_number_integer() || value.is_number_unsigned())
        return value.get<std::int64_t>() == number;
    return value.is_number_float() && value.get<double>() == static_cast<double>(number);
}

std::optional<std::string> MessageOf(const nlohmann::json& envelope)
{
    if (!envelope.is_object())
        return std::nullopt;
    const auto it = envelope.find("message");
    if (it == envelope.end() || it->is_null())
        return std::nullopt;
    // A message that is not text is passed on as its JSON form, so the number 42 arrives as "42".
    return it->is_string() ? it->get<std::string>() : it->dump();
}

void LogReplyText(const std::string& body)
{
    // A body of 3000 bytes is shown as its first 2048 followed by dots; one of exactly 2048 is
    // shown whole.
    std::string shown = body.substr(0, kMaxLoggedReplyChars);
    if (body.size() > kMaxLoggedReplyChars)
        shown += "...";
    LogAndroidGridge::d(true, kDiagnosticsTag, "response: " + shown);
}

} // namespace

// Leaves endsSession false, so a lost connection or unreadable reply never logs the player out.
ServerReply ServerReply::Failure(std::string message)
{
    ServerReply reply;
    reply.message = std::move(message);
    return reply;
}

bool ServerReply::IsSessionEndingCode(const nlohmann::json& code)
{
    return std::any_of(kSessionEndingCodes.begin(), kSessionEndingCodes.end(),
        [&code](int ending) { return IsNumber(code, ending); });
}

ServerReply ServerReply::FromResponse(const engine::HttpResponse& response, bool getDiagnostics)
{
    if (response.isHttpError() || response.isNetworkError()) {
        if (getDiagnostics) {
            LogAndroidGridge::d(true, kDiagnosticsTag,
                "isHttpError=" + std::string(response.isHttpError() ? "true" : "false") + " isNetworkError="
                    + (response.isNetworkError() ? "true" : "false") + " error=" + response.error);
        }
        return Failure(kTransportFailure);
    }
    if (getDiagnostics)
        LogReplyText(response.body);
    // Tested before parsing and logged for POST replies as well, unlike the lines above.
    if (response.body.empty()) {
        LogAndroidGridge::d(true, kDiagnosticsTag, "response is empty");
        return Failure(kResponseError);
    }
    std::optional<nlohmann::json> envelope = engine::BoundedJson::Parse(response.body, kReplySource);
    if (!envelope)
        return Failure(kResponseError);

    // Points into the envelope, which must stay alive and unchanged while the pointer is in use.
    // It stays null for an array or a bare value.
    const nlohmann::json* code = nullptr;
    if (envelope->is_object()) {
        if (const auto it = envelope->find("code"); it != envelope->end())
            code = &*it;
    }
    ServerReply reply;
    if (code && IsNumber(*code, kSuccessCode)) {
        reply.ok = true;
        // A missing or null resultMap is still a success, just one without a result.
        if (const auto it = envelope->find("resultMap"); it != envelope->end() && !it->is_null())
            reply.result = *it;
        return reply;
    }
    // A reply without a code is a plain failure and keeps the login.
    reply.endsSession = code && IsSessionEndingCode(*code);
    reply.message = MessageOf(*envelope);
    return reply;
}

} // namespace Vantrel
