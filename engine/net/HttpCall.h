// The caller's handle on one request sent with HttpClient::Send. It reads as done once the
// response is final; a routine waits for that with
//     HttpCall call = client.Send(request);
//     co_await call.Wait();
//     const HttpResponse& reply = call.response();
// The handle may outlive the client (the response then stays as it was). Main thread.
#pragma once

#include <functional>
#include <memory>

#include "engine/net/HttpResponse.h"
#include "engine/routine/Waits.h"

namespace engine {

using HttpCallback = std::function<void(const HttpResponse&)>;

class HttpCall {
public:
    // What the client fills and the handle reads.
    struct State {
        HttpResponse response;
        bool done = false;
    };

    explicit HttpCall(std::shared_ptr<State> state) : state_(std::move(state)) {}

    bool done() const { return state_->done; }
    // The final response once done(); before that an empty one.
    const HttpResponse& response() const { return state_->response; }
    // A wait that is over once the response is final.
    WaitUntil Wait() const;

private:
    std::shared_ptr<State> state_;
};

}  // namespace engine
