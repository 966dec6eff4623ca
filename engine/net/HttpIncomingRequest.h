// One request that reached the HTTP listener whole, as its route handler sees it.
#pragma once

#include <string>

#include "engine/net/HttpHeader.h"

namespace engine {

struct HttpIncomingRequest {
    std::string method;
    // The raw request target: path and query as sent.
    std::string target;
    // The percent-decoded path without the query.
    std::string path;
    // Sorted by name, compared without case.
    HttpHeaders headers;
    std::string body;
};

}  // namespace engine
