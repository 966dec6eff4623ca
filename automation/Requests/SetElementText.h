// Sets ("replace" true) or appends to the text of the element's UI text component;
// "unicodeKeyboard" is read and not used.
#pragma once

#include <memory>

#include "automation/JobRequest.h"

namespace Orvane::Requests {

class SetElementText : public JobRequest {
public:
    using JobRequest::JobRequest;
    std::unique_ptr<JobResponse> Process() override;
};

}  // namespace Orvane::Requests
