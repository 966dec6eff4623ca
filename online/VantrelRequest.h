// GET requests to the maker's servers, run as routines on the task runner: GET deciphers the
// reply with the framework cipher (key: the "framework.cipherKey" setting, nothing built in),
// GET_Plain passes it on unchanged. Every failure reaches the callback as "". A deciphered
// reply may carry secrets, so only its length is logged. Nothing in the game calls it.
// Main thread.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/net/HttpCall.h"
#include "engine/routine/Routine.h"

namespace Vantrel {

class VantrelRequest {
public:
    using Callback = std::function<void(const std::string&)>;

    // The started request; none without a callback (it is started all the same).
    static std::optional<engine::HttpCall> GET(const std::string& url, Callback callback);
    static std::optional<engine::HttpCall> GET_Plain(const std::string& url, Callback callback);

private:
    static std::optional<engine::HttpCall> Start(const std::string& url, bool decipher, Callback callback);
    static engine::Routine Wait(engine::HttpCall call, bool decipher, Callback callback);
    static std::string Decipher(const std::string& text);
};

} // namespace Vantrel
