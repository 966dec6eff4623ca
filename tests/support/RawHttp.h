// Test helper: HTTP over a bare TCP socket, so tests see exactly what went over the wire
// (chunk framing, malformed requests) with no client library in between.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace testsupport {

struct ChunkedReply {
    int status = 0;
    std::string head;  // status line and headers
    std::vector<std::size_t> chunkSizes;
    std::string body;
    bool complete = false;  // the terminating zero-size chunk arrived
};

class RawHttp {
public:
    // Sends `request` as is and returns everything read until the peer closes (or a
    // generous receive time-out passes). Empty when no connection could be made.
    static std::string Exchange(const std::string& host, int port, const std::string& request);
    static bool Connects(const std::string& host, int port);
    // A connection kept open for a test that sends in pieces; -1 when none could be made.
    static int Open(const std::string& host, int port);
    static bool Send(int sock, const std::string& bytes);
    static void Close(int sock);
    // Reads a reply with chunked transfer; sizes of the chunks in arrival order.
    static ChunkedReply ParseChunked(const std::string& reply);
    // Status code of a reply's first line; 0 when there is none.
    static int StatusOf(const std::string& reply);
};

}  // namespace testsupport
