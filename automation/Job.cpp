/*
 * Drives a request through its states. Process() polls the request until it returns a reply or
 * throws; both endings, like Fail(), store a response, set the final state and only then signal
 * the event. That order lets a thread woken by Await() find the reply in place.
 */
#include "automation/Job.h"

#include <exception>

#include "automation/Responses/StringResponse.h"

namespace Orvane {

namespace {
constexpr const char* kUnknownFailure = "Server: the request failed";
}  // namespace

Job::Job(std::string actionName, std::unique_ptr<JobRequest> request)
    : actionName_(std::move(actionName)), request_(std::move(request))
{
}

Job::~Job() = default;

std::string Job::RequestTypeName() const { return request_ ? kRequestNamespace + actionName_ : std::string(); }

void Job::Process()
{
    if (IsComplete())
        return;
    // Needed only before the first run; a job still RUNNING comes back here with its event already
    // clear.
    if (state_ == EState::IDLE)
        m_processReset.Reset();
    if (!request_) {
        EndInError(kUnhandledAction + actionName_);
        return;
    }
    state_ = EState::RUNNING;
    try {
        std::unique_ptr<JobResponse> response = request_->Process();
        if (!response)
            return;
        // A request that answers has succeeded; failures reach the driver as thrown errors.
        response_ = std::move(response);
        // Replaces whatever status the request gave its own reply.
        response_->SetStatus(JobResponse::EStatus::Success);
        state_ = EState::COMPLETE;
        m_processReset.Set();
    } catch (const std::exception& error) {
        EndInError(error.what());
    } catch (...) {
        EndInError(kUnknownFailure);
    }
}

void Job::Fail(const std::string& message)
{
    if (!IsComplete())
        EndInError(message);
}

void Job::EndInError(const std::string& message)
{
    response_ = std::make_unique<Responses::StringResponse>(message);
    response_->SetStatus(JobResponse::EStatus::UnhandledError);
    state_ = EState::ERROR;
    m_processReset.Set();
}

bool Job::Await(std::stop_token stopping) { return m_processReset.Wait(stopping); }

bool Job::Await(std::stop_token stopping, std::chrono::milliseconds timeout)
{
    return m_processReset.Wait(stopping, timeout);
}

// Frees the request but not the reply, which stays readable; RequestTypeName() is empty from here
// on.
void Job::Dispose() { request_.reset(); }

}  // namespace Orvane
