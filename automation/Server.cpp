/*
 * Passes work from HTTP threads to the main thread. An action body is parsed and made into a job
 * on the HTTP side, queued, and awaited there; the frame hook runs the job at the front until it
 * is complete, and the waiting side turns its response into JSON. Enabling opens the listener and
 * lets jobs in; disabling, a failed listener or destruction ends the queued jobs before the
 * listener is stopped. The queue and its accepting flag are shared between threads and guarded by
 * m_queueLock, while the handler table is filled during construction and only read afterwards.
 */
#include "automation/Server.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "automation/RequestError.h"
#include "automation/Requests/AdShow.h"
#include "automation/Requests/CallAdManagerMethod.h"
#include "automation/Requests/CallStatic.h"
#include "automation/Requests/ChangeScene.h"
#include "automation/Requests/ClearElementText.h"
#include "automation/Requests/ClickElement.h"
#include "automation/Requests/ClosePopup.h"
#include "automation/Requests/ComplexTapElement.h"
#include "automation/Requests/ElementReflection.h"
#include "automation/Requests/FindElement.h"
#include "automation/Requests/GetAdConfig.h"
#include "automation/Requests/GetElementAttribute.h"
#include "automation/Requests/GetElementLocation.h"
#include "automation/Requests/GetElementSize.h"
#include "automation/Requests/GetElementText.h"
#include "automation/Requests/GetEmberCommandList.h"
#include "automation/Requests/GetInterstitialZones.h"
#include "automation/Requests/GetPlatformPerformance.h"
#include "automation/Requests/GetProfile.h"
#include "automation/Requests/GetSceneGraph.h"
#include "automation/Requests/LoadLevel.h"
#include "automation/Requests/OpenPopup.h"
#include "automation/Requests/PageSource.h"
#include "automation/Requests/SetElementText.h"
#include "automation/Requests/SetTestDevice.h"
#include "automation/Requests/TouchDownElement.h"
#include "automation/Requests/TouchLongClickElement.h"
#include "automation/Requests/TouchMoveElement.h"
#include "automation/Requests/TouchUpElement.h"
#include "automation/Responses/ErrorResponse.h"
#include "automation/Responses/StringResponse.h"
#include "engine/core/Log.h"
#include "engine/storage/Settings.h"

namespace Orvane {

namespace {

constexpr int kMaxPort = 65535;
// Wildcard spellings of the host setting, which ConfiguredHost maps to all interfaces.
constexpr const char* kAnyHostMarks[] = {"*", "+"};
constexpr const char* kCmdField = "cmd";
constexpr const char* kActionField = "action";
constexpr const char* kParamsField = "params";
constexpr const char* kAnyPath = "";

// A member read as text: strings as they are, other values in their JSON form, "" when absent.
std::string TextOf(const nlohmann::json& root, const char* name)
{
    if (!root.is_object())
        return "";
    const auto found = root.find(name);
    if (found == root.end() || found->is_null())
        return "";
    // Strings are returned raw because dump() would put quotes round them: "action" stays action,
    // while the number 5 becomes the text 5.
    if (const auto* text = found->get_ptr<const std::string*>())
        return *text;
    // The replace handler substitutes invalid UTF-8, where the default one would throw.
    return found->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json ParseBody(std::string_view body)
{
    // The parser calls this as it reads, so a body that nests too deeply is stopped before its
    // inner levels are built. Returning false would only discard the value and read on, hence the
    // throw.
    const nlohmann::json::parser_callback_t boundDepth = [](int depth, nlohmann::json::parse_event_t event,
                                                            nlohmann::json&) {
        const bool opens =
            event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start;
        // The outermost object or array opens at depth 0, so 32 nested levels pass and the 33rd,
        // opening at depth 32, is refused.
        if (opens && depth >= Server::kMaxBodyDepth)
            throw RequestError("Server: the request nests deeper than " + std::to_string(Server::kMaxBodyDepth)
                               + " levels");
        return true;
    };
    try {
        return nlohmann::json::parse(body, boundDepth);
    } catch (const nlohmann::json::exception& error) {
        // Malformed JSON leaves here as a RequestError, the same type the depth check and the
        // queue use for a refusal.
        throw RequestError(error.what());
    }
}

// Puts the message in a StringResponse and then overrides its success status, so the driver gets
// the reason together with the failure code.
std::string FailureReply(const std::string& message)
{
    Responses::StringResponse response(message);
    response.SetStatus(JobResponse::EStatus::UnhandledError);
    return response.ToJsonText();
}

engine::HttpListener::Reply AliveReply()
{
    engine::HttpListener::Reply reply;
    reply.body = Server::kReadyText;
    return reply;
}

void Raise(const std::vector<std::function<void()>>& handlers)
{
    // Empty handlers are skipped because calling an empty std::function throws. A handler must not
    // add to or remove from the list it is called from, since that would invalidate this loop's
    // iterators.
    for (const auto& handler : handlers) {
        if (handler)
            handler();
    }
}

}  // namespace

Server::Server()
{
    AddActionHandlers();
    // Gives the address a value from the settings before the first start; StartServer later
    // replaces it with the port really bound.
    m_sListenerURI = "http://" + ConfiguredHost() + ":" + std::to_string(ConfiguredPort());
    // The hook holds a handle instead of a bare this pointer and looks the server up each frame
    // before calling it.
    m_frameHook = engine::FrameLoop::AddHook(engine::FramePhase::Update, [server = engine::Handle<Server>(this)] {
        if (Server* live = server.get())
            live->ProcessJobs();
    });
}

Server::~Server()
{
    // The hook goes first so that no further frame calls into the object. Jobs are then failed
    // before the listener stops, which frees the HTTP threads waiting on them.
    engine::FrameLoop::RemoveHook(m_frameHook);
    FailPendingJobs();
    if (m_listener)
        m_listener->Stop();
}

void Server::AddActionHandlers()
{
    // The order drivers see in the command list.
    AddActionHandler<Requests::AdShow>("AdShow");
    AddActionHandler<Requests::CallAdManagerMethod>("CallAdManagerMethod");
    AddActionHandler<Requests::CallStatic>("CallStatic");
    AddActionHandler<Requests::ChangeScene>("ChangeScene");
    AddActionHandler<Requests::ClearElementText>("ClearElementText");
    AddActionHandler<Requests::ClickElement>("ClickElement");
    AddActionHandler<Requests::ClosePopup>("ClosePopup");
    AddActionHandler<Requests::ComplexTapElement>("ComplexTapElement");
    AddActionHandler<Requests::ElementReflection>("ElementReflection");
    AddActionHandler<Requests::FindElement>("FindElement");
    AddActionHandler<Requests::GetAdConfig>("GetAdConfig");
    AddActionHandler<Requests::GetElementAttribute>("GetElementAttribute");
    AddActionHandler<Requests::GetElementLocation>("GetElementLocation");
    AddActionHandler<Requests::GetElementSize>("GetElementSize");
    AddActionHandler<Requests::GetElementText>("GetElementText");
    AddActionHandler<Requests::GetInterstitialZones>("GetInterstitialZones");
    AddActionHandler<Requests::GetPlatformPerformance>("GetPlatformPerformance");
    AddActionHandler<Requests::GetProfile>("GetProfile");
    AddActionHandler<Requests::GetSceneGraph>("GetSceneGraph");
    // Stands after GetSceneGraph and so out of alphabetical order; sorting these calls would
    // change the list that requestCommands() returns.
    AddActionHandler<Requests::GetEmberCommandList>("GetEmberCommandList");
    AddActionHandler<Requests::LoadLevel>("LoadLevel");
    AddActionHandler<Requests::OpenPopup>("OpenPopup");
    AddActionHandler<Requests::PageSource>("PageSource");
    AddActionHandler<Requests::SetElementText>("SetElementText");
    AddActionHandler<Requests::SetTestDevice>("SetTestDevice");
    AddActionHandler<Requests::TouchDownElement>("TouchDownElement");
    AddActionHandler<Requests::TouchLongClickElement>("TouchLongClickElement");
    AddActionHandler<Requests::TouchMoveElement>("TouchMoveElement");
    AddActionHandler<Requests::TouchUpElement>("TouchUpElement");
}

void Server::AddActionHandler(std::string name, RequestFactory factory)
{
    // The first registration of a name wins; a second one changes neither the table nor the list.
    if (m_requestCommands.contains(name))
        return;
    // The map sorts by name, so registration order is kept in this separate list. The name is
    // copied here before it is moved into the map.
    m_requestCommandNames.push_back(name);
    m_requestCommands.emplace(std::move(name), std::move(factory));
}

void Server::OnEnable() { Enable(); }

void Server::Start() { engine::Log::Info("Server started"); }

void Server::OnDisable() { Disable(); }

void Server::OnDestroy() { CloseServer(); }

void Server::Enable()
{
    // Stops a second start, including one asked for by a Started handler, which runs while the
    // transition is still STARTING.
    if (m_stateTransition == EServerStateTransition::STARTING || m_state == EServerState::STARTED)
        return;
    m_stateTransition = EServerStateTransition::STARTING;
    // A failed start ends in STOPPED with no transition pending, so a later Enable can try again.
    m_state = StartServer() ? EServerState::STARTED : EServerState::STOPPED;
    m_stateTransition = EServerStateTransition::NONE;
}

void Server::Disable()
{
    // Only a started server can be stopped. A Stopped handler that asks for another stop returns
    // here, because the transition is still STOPPING.
    if (m_stateTransition == EServerStateTransition::STOPPING || m_state != EServerState::STARTED)
        return;
    m_stateTransition = EServerStateTransition::STOPPING;
    StopServer();
    m_state = EServerState::STOPPED;
    m_stateTransition = EServerStateTransition::NONE;
}

// Asking for NONE, for the transition already under way, or for a start while started does
// nothing.
void Server::Transition(EServerStateTransition transition)
{
    if (transition == m_stateTransition)
        return;
    if (transition == EServerStateTransition::STOPPING)
        Disable();
    else if (transition == EServerStateTransition::STARTING && m_state == EServerState::STOPPED)
        Enable();
}

bool Server::StartServer()
{
    engine::HttpListener::Options options;
    options.host = ConfiguredHost();
    options.port = ConfiguredPort();
    options.maxBodyBytes = kMaxBodyBytes;
    options.chunkBytes = kChunkBytes;
    // Kept in a local until Start succeeds, so port() and AcceptConnections() do not report a
    // listener that never opened.
    auto listener = std::make_unique<engine::HttpListener>(options);
    // A driver probes "/alive" to learn whether the game is up: it needs no job, so it is
    // answered at once however many actions are waiting.
    listener->Route(
        kAlivePrefix, [](const engine::HttpListener::Request&, std::stop_token) { return AliveReply(); },
        engine::HttpListener::Dispatch::EventThread);
    listener->Route(kAnyPath, [this](const engine::HttpListener::Request& request, std::stop_token stopping) {
        return AcceptContext(request, stopping);
    });
    {
        // Jobs are let in before the listener starts; otherwise an action arriving right after it
        // opens would be refused as stopped. The failure branch below closes the queue again.
        std::lock_guard lock(m_queueLock);
        m_acceptingJobs = true;
    }
    if (!listener->Start()) {
        FailPendingJobs();
        engine::Log::Error("Server: the HTTP listener cannot listen on " + options.host + ":"
                           + std::to_string(options.port) + "; the driver will get no data");
        return false;
    }
    m_listener = std::move(listener);
    // Uses the port the listener reports, which need not be the configured number.
    m_sListenerURI = "http://" + options.host + ":" + std::to_string(m_listener->port());
    Raise(Started);
    engine::Log::Info("Server: Started Orvane Server");
    return true;
}

void Server::StopServer()
{
    // Jobs still queued are answered first, so no HTTP side waits on a job that will not run.
    FailPendingJobs();
    if (m_listener) {
        m_listener->Stop();
        m_listener.reset();
    }
    Raise(Stopped);
    engine::Log::Info("Server: Stopped Orvane Server");
}

// Only logs; the listener and the queue are ended by StopServer or the destructor.
void Server::CloseServer() { engine::Log::Info("Server: Closing Orvane Server"); }

void Server::FailPendingJobs()
{
    // Clearing the flag and emptying the queue under one lock leaves no gap in which a new job
    // could slip in and wait unanswered.
    std::lock_guard lock(m_queueLock);
    m_acceptingJobs = false;
    for (const std::shared_ptr<Job>& job : m_requestJobs)
        job->Fail(kStoppedError);
    m_requestJobs.clear();
}

std::shared_ptr<Job> Server::QueueActionRequest(std::string_view body)
{
    const nlohmann::json root = ParseBody(body);
    const std::string command = TextOf(root, kCmdField);
    // A body that is not a JSON object reads as an empty command and is refused here too, so the
    // code below works on an object.
    if (command != kActionCommand)
        throw RequestError(kUnknownCommand + command);
    const std::string action = TextOf(root, kActionField);
    const auto params = root.find(kParamsField);
    // Points into root, which ends with this call, so a request must not keep the pointer beyond
    // its construction.
    const nlohmann::json* paramsNode = params == root.end() ? nullptr : &*params;

    std::unique_ptr<JobRequest> request;
    // The request's constructor runs here on the HTTP side, so one that throws, such as a long
    // press with a bad duration, fails before anything is queued. An unknown action still becomes
    // a job, with a null request.
    if (const auto known = m_requestCommands.find(action); known != m_requestCommands.end())
        request = known->second(paramsNode);
    else
        engine::Log::Info(Job::kUnhandledAction + action);

    auto job = std::make_shared<Job>(action, std::move(request));
    // Taken only after parsing and construction, so a slow body does not hold up the main thread,
    // which needs the same lock each frame.
    std::lock_guard lock(m_queueLock);
    if (!m_acceptingJobs)
        throw RequestError(kStoppedError);
    // Jobs run one at a time; a second one waiting would only hold its client's connection
    // and a thread until the first is done, so the driver is told at once to send it again.
    // A job already answered or given up by its client holds no place: the main thread only
    // has yet to drop it.
    const auto pending = std::count_if(m_requestJobs.begin(), m_requestJobs.end(), [](const auto& queued) {
        return !queued->IsComplete() && !queued->IsCancelled();
    });
    // With a limit of 1, no pending job lets this one in and one pending job refuses it. A
    // cancelled job still in the deque does not count, so the deque itself can hold more than one
    // entry.
    if (static_cast<std::size_t>(pending) >= kMaxQueuedJobs)
        throw RequestError(kBusyError);
    m_requestJobs.push_back(job);
    return job;
}

engine::HttpListener::Reply Server::AcceptContext(const engine::HttpListener::Request& request,
                                                  std::stop_token stopping)
{
    engine::HttpListener::Reply reply;
    // The default answer, kept for a target that matches neither prefix below.
    reply.body = Responses::ErrorResponse().ToJsonText();
    if (request.target.starts_with(kAlivePrefix)) {
        reply = AliveReply();
    } else if (request.target.starts_with(kActionPrefix)) {
        try {
            const std::shared_ptr<Job> job = QueueActionRequest(request.body);
            // Blocks this HTTP thread until the main thread has answered the job, the listener is
            // stopping or the time bound has passed.
            if (job->Await(stopping, JobTimeout())) {
                reply.body = job->Response()->ToJsonText();
                job->Dispose();
            } else {
                // Stopped, its client gone or out of time: the main thread drops it unread.
                job->Cancel();
                reply.body = FailureReply(stopping.stop_requested() ? kStoppedError : kTimedOutError);
            }
        } catch (const std::exception& error) {
            // Parse errors, refusals and a busy queue all arrive here as exceptions, and their
            // text becomes the failure reply.
            reply.body = FailureReply(error.what());
        }
    }
    return reply;
}

void Server::StopAfterListenerFailure()
{
    // Acts only on a settled, started server, so it does not cut into a start or stop already
    // under way.
    if (!m_listener || !m_listener->failed() || m_state != EServerState::STARTED
        || m_stateTransition != EServerStateTransition::NONE)
        return;
    // The listener has logged why; the server then stops as if disabled.
    StopServer();
    m_state = EServerState::STOPPED;
    m_stateTransition = EServerStateTransition::NONE;
}

void Server::ProcessJobs()
{
    StopAfterListenerFailure();
    std::shared_ptr<Job> head;
    {
        std::lock_guard lock(m_queueLock);
        if (m_requestJobs.empty())
            return;
        head = m_requestJobs.front();
        // Dropping a cancelled job uses up this frame's turn; the job behind it starts on the next
        // frame.
        if (head->IsCancelled()) {
            m_requestJobs.pop_front();
            engine::Log::Info("Server: dropped the cancelled job " + head->ActionName());
            return;
        }
    }
    if (head->Request())
        engine::Log::Info("Process." + head->RequestTypeName());
    // Runs without the lock, so HTTP threads can still queue or be refused meanwhile. A job that
    // stops the server also needs this: FailPendingJobs takes the same non-recursive mutex. The
    // shared pointer keeps the job alive even if the queue is cleared.
    head->Process();
    // An unfinished job, such as a press still being held, stays at the front and is processed
    // again next frame.
    if (!head->IsComplete())
        return;
    std::lock_guard lock(m_queueLock);
    // The queue may have been cleared while the job ran, so the front is removed only if it is
    // still this job.
    if (!m_requestJobs.empty() && m_requestJobs.front() == head)
        m_requestJobs.pop_front();
}

std::chrono::milliseconds Server::JobTimeout() const
{
    const double seconds = engine::Settings::GetDouble(kJobTimeoutSetting, kDefaultJobTimeoutSeconds);
    constexpr double kMsPerSecond = 1000.0;
    constexpr double kLongestMs = 24.0 * 3600.0 * kMsPerSecond;
    // A setting of 30 gives 30000 ms; zero, negative or non-finite values give the default 90000
    // ms. Longer ones are capped at a day, 86400000 ms, which also keeps the integer conversion in
    // range.
    const double ms = std::isfinite(seconds) && seconds > 0.0 ? std::min(seconds * kMsPerSecond, kLongestMs)
                                                              : kDefaultJobTimeoutSeconds * kMsPerSecond;
    return std::chrono::milliseconds(static_cast<long long>(ms));
}

std::string Server::ListenerURI() const { return m_sListenerURI; }

int Server::port() const { return m_listener ? m_listener->port() : 0; }

// Counts entries, including finished or cancelled jobs the main thread has yet to remove, so it
// can exceed the number of pending jobs.
std::size_t Server::queuedJobCount() const
{
    std::lock_guard lock(m_queueLock);
    return m_requestJobs.size();
}

std::string Server::ConfiguredHost() const
{
    const std::string host = engine::Settings::GetString(kHostSetting, kDefaultHost);
    for (const char* any : kAnyHostMarks) {
        if (host == any)
            return engine::HttpListener::kAllInterfaces;
    }
    // An empty setting falls back to the default host instead of reaching the listener.
    return host.empty() ? kDefaultHost : host;
}

int Server::ConfiguredPort() const
{
    const int port = engine::Settings::GetInt(kPortSetting, kDefaultPort);
    // Accepts 0 to 65535; a setting of 70000 is logged and replaced by 14813.
    if (port < 0 || port > kMaxPort) {
        engine::Log::Warning(std::string("Server: ") + kPortSetting + " is out of range; using "
                             + std::to_string(kDefaultPort));
        return kDefaultPort;
    }
    return port;
}

}  // namespace Orvane
