// Judges one request as the HTTP server library hands it over: first its request line and
// headers, then its body piece by piece. The library does the framing; this class applies
// the listener's own rules on top, so a request it refuses never reaches a handler: known
// methods only (501), a target that starts with "/" in visible ASCII (400), caps on the head
// and the number of headers (431), a body only with one plain Content-Length or chunked
// transfer (400, 501), no multipart or encoded body (415), and a body cap checked before a
// byte of the body is taken where the length is declared (413). Everything it reads is
// hostile; it answers with a status, never a throw. The listener's event thread drives it;
// the fuzz harness drives it too.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/net/HttpIncomingRequest.h"

namespace engine {

class HttpRequestIntake {
public:
    static constexpr int kAccepted = 0;
    static constexpr int kBadRequest = 400;
    static constexpr int kPayloadTooLarge = 413;
    static constexpr int kUnsupportedMediaType = 415;
    static constexpr int kHeadTooLarge = 431;
    static constexpr int kNotImplemented = 501;

    struct Limits {
        static constexpr std::size_t kDefaultMaxHeadBytes = 16 * 1024;
        static constexpr std::size_t kDefaultMaxHeaders = 100;
        static constexpr std::size_t kDefaultMaxBodyBytes = 1024 * 1024;
        std::size_t maxHeadBytes = kDefaultMaxHeadBytes;
        std::size_t maxHeaders = kDefaultMaxHeaders;
        std::size_t maxBodyBytes = kDefaultMaxBodyBytes;
    };

    HttpRequestIntake();
    explicit HttpRequestIntake(Limits limits);

    // The head: kAccepted, or the status to refuse the request with. `path` is the library's
    // decoded path; `headers` in the order they came.
    int Begin(std::string method, std::string target, std::string path, HttpHeaders headers);
    // The next piece of the body: kAccepted, or the status to refuse the request with.
    int Append(std::string_view bytes);
    // kAccepted until a refusal; then the first one.
    int refusal() const { return refusal_; }
    // The request so far (whole once the library has handed over the last piece).
    const HttpIncomingRequest& request() const { return request_; }
    HttpIncomingRequest TakeRequest() { return std::move(request_); }

private:
    int Refuse(int status);
    int JudgeHead() const;
    int JudgeBodyFraming() const;

    Limits limits_;
    int refusal_ = kAccepted;
    bool begun_ = false;
    HttpIncomingRequest request_;
};

}  // namespace engine
