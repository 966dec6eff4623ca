// Reads a registered property ("type" "property") or calls an allow-listed parameterless method
// ("type" "method0") of the element by "name"; replies the text the helper gave.
#pragma once

#include <memory>

#include "automation/JobRequest.h"

namespace Orvane::Requests {

class ElementReflection : public JobRequest {
public:
    enum class ETarget { PROPERTY, METHOD0 };
    static constexpr const char* kUnsupported = "Unsupported element request";

    using JobRequest::JobRequest;
    std::unique_ptr<JobResponse> Process() override;
};

}  // namespace Orvane::Requests
