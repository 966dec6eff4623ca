// Test helper: the game server on 127.0.0.1 over TLS (or plain HTTP when asked), written on bare sockets so tests see
// every request exactly as it went over the wire (header order, whether a body came). Each
// path answers what the test set for it: an envelope, any status and body, no answer at all
// until the server goes away, or what a handler makes of the request. Unset paths answer 404. One thread per connection; every
// reply closes its connection.
#pragma once

#include <openssl/types.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/TestPki.h"

namespace Vantrel::testing {

struct CapturedRequest {
    std::string method;
    std::string target; // path and query as sent
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The first header of that name (without case), or none.
    std::optional<std::string> Header(const std::string& name) const;
    std::vector<std::string> HeaderNames() const;
};

struct FakeReply {
    int status = 200;
    std::string body;
    bool hang = false;

    // {"code": code, "message": message?, "resultMap": result?} with status 200.
    static FakeReply Envelope(nlohmann::json code, std::optional<nlohmann::json> result = std::nullopt,
        std::optional<std::string> message = std::nullopt);
    static FakeReply Hang();
};

class FakeGameServer {
public:
    struct PlainHttp {};

    explicit FakeGameServer(const testsupport::TestPki::ServerFiles& identity);
    explicit FakeGameServer(PlainHttp);
    ~FakeGameServer();
    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    // "https://127.0.0.1:<port>", or "http://..." for a plain server
    std::string origin() const;
    void SetReply(const std::string& path, FakeReply reply);
    // Answers every request to that path with what the handler makes of it (on a server thread).
    using Handler = std::function<FakeReply(const CapturedRequest&)>;
    void SetHandler(const std::string& path, Handler handler);
    std::vector<CapturedRequest> requests() const;
    std::vector<CapturedRequest> requestsTo(const std::string& path) const;
    std::size_t requestCount() const;

private:
    void Listen();
    void AcceptLoop();
    void Serve(int connection);
    // Reads one request, records it and writes the reply through the connection's transport.
    void Exchange(const std::function<int(char*, int)>& read, const std::function<void(const std::string&)>& write);
    std::optional<CapturedRequest> Receive(const std::function<int(char*, int)>& read);
    FakeReply ReplyFor(const CapturedRequest& request) const;
    void WaitUntilStopping();

    SSL_CTX* context_ = nullptr;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_ { false };
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::map<std::string, FakeReply> replies_;
    std::map<std::string, Handler> handlers_;
    std::vector<CapturedRequest> requests_;
    std::vector<std::thread> workers_;
    std::thread acceptThread_;
};

} // namespace Vantrel::testing
