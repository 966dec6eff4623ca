// Test helper: HTTP over a bare TCP socket to the automation server on 127.0.0.1, so tests
// see exactly what crosses the wire (chunk sizes, status line) and can send malformed
// requests. Every reply ends its connection, so a reply is read until the server closes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace automationtest {

struct WireReply {
    int status = 0;
    std::string head;
    std::vector<std::size_t> chunkSizes;
    std::string body;
    bool chunked = false;
    bool complete = false;  // a chunked body reached its terminating chunk
};

class HttpProbe {
public:
    // Sends `request` as is; everything read until the peer closes (empty when no connection).
    static std::string Exchange(int port, const std::string& request);
    static WireReply Parse(const std::string& raw);
    // A connection kept open by the test (-1 when none), for clients that leave mid-request.
    static int Open(int port);
    static bool SendAll(int sock, const std::string& bytes);
    static void Close(int sock);
    static std::string Get(const std::string& target);
    static std::string Post(const std::string& target, const std::string& body);
};

}  // namespace automationtest
