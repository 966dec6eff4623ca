/*
 * Builds HTTP request text, exchanges it over a loopback socket and takes the raw reply apart. The
 * socket work is passed on to RawHttp, and no state is kept between calls. Parse expects the full
 * reply text, as Exchange returns it.
 */
#include "tests/automation/HttpProbe.h"

#include <cstdlib>

#include "tests/support/RawHttp.h"

namespace automationtest {

namespace {

constexpr const char* kLoopback = "127.0.0.1";

}  // namespace

std::string HttpProbe::Exchange(int port, const std::string& request)
{
    return testsupport::RawHttp::Exchange(kLoopback, port, request);
}

int HttpProbe::Open(int port) { return testsupport::RawHttp::Open(kLoopback, port); }

bool HttpProbe::SendAll(int sock, const std::string& bytes) { return testsupport::RawHttp::Send(sock, bytes); }

void HttpProbe::Close(int sock) { testsupport::RawHttp::Close(sock); }

// Text without the blank line that ends the head, such as an empty reply, gives the default result
// with status 0.
WireReply HttpProbe::Parse(const std::string& raw)
{
    WireReply reply;
    const std::size_t headEnd = raw.find("\r\n\r\n");
    if (headEnd == std::string::npos)
        return reply;
    reply.head = raw.substr(0, headEnd);
    const std::size_t space = reply.head.find(' ');
    // For "HTTP/1.1 200 OK" the number after the first space is read, giving 200.
    if (space != std::string::npos)
        reply.status = std::atoi(reply.head.c_str() + space + 1);
    reply.chunked = reply.head.find("Transfer-Encoding: chunked") != std::string::npos;
    std::size_t at = headEnd + 4;
    if (!reply.chunked) {
        reply.body = raw.substr(at);
        return reply;
    }
    while (at < raw.size()) {
        const std::size_t lineEnd = raw.find("\r\n", at);
        if (lineEnd == std::string::npos)
            break;
        // Chunk sizes are hexadecimal: "1a" means 26 bytes.
        const std::size_t size = std::strtoul(raw.substr(at, lineEnd - at).c_str(), nullptr, 16);
        at = lineEnd + 2;
        if (size == 0) {
            reply.complete = true;
            break;
        }
        reply.chunkSizes.push_back(size);
        // If the reply breaks off inside a chunk, the announced size is recorded, the body holds
        // what came, and `complete` stays false.
        reply.body += raw.substr(at, size);
        // Skips the data and its line end: a chunk of 5 bytes moves on by 7.
        at += size + 2;
    }
    return reply;
}

std::string HttpProbe::Get(const std::string& target)
{
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

std::string HttpProbe::Post(const std::string& target, const std::string& body)
{
    return "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: "
           + std::to_string(body.size()) + "\r\n\r\n" + body;
}

}  // namespace automationtest
