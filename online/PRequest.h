// The request layer of the game-backend client. Initialise fixes the API address and the two
// keys; Prepare signs one call (section, action, posted values) as a form POST of the JSON
// text in Base64 ("data") and the MD5 of that text followed by the private key ("hash"), and
// starts it; Process turns the finished request into a PResponse. An https address (the
// peer's certificate verified by the HTTP client) or a plain http one (warned about once) is
// used; anything else, or none, leaves the client offline. A player in the EU sends nothing and gets error 1. The section
// clients run Send as routines on Dravix::API. Main thread.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/net/HttpCall.h"
#include "engine/routine/Routine.h"
#include "engine/storage/BoundedJson.h"
#include "online/PResponse.h"
#include "puzzle/JsonReaderSettings.h"

namespace engine {
class HttpClient;
}

namespace Vantrel {

class PRequest {
public:
    using Json = nlohmann::ordered_json;
    using Completion = std::function<void(const PResponse&)>;

    static constexpr const char* kTimeoutSetting = "gameBackend.timeoutSeconds";
    static constexpr double kDefaultTimeoutSeconds = 15.0;
    static constexpr const char* kVersionPath = "v1?publickey=";
    // Replies are read as the game-server client reads its own: no larger, and nested no
    // deeper than the game's JSON reader allows.
    static constexpr std::size_t kMaxReplyBytes = engine::BoundedJson::kMaxBytes;
    static constexpr int kMaxReplyDepth = puzzle::JsonReaderSettings::kDefaultMaxDepth;

    static void Initialise(const std::string& publickey, const std::string& privatekey, const std::string& apiurl);
    // Forgets the address, the keys and the requests in flight (their replies never arrive).
    static void Reset();

    // Empty while offline.
    static const std::string& APIURL();
    static const std::string& PUBLICKEY();

    // Signs and starts the call; none when nothing was sent (offline, or a player in the EU).
    // The caller's map loses any "publickey", "section" and "action" of its own.
    static std::optional<engine::HttpCall> Prepare(const std::string& section, const std::string& action,
        Json& postdata);
    static PResponse Process(const std::optional<engine::HttpCall>& request);
    // Prepare, wait for the reply across frames, Process, then `done`.
    static engine::Routine Send(std::string section, std::string action, Json postdata, Completion done);

    // The JSON text that travels for these posted values (the package's writer, default
    // layout); the server signs the same text. None when the values nest too deep to write.
    static std::optional<std::string> SignedText(const Json& postdata);
};

} // namespace Vantrel
