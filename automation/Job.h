// One "/action" request on its way through the automation server: the request object (none
// for an unknown action), the reply once there is one, its state, and the event the HTTP
// side waits on. The main thread runs it with Process() once a frame while it is at the head
// of the queue and signals the event when it is over; the HTTP side reads the reply after
// the event and then releases it with Dispose().
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <stop_token>
#include <string>

#include "automation/JobRequest.h"
#include "automation/JobResponse.h"
#include "automation/ManualResetEvent.h"

namespace Orvane {

class Job {
public:
    static constexpr const char* kUnhandledAction = "Server: unhandled action: ";
    static constexpr const char* kRequestNamespace = "Orvane.Requests.";

    enum class EState { IDLE, RUNNING, COMPLETE, ERROR };

    Job(std::string actionName, std::unique_ptr<JobRequest> request);
    virtual ~Job();
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    // Main thread: runs the request once; a request that has not answered stays RUNNING.
    virtual void Process();
    // Main thread: ends a job that will not be run to its end with a status-13 reply.
    void Fail(const std::string& message);
    // HTTP side: blocks until the job is over (true) or `stopping` fires (false).
    bool Await(std::stop_token stopping);
    // As Await, but also false once `timeout` has passed.
    bool Await(std::stop_token stopping, std::chrono::milliseconds timeout);
    // HTTP side: nobody waits for this job any more (its client left or its time ran out).
    // The main thread drops it when it comes to it; its reply is never read.
    void Cancel() { cancelled_ = true; }
    bool IsCancelled() const { return cancelled_; }
    virtual void Dispose();

    const JobRequest* Request() const { return request_.get(); }
    const std::string& ActionName() const { return actionName_; }
    // "Orvane.Requests." and the action's name; empty for an unknown action.
    std::string RequestTypeName() const;
    // Valid to read once the job is over (after Await returned true on the HTTP side).
    const JobResponse* Response() const { return response_.get(); }
    EState State() const { return state_; }
    bool IsComplete() const { return state_ == EState::COMPLETE || state_ == EState::ERROR; }

private:
    void EndInError(const std::string& message);

    std::string actionName_;
    std::unique_ptr<JobRequest> request_;
    std::unique_ptr<JobResponse> response_;
    std::atomic<EState> state_{EState::IDLE};
    std::atomic<bool> cancelled_{false};
    ManualResetEvent m_processReset;
};

}  // namespace Orvane
