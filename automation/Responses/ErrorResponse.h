// The failure reply with nothing to say: status UnhandledError (13) and the empty text, the
// answer to a path the server does not serve.
#pragma once

#include <string>

#include "automation/JobResponse.h"

namespace Orvane::Responses {

class ErrorResponse : public JobResponse {
public:
    ErrorResponse() : JobResponse(std::string()) { SetStatus(EStatus::UnhandledError); }
};

}  // namespace Orvane::Responses
