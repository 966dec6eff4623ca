// A successful reply whose value is one text (the empty text by default).
#pragma once

#include <string>

#include "automation/JobResponse.h"

namespace Orvane::Responses {

class StringResponse : public JobResponse {
public:
    StringResponse() : JobResponse(std::string()) {}
    explicit StringResponse(const std::string& text) : JobResponse(text) {}
};

}  // namespace Orvane::Responses
