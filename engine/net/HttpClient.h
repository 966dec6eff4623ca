// The engine's HTTP client over libcurl's multi interface. Send starts a request and
// returns at once; the client's frame hook (Dispatch phase) moves every transfer on without
// ever blocking the frame, and runs each completion callback on the main thread in the frame
// its response became final. A routine waits with `co_await call.Wait()` (see HttpCall).
// TLS peers are verified; every request has a time-out and a reply size cap, and no
// redirect is followed (a reply that redirects fails with an error, logged). While Network::IsReachable() is false, requests fail at once with "offline".
// Game code uses Shared(); tests make their own with the options they need. Main thread.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/net/HttpCall.h"
#include "engine/net/HttpRequest.h"

typedef void CURLM;

namespace engine {

class CurlTransfer;

class HttpClient {
public:
    struct Options {
        static constexpr double kDefaultTimeoutSeconds = 15.0;
        static constexpr int kDefaultMaxResponseBytes = 8 * 1024 * 1024;
        static constexpr const char* kTimeoutSetting = "net.timeoutSeconds";
        static constexpr const char* kCaFileSetting = "net.caFile";
        static constexpr const char* kMaxResponseSetting = "net.maxResponseBytes";

        double timeoutSeconds = kDefaultTimeoutSeconds;
        // A PEM file of trusted authorities; empty: the system's.
        std::string caFile;
        // Of a reply's body; larger replies fail with an error.
        std::size_t maxResponseBytes = kDefaultMaxResponseBytes;

        // The settings above, each with its default; out-of-range values give the default.
        static Options FromSettings();
    };

    // With Options::FromSettings().
    HttpClient();
    explicit HttpClient(Options options);
    // Abandons the transfers in flight: their callbacks never run. Not from inside one of
    // this client's callbacks.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the request. A request that cannot go out (offline, invalid address or header)
    // is done at once with the reason as its error and sends nothing. Callbacks always run
    // from the frame hook, never inside Send.
    HttpCall Send(HttpRequest request, HttpCallback onDone = {});
    // Requests sent and not yet completed (their callbacks not yet run).
    std::size_t pendingCount() const;

    // The process-wide client, made with the settings on first use.
    static HttpClient& Shared();
    // Drops the process-wide client and its transfers; the next use reads the settings again.
    static void ResetShared();

private:
    static HttpClient*& SharedSlot();
    void Poll();
    void FinishDoneTransfers(std::vector<std::unique_ptr<CurlTransfer>>& done);

    Options options_;
    CURLM* multi_ = nullptr;
    FrameLoop::HookId hook_ = 0;
    std::vector<std::unique_ptr<CurlTransfer>> active_;
    std::vector<std::function<void()>> failedAtOnce_;
};

}  // namespace engine
