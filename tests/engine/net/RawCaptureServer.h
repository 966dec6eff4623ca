// Test helper: a plain-HTTP server on 127.0.0.1 that keeps the raw bytes of every request
// it receives and answers each with "200 ok". Shows header order and exactly which headers a
// client added, which a full server library would hide.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {

class RawCaptureServer {
public:
    RawCaptureServer();
    ~RawCaptureServer();
    RawCaptureServer(const RawCaptureServer&) = delete;
    RawCaptureServer& operator=(const RawCaptureServer&) = delete;

    // "http://127.0.0.1:<port>"
    std::string origin() const;
    int connectionCount() const { return connections_; }
    std::vector<std::string> requests() const;

private:
    void Run();
    void Serve(int connection);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

}  // namespace engine::testing
