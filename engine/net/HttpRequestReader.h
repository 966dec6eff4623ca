// Reads one HTTP/1.x request from the bytes a client sends, in whatever pieces they arrive.
// The HTTP listener feeds it from a connection until it is done; it is also what the fuzz
// harness drives. Everything it reads is hostile: the head (request line and headers) and the
// body have caps, bodies come only with a plain Content-Length or chunked framing, and a
// request it cannot read ends with the status the listener answers (400, 413, 415, 431, 501
// or 505), never with a throw.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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

class HttpRequestReader {
public:
    static constexpr int kBadRequest = 400;
    static constexpr int kPayloadTooLarge = 413;
    static constexpr int kUnsupportedMediaType = 415;
    static constexpr int kHeadTooLarge = 431;
    static constexpr int kNotImplemented = 501;
    static constexpr int kVersionNotSupported = 505;

    struct Limits {
        static constexpr std::size_t kDefaultMaxHeadBytes = 16 * 1024;
        static constexpr std::size_t kDefaultMaxHeaders = 100;
        static constexpr std::size_t kDefaultMaxBodyBytes = 1024 * 1024;
        std::size_t maxHeadBytes = kDefaultMaxHeadBytes;
        std::size_t maxHeaders = kDefaultMaxHeaders;
        std::size_t maxBodyBytes = kDefaultMaxBodyBytes;
    };

    enum class State { Reading, Complete, Failed };

    HttpRequestReader();
    explicit HttpRequestReader(Limits limits);

    // Takes the next bytes; bytes after a complete request are ignored.
    State Feed(std::string_view bytes);
    State state() const { return state_; }
    // The status to answer with once Failed.
    int errorStatus() const { return errorStatus_; }
    // Valid once Complete.
    const HttpIncomingRequest& request() const { return request_; }
    HttpIncomingRequest TakeRequest() { return std::move(request_); }

private:
    enum class Stage { Head, FixedBody, ChunkSize, ChunkData, ChunkDataEnd, Trailers };

    void Step();
    bool StepHead();
    bool StepFixedBody();
    bool StepChunkSize();
    bool StepChunkData();
    bool StepChunkDataEnd();
    bool StepTrailers();
    // A line of the head or of the chunk framing without its line end; false while incomplete.
    bool TakeLine(std::string& line, std::size_t cap);
    void ReadHead(std::string_view head);
    bool ReadRequestLine(std::string_view line);
    bool ReadHeaderLine(std::string_view line);
    void ChooseBody();
    void Fail(int status);
    void Finish();

    Limits limits_;
    State state_ = State::Reading;
    Stage stage_ = Stage::Head;
    int errorStatus_ = 0;
    std::string pending_;
    std::size_t bodyLeft_ = 0;
    std::size_t headBytes_ = 0;
    std::size_t trailerBytes_ = 0;
    HttpIncomingRequest request_;
};

}  // namespace engine
