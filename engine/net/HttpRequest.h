// One HTTP request as game code builds it: GET or POST, the full address, headers in the
// order they are to be sent, and the raw body. HttpClient sends it; Problem() tells why a
// request must not go out (a line break in a header would let a value inject headers).
#pragma once

#include <optional>
#include <string>

#include "engine/net/HttpHeader.h"

namespace engine {

enum class HttpMethod { Get, Post };

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;
    // Sent as is; a POST with an empty body sends none (Content-Length 0).
    std::string body;
    // None: the client's default time-out.
    std::optional<double> timeoutSeconds;

    static HttpRequest Get(std::string url);
    static HttpRequest Post(std::string url, std::string body = {});
    HttpRequest& AddHeader(std::string name, std::string value);

    // Empty when the request may be sent; otherwise the reason, naming a header but never
    // quoting its value (values may carry tokens).
    std::string Problem() const;
};

}  // namespace engine
