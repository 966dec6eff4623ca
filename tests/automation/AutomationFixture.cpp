/*
 * Runs the automation server inside the test process and carries requests to it while the engine
 * is stepped by hand. Begin sends the request from a client thread, and Finish steps frames on the
 * test thread until the reply is in, then parses it. The two need separate threads, because the
 * client blocks until the server has had its frames. Send, Action and FindId build on that pair,
 * each adding one layer of JSON.
 */
#include "tests/automation/AutomationFixture.h"

#include <chrono>
#include <mutex>
#include <thread>

#include "automation/ServerInstaller.h"
#include "engine/core/EngineScenes.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Settings.h"

namespace automationtest {

namespace {
// Held while a log line is stored and while Logged searches, as lines can come from other threads.
std::mutex logLock;
}  // namespace

AutomationFixture::AutomationFixture()
{
    engine::Log::SetEcho(false);
    // Subscribed before the server is installed, so its start-up lines are caught too.
    logId_ =
        engine::Log::Subscribe(engine::Log::TextSubscriber([this](engine::LogLevel level, const std::string& text) {
            std::lock_guard lock(logLock);
            (level == engine::LogLevel::Error ? errors : infos).push_back(text);
        }));
    engine::Preferences::OpenInMemory();
    engine::Settings::Set(Orvane::Server::kHostSetting, "127.0.0.1");
    // Port 0 lets the system pick a free port; port() gives the one in use. The settings have to
    // be in place before the server is installed.
    engine::Settings::Set(Orvane::Server::kPortSetting, 0);
    engine::Settings::Set("automation.allowList", nlohmann::json::array());
    engine::SceneObject* object = engine::World::Create(Orvane::Server::kObjectName);
    // Kept across engine-scene loads, as the profile keeps it.
    engine::EngineScenes::DontDestroyOnLoad(object);
    Orvane::ServerInstaller::InstallOn(*object);
    server = object->GetComponent<Orvane::Server>();
}

// The subscriber captures `this`, so it must go before the log lists do.
AutomationFixture::~AutomationFixture() { engine::Log::Unsubscribe(logId_); }

std::future<std::string> AutomationFixture::Begin(const std::string& rawRequest)
{
    // Read here and captured by value, so the client thread never touches the fixture.
    const int listening = port();
    return std::async(std::launch::async,
                      [listening, rawRequest] { return HttpProbe::Exchange(listening, rawRequest); });
}

bool AutomationFixture::StepUntil(const std::function<bool()>& done)
{
    for (int frame = 0; frame < kMaxFrames && !done(); ++frame) {
        runtime.StepFrames(1);
        // The manual clock does not give other threads time to work; this real pause does. A full
        // run of 20000 frames therefore takes at least 20 seconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more, so a condition met by the last frame still counts.
    return done();
}

WireReply AutomationFixture::Finish(std::future<std::string>& exchange)
{
    const bool answered =
        StepUntil([&] { return exchange.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    // Not an ASSERT: the request still has to be released below, or get() would block for good.
    EXPECT_TRUE(answered) << "no reply within " << kMaxFrames << " frames";
    if (!answered)
        server->sceneObject()->SetActive(false);  // wakes the waiting request so the test can end
    return HttpProbe::Parse(exchange.get());
}

std::string AutomationFixture::SendText(const std::string& body)
{
    return Exchange(HttpProbe::Post("/action/", body)).body;
}

nlohmann::json AutomationFixture::Send(const std::string& body)
{
    const std::string text = SendText(body);
    // With exceptions turned off, bad text gives a discarded value, which the next check reports.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    EXPECT_FALSE(parsed.is_discarded()) << "not JSON: " << text;
    return parsed;
}

nlohmann::json AutomationFixture::Action(const std::string& name, const nlohmann::json& params)
{
    return Send(nlohmann::json{{"cmd", "action"}, {"action", name}, {"params", params}}.dump());
}

std::string AutomationFixture::FindId(const std::string& strategy, const std::string& selector)
{
    const nlohmann::json reply = Action("FindElement", {{"strategy", strategy}, {"selector", selector}});
    EXPECT_EQ(reply["status"], "0") << reply.dump();
    const auto& value = reply["value"];
    return value.is_object() && value.contains("ELEMENT") ? value["ELEMENT"].get<std::string>() : "";
}

// Matches whole lines, and only those below error level.
bool AutomationFixture::Logged(const std::string& text) const
{
    std::lock_guard lock(logLock);
    for (const std::string& line : infos) {
        if (line == text)
            return true;
    }
    return false;
}

}  // namespace automationtest
