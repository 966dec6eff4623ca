// The outcome of one HTTP request: the status and headers of the reply, its body, and for a transfer that failed the error text and whether the
// time-out ended it. A reply with an error status (4xx, 5xx) is a reply, not an error; a
// redirect, which is never followed, is an error.
#pragma once

#include <string>

#include "engine/net/HttpHeader.h"

namespace engine {

struct HttpResponse {
    // 0 when no reply arrived.
    int status = 0;
    HttpHeaders headers;
    std::string body;
    // Empty when the transfer completed; otherwise why it did not (offline, refused,
    // TLS verification, time-out, reply too large, invalid request).
    std::string error;
    bool timedOut = false;

    bool isNetworkError() const { return !error.empty(); }
    bool isHttpError() const { return status >= kFirstErrorStatus; }

private:
    static constexpr int kFirstErrorStatus = 400;
};

}  // namespace engine
