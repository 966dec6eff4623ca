/*
 * Runs libcurl transfers from a frame hook. Send builds a CurlTransfer and either adds it to the
 * multi handle and active_ or, when it cannot go out, queues its completion in failedAtOnce_. Poll
 * moves the active ones on, finishes those that curl reports as done and runs the callbacks last.
 * The transfer and the returned HttpCall share one state, so the caller sees the result without
 * asking the client.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/net/CurlTransfer.h"
#include "engine/net/Network.h"
#include "engine/storage/Settings.h"

namespace engine {
namespace {

void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlTransfer::Limits LimitsOf(const HttpClient::Options& options)
{
    return {options.timeoutSeconds, options.caFile, options.maxResponseBytes};
}

}  // namespace

HttpClient::Options HttpClient::Options::FromSettings()
{
    Options options;
    const double timeout = Settings::GetDouble(kTimeoutSetting, kDefaultTimeoutSeconds);
    // Zero, a negative number and NaN all fail this test and leave the default in place.
    if (timeout > 0.0)
        options.timeoutSeconds = timeout;
    options.caFile = Settings::GetString(kCaFileSetting, "");
    const int maxResponse = Settings::GetInt(kMaxResponseSetting, kDefaultMaxResponseBytes);
    if (maxResponse > 0)
        options.maxResponseBytes = static_cast<std::size_t>(maxResponse);
    return options;
}

HttpClient::HttpClient() : HttpClient(Options::FromSettings()) {}

HttpClient::HttpClient(Options options) : options_(std::move(options))
{
    InitCurlOnce();
    multi_ = curl_multi_init();
    hook_ = FrameLoop::AddHook(FramePhase::Dispatch, [this] { Poll(); });
}

HttpClient::~HttpClient()
{
    // The hook goes first, so that Poll cannot run on a client being taken apart. Each easy handle
    // must leave the multi handle before active_.clear() frees it, and the multi handle goes last.
    FrameLoop::RemoveHook(hook_);
    for (const auto& transfer : active_)
        curl_multi_remove_handle(multi_, transfer->handle());
    active_.clear();
    curl_multi_cleanup(multi_);
}

HttpClient*& HttpClient::SharedSlot()
{
    // Never destroyed at exit: the frame loop's hooks outlive any static destruction order.
    static HttpClient* shared = nullptr;
    [[maybe_unused]] static const bool resets = ProcessState::Register(&HttpClient::ResetShared);
    return shared;
}

HttpClient& HttpClient::Shared()
{
    HttpClient*& shared = SharedSlot();
    if (!shared)
        shared = new HttpClient();
    return *shared;
}

void HttpClient::ResetShared()
{
    HttpClient*& shared = SharedSlot();
    delete shared;
    shared = nullptr;
}

HttpCall HttpClient::Send(HttpRequest request, HttpCallback onDone)
{
    auto state = std::make_shared<HttpCall::State>();
    const bool reachable = Network::IsReachable();
    // Problem() must be asked before the request is moved into the transfer below.
    std::string problem = reachable ? request.Problem() : Network::kOfflineError;
    auto transfer = std::make_unique<CurlTransfer>(std::move(request), LimitsOf(options_), state, std::move(onDone));
    if (problem.empty() && !transfer->handle())
        problem = "could not create a transfer";
    if (problem.empty() && curl_multi_add_handle(multi_, transfer->handle()) != CURLM_OK)
        problem = "could not start the transfer";
    if (!problem.empty()) {
        Log::Write(reachable ? LogLevel::Warning : LogLevel::Info, "HttpClient: request not sent: " + problem);
        transfer->Fail(std::move(problem));
        // std::function needs a callable that can be copied, so the unique_ptr becomes a
        // shared_ptr.
        failedAtOnce_.push_back([done = std::shared_ptr<CurlTransfer>(std::move(transfer))] { done->Complete(); });
        return HttpCall(state);
    }
    active_.push_back(std::move(transfer));
    return HttpCall(state);
}

std::size_t HttpClient::pendingCount() const { return active_.size() + failedAtOnce_.size(); }

void HttpClient::Poll()
{
    // Taken out first: a callback below may call Send, and a request that fails there lands in the
    // emptied list and completes on the next Poll.
    auto failed = std::exchange(failedAtOnce_, {});
    std::vector<std::unique_ptr<CurlTransfer>> done;
    if (!active_.empty()) {
        int running = 0;
        curl_multi_perform(multi_, &running);
        FinishDoneTransfers(done);
    }
    // Callbacks last: they may send new requests.
    for (const auto& complete : failed)
        complete();
    for (const auto& transfer : done)
        transfer->Complete();
}

void HttpClient::FinishDoneTransfers(std::vector<std::unique_ptr<CurlTransfer>>& done)
{
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        // Both values are copied out now, because removing the handle from the multi handle
        // invalidates the message.
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        curl_multi_remove_handle(multi_, easy);
        const auto it = std::find_if(active_.begin(), active_.end(),
                                     [easy](const auto& transfer) { return transfer->handle() == easy; });
        if (it == active_.end())
            continue;
        (*it)->Finish(result);
        done.push_back(std::move(*it));
        active_.erase(it);
    }
}

}  // namespace engine
