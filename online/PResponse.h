// One result of a game-backend request: whether it succeeded, the backend's error code, an
// optional message that replaces the code's text, and the whole decoded reply when the result
// was read from one. Every failure of the client comes back as one of these; nothing throws.
// Made by PRequest::Process, read by the section clients and their callers.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace Vantrel {

class PResponse {
public:
    static constexpr int32_t kGeneralErrorCode = -1;
    static constexpr int32_t kConnectionErrorCode = 1;

    bool success = false;
    int32_t errorcode = 0;
    std::string overridemessage;
    nlohmann::ordered_json json = nlohmann::ordered_json::object();

    // The override message when set, else the text of the error code.
    std::string errormessage() const;
    static std::string TextOf(int32_t code);

    static PResponse Error(int32_t code);
    static PResponse GeneralError();
    static PResponse GeneralError(const std::string& message);
};

} // namespace Vantrel
