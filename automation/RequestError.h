// The failure a request (or the parsing of a request body) reports: its message goes to the
// driver as the value of a status-13 reply, so it names what went wrong in plain words and
// never carries a stack trace.
#pragma once

#include <stdexcept>
#include <string>

namespace Orvane {

class RequestError : public std::runtime_error {
public:
    explicit RequestError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Orvane
