// The automation server: lets a UI-automation driver inspect and operate the running game
// over HTTP. It lives on the persistent object "AppiumServer" (made by the profile when the
// ad-test flag is set), listens while enabled, answers "/alive" with its ready text and turns
// each "/action" body into a Job that runs on the main thread, one job a frame from a frame
// loop hook, while the HTTP side waits for its reply. The queue holds one job: an action that
// arrives while another is waiting or running is refused at once with status 13. Each
// action's handler waits on a thread of its own and "/alive" is answered by the listener at
// once, so a slow client or a long job never keeps "/alive" waiting. When the listening
// socket fails the server stops itself on the next frame. It binds the loopback address on
// port 14813 unless the settings "automation.host" and "automation.port" say otherwise
// (widening it is a deliberate choice).
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stop_token>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "automation/Job.h"
#include "automation/JobRequest.h"
#include "engine/core/Component.h"
#include "engine/core/FrameLoop.h"
#include "engine/net/HttpListener.h"

namespace Orvane {

class Server : public engine::Component {
public:
    static constexpr int kDefaultPort = 14813;
    static constexpr const char* kDefaultHost = engine::HttpListener::kLoopback;
    static constexpr const char* kHostSetting = "automation.host";
    static constexpr const char* kPortSetting = "automation.port";
    static constexpr const char* kObjectName = "AppiumServer";
    static constexpr const char* kAlivePrefix = "/alive";
    static constexpr const char* kActionPrefix = "/action";
    static constexpr const char* kReadyText = "Appium-Orvane Socket Server Ready";
    static constexpr const char* kActionCommand = "action";
    static constexpr const char* kUnknownCommand = "Server: Cannot queue an action of unknown command type: ";
    static constexpr const char* kStoppedError = "Server: stopped before the request was served";
    static constexpr const char* kTimedOutError = "Server: the request was not done within its time bound";
    static constexpr const char* kBusyError = "Server: busy with another job; send the request again once it is answered";
    static constexpr std::size_t kMaxQueuedJobs = 1;
    // Longer than the longest press a request may ask for, so only a stuck job reaches it.
    static constexpr const char* kJobTimeoutSetting = "automation.jobTimeoutSeconds";
    static constexpr double kDefaultJobTimeoutSeconds = 90.0;
    // Driver requests are a few hundred bytes; anything far larger is refused unread.
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024;
    static constexpr int kMaxBodyDepth = 32;
    static constexpr std::size_t kChunkBytes = 1000;
    static constexpr float DeviceScreenScalar = 1.0f;

    enum class EServerState { STOPPED, STARTED };
    enum class EServerStateTransition { NONE, STOPPING, STARTING };

    using RequestFactory = std::function<std::unique_ptr<JobRequest>(const nlohmann::json* params)>;
    using ListenerStartedEventHandler = std::function<void()>;
    using LIstenerStoppedEventHandler = std::function<void()>;

    Server();
    ~Server() override;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Transition(EServerStateTransition transition);
    EServerState state() const { return m_state; }
    EServerStateTransition stateTransition() const { return m_stateTransition; }

    // HTTP side: the job made from an "/action" body, queued; throws RequestError for a body
    // that cannot become a job (nothing is queued then).
    std::shared_ptr<Job> QueueActionRequest(std::string_view body);
    // HTTP side: the reply to one request.
    engine::HttpListener::Reply AcceptContext(const engine::HttpListener::Request& request, std::stop_token stopping);

    // Main thread, once a frame: stops the server when its listener failed, then runs the
    // job at the head of the queue.
    void ProcessJobs();

    // The request names in registration order.
    const std::vector<std::string>& requestCommands() const { return m_requestCommandNames; }
    const engine::HttpListener* Listener() const { return m_listener.get(); }
    bool AcceptConnections() const { return m_listener != nullptr; }
    // "http://", the bound address and port (the configured ones while stopped).
    std::string ListenerURI() const;
    // The port listened on; 0 while stopped.
    int port() const;
    std::size_t queuedJobCount() const;

    std::vector<ListenerStartedEventHandler> Started;
    std::vector<LIstenerStoppedEventHandler> Stopped;

private:
    void AddActionHandlers();
    template <class T>
    void AddActionHandler(std::string name)
    {
        static_assert(std::is_base_of_v<JobRequest, T>, "Server: requestType must be of type JobRequest");
        AddActionHandler(std::move(name), [](const nlohmann::json* params) { return std::make_unique<T>(params); });
    }
    void AddActionHandler(std::string name, RequestFactory factory);

    bool StartServer();
    void StopServer();
    void CloseServer();
    void StopAfterListenerFailure();
    void Enable();
    void Disable();
    // Ends every queued job with an error and refuses new ones until the next start.
    void FailPendingJobs();
    std::chrono::milliseconds JobTimeout() const;
    std::string ConfiguredHost() const;
    int ConfiguredPort() const;

    std::string m_sListenerURI;
    std::unique_ptr<engine::HttpListener> m_listener;
    EServerState m_state = EServerState::STOPPED;
    EServerStateTransition m_stateTransition = EServerStateTransition::NONE;
    std::map<std::string, RequestFactory, std::less<>> m_requestCommands;
    std::vector<std::string> m_requestCommandNames;
    mutable std::mutex m_queueLock;
    std::deque<std::shared_ptr<Job>> m_requestJobs;
    bool m_acceptingJobs = false;
    engine::FrameLoop::HookId m_frameHook = 0;
};

}  // namespace Orvane
