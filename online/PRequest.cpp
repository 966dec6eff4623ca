/*
 * Sends one signed form post to the game backend and turns whatever comes back into a PResponse.
 * Initialise must first store the keys, the address and the HTTP client in a state shared by all
 * requests; without an accepted address, requests still complete, but with an error. Send is the
 * path through the rest: Prepare adds the common fields, signs and posts, the routine waits, and
 * Process checks the reply before the completion gets it.
 */
#include "online/PRequest.h"

#include <algorithm>

#include "engine/net/HttpClient.h"
#include "engine/net/UrlEncoding.h"
#include "engine/storage/Settings.h"
#include "framework/Debugger.h"
#include "framework/Platform.h"
#include "online/PEncode.h"
#include "puzzle/BoundedJson.h"
#include "puzzle/JsonSerializationException.h"
#include "puzzle/JsonTreeBridge.h"
#include "puzzle/JsonWriter.h"

#include <cctype>

namespace Vantrel {
namespace {

struct State {
    std::string apiUrl;
    std::string publicKey;
    std::string privateKey;
    std::unique_ptr<engine::HttpClient> client;
};

State& Current()
{
    // Created on first use and kept for the whole run; Reset puts an empty state in its place.
    static State state;
    return state;
}

constexpr std::string_view kSecureScheme = "https://";
constexpr std::string_view kPlainScheme = "http://";

bool HasScheme(std::string_view url, std::string_view scheme)
{
    return url.size() > scheme.size()
        && std::equal(scheme.begin(), scheme.end(), url.begin(),
            [](char s, char u) { return s == std::tolower(static_cast<unsigned char>(u)); });
}

// The backend is served over https or plain http, as its address says; anything else is refused.
bool IsBackendUrl(const std::string& url)
{
    if (HasScheme(url, kSecureScheme))
        return true;
    if (!HasScheme(url, kPlainScheme))
        return false;
    // Said once: the address is set once a run.
    Diagnostics::Debugger::LogWarning("PRequest: the game-backend address is plain http; its requests are not encrypted");
    return true;
}

// The backend's reply as hostile text, read by the game's own lenient JSON reader: bounded in
// size (a warning when over) and in nesting; null when it is too large, too deep or no JSON.
PRequest::Json DecodeReply(const std::string& body)
{
    // Checked before parsing, so an oversized reply costs no decoding and gets its own warning.
    if (body.size() > PRequest::kMaxReplyBytes) {
        Diagnostics::Debugger::LogWarning("PRequest: a reply of " + std::to_string(body.size())
                                          + " bytes is over the limit and is dropped");
        return nullptr;
    }
    const std::optional<puzzle::JsonValue> decoded = puzzle::ParseBounded<puzzle::JsonValue>(
        body, puzzle::JsonBounds { PRequest::kMaxReplyBytes, PRequest::kMaxReplyDepth });
    if (!decoded)
        return nullptr;
    return puzzle::JsonTreeBridge::ToTree<PRequest::Json>(*decoded);
}

double TimeoutSeconds()
{
    const double seconds = engine::Settings::GetDouble(PRequest::kTimeoutSetting, PRequest::kDefaultTimeoutSeconds);
    // Zero, a negative number or NaN in the setting falls back to the default.
    return seconds > 0.0 ? seconds : PRequest::kDefaultTimeoutSeconds;
}

} // namespace

void PRequest::Initialise(const std::string& publickey, const std::string& privatekey, const std::string& apiurl)
{
    State& state = Current();
    state.publicKey = publickey;
    state.privateKey = privatekey;
    // Cleared before the checks, so an empty or refused address takes the backend offline even if
    // an earlier one was accepted. The keys are kept in either case.
    state.apiUrl.clear();
    if (apiurl.empty())
        return;
    if (!IsBackendUrl(apiurl)) {
        Diagnostics::Debugger::LogWarning("PRequest: the game-backend address is neither http nor https; the backend stays offline");
        return;
    }
    // The slash is added only when missing, and the public key is encoded because it becomes part
    // of the URL.
    state.apiUrl = apiurl + (apiurl.ends_with('/') ? "" : "/") + kVersionPath + engine::UrlEncoding::Encode(publickey);
    engine::HttpClient::Options options = engine::HttpClient::Options::FromSettings();
    // The smaller limit wins, so the settings can tighten the reply size but not raise it above
    // kMaxReplyBytes.
    options.maxResponseBytes = std::min(options.maxResponseBytes, kMaxReplyBytes);
    state.client = std::make_unique<engine::HttpClient>(options);
}

void PRequest::Reset()
{
    Current() = State {};
}

const std::string& PRequest::APIURL() { return Current().apiUrl; }

const std::string& PRequest::PUBLICKEY() { return Current().publicKey; }

// Values that cannot be written are logged and give nothing, which makes Prepare send no request.
std::optional<std::string> PRequest::SignedText(const Json& postdata)
{
    try {
        return puzzle::JsonWriter::Serialize(puzzle::JsonTreeBridge::ToValue(postdata));
    } catch (const puzzle::JsonSerializationException& error) {
        Diagnostics::Debugger::LogError(std::string("PRequest: the posted values cannot be written: ") + error.what());
        return std::nullopt;
    }
}

std::optional<engine::HttpCall> PRequest::Prepare(const std::string& section, const std::string& action,
    Json& postdata)
{
    if (!postdata.is_object())
        postdata = Json::object();
    // Assigning to an existing key in ordered JSON would keep its old place. Erasing first puts
    // the three fields last in a fixed order: {"section":"x","a":1} becomes a, publickey, section,
    // action.
    for (const char* key : { "publickey", "section", "action" })
        postdata.erase(key);
    const State& state = Current();
    postdata["publickey"] = state.publicKey;
    postdata["section"] = section;
    postdata["action"] = action;
    // Personal data of a player in the EU never leaves the device.
    if (state.apiUrl.empty() || !state.client || Platform::IsEU())
        return std::nullopt;

    const std::optional<std::string> signedText = SignedText(postdata);
    if (!signedText)
        return std::nullopt;
    const std::string& json = *signedText;
    // The digest covers exactly the text that is sent, followed by the private key, so both must
    // come from this one string. The key itself is not a form field.
    const std::string body = engine::UrlEncoding::FormBody(
        { { "data", PEncode::Base64(json) }, { "hash", PEncode::MD5(json + state.privateKey) } });
    engine::HttpRequest request = engine::HttpRequest::Post(state.apiUrl, body);
    request.AddHeader("Content-Type", "application/x-www-form-urlencoded");
    request.timeoutSeconds = TimeoutSeconds();
    return state.client->Send(std::move(request));
}

PResponse PRequest::Process(const std::optional<engine::HttpCall>& request)
{
    // This must precede the test for a missing request: Prepare sends nothing in the EU, and the
    // caller would otherwise see the general error instead of the connection error.
    if (Platform::IsEU())
        return PResponse::Error(PResponse::kConnectionErrorCode);
    if (!request)
        return PResponse::GeneralError();
    const engine::HttpResponse& reply = request->response();
    if (reply.isNetworkError())
        return PResponse::GeneralError(reply.error);
    if (reply.body.empty())
        return PResponse::Error(PResponse::kConnectionErrorCode);

    const Json decoded = DecodeReply(reply.body);
    // Both fields are required, and the test for an object comes first because a failed decode
    // arrives here as null.
    if (!decoded.is_object() || !decoded.contains("success") || !decoded.contains("errorcode"))
        return PResponse::GeneralError();
    const Json& success = decoded["success"];
    const Json& errorcode = decoded["errorcode"];
    if (!success.is_boolean() || !errorcode.is_number_integer())
        return PResponse::GeneralError();
    const int64_t code = errorcode.get<int64_t>();
    // Checked at 64 bits before narrowing; 3000000000 would otherwise turn into -1294967296.
    if (code < INT32_MIN || code > INT32_MAX)
        return PResponse::GeneralError();
    PResponse response;
    response.success = success.get<bool>();
    response.errorcode = static_cast<int32_t>(code);
    // The entire reply is handed on, including "success" and "errorcode", so callers that walk its
    // entries meet those too.
    response.json = decoded;
    return response;
}

// The parameters are taken by value because the routine outlives the calling expression;
// references to temporaries would dangle after the first wait.
engine::Routine PRequest::Send(std::string section, std::string action, Json postdata, Completion done)
{
    const std::optional<engine::HttpCall> call = Prepare(section, action, postdata);
    // Without a call the routine still waits for a frame, so the completion follows a suspension
    // on both paths.
    if (call)
        co_await call->Wait();
    else
        co_await engine::NextFrame {};
    const PResponse response = Process(call);
    if (done)
        done(response);
}

} // namespace Vantrel
