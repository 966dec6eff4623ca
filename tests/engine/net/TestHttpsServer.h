// Test helper: an HTTPS server on 127.0.0.1 (any free port) with the certificate it is
// given, standing in for the game's servers. Routes:
//   /echo          JSON of what arrived: method, target, body, headers, query params
//   /status/500    500 with the body "server broke"
//   /empty         200 with no body
//   /hang          never answers (until the server goes away)
//   /big?n=N       N bytes of 'x' with a Content-Length; add &chunked=1 for none
//   /loop          redirects to itself; /redirect redirects to /empty; /elsewhere to
//                  another host (GET or POST)
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "tests/support/TestPki.h"

namespace httplib {
class SSLServer;
}

namespace engine::testing {

class TestHttpsServer {
public:
    explicit TestHttpsServer(const testsupport::TestPki::ServerFiles& identity);
    ~TestHttpsServer();
    TestHttpsServer(const TestHttpsServer&) = delete;
    TestHttpsServer& operator=(const TestHttpsServer&) = delete;

    // "https://127.0.0.1:<port>"
    std::string origin() const;
    int requestCount() const { return requests_; }

private:
    void AddRoutes();
    void WaitUntilStopping();

    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
};

}  // namespace engine::testing
