// One request in flight inside HttpClient: the libcurl easy handle with everything it
// points at (body, header list, error buffer) and the reply collected so far. The client
// adds handle() to its multi handle, calls Finish with curl's result when the transfer ends
// and then Complete to hand the response to the caller. Main thread.
#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <memory>
#include <string>

#include "engine/net/HttpCall.h"
#include "engine/net/HttpRequest.h"

namespace engine {

class CurlTransfer {
public:
    struct Limits {
        double timeoutSeconds = 0.0;
        std::string caFile;  // empty: the system's trusted authorities
        std::size_t maxResponseBytes = 0;  // of the body
    };

    CurlTransfer(HttpRequest request, const Limits& limits, std::shared_ptr<HttpCall::State> state,
                 HttpCallback onDone);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // Null when libcurl could not make a handle.
    CURL* handle() const { return easy_; }
    // Makes the response final from curl's result code.
    void Finish(CURLcode result);
    // Makes the response final with an error of our own.
    void Fail(std::string error);
    // Runs the caller's callback, if any, with the final response.
    void Complete();

private:
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);

    void Configure(const Limits& limits);
    void ConfigureHeaders();
    // Counts `more` bytes into `received` unless that would pass `cap`.
    bool Take(std::size_t& received, std::size_t more, std::size_t cap);
    std::string ErrorText(CURLcode result) const;

    HttpRequest request_;
    std::shared_ptr<HttpCall::State> state_;
    HttpCallback onDone_;
    CURL* easy_ = nullptr;
    curl_slist* headerList_ = nullptr;
    std::size_t maxResponseBytes_ = 0;
    std::size_t bodyBytes_ = 0;
    std::size_t headerBytes_ = 0;
    bool tooLarge_ = false;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace engine
