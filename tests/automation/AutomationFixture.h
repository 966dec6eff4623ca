// The set-up of the automation server tests: the headless frame loop on the manual clock, an
// in-memory preference store, the server on its "AppiumServer" object listening on a free
// loopback port, and the log lines it writes. Requests go over real HTTP from a client
// thread while the test thread steps frames until the reply is in (bounded by a frame count,
// so a reply that never comes fails the test instead of hanging it).
#pragma once

#include <gtest/gtest.h>

#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "automation/Server.h"
#include "engine/core/HeadlessRuntime.h"
#include "tests/automation/HttpProbe.h"

namespace automationtest {

class AutomationFixture : public ::testing::Test {
protected:
    static constexpr int kMaxFrames = 20000;

    AutomationFixture();
    ~AutomationFixture() override;

    // The request sent on a client thread; the caller steps frames until it is answered.
    std::future<std::string> Begin(const std::string& rawRequest);
    // Steps frames until the exchange is over and reads its reply.
    WireReply Finish(std::future<std::string>& exchange);
    WireReply Exchange(const std::string& rawRequest)
    {
        auto f = Begin(rawRequest);
        return Finish(f);
    }
    // POSTs a body to "/action/" and gives the reply's JSON (or its text as sent).
    nlohmann::json Send(const std::string& body);
    std::string SendText(const std::string& body);
    // {"cmd": "action", "action": name, "params": params}, sent; the reply's JSON.
    nlohmann::json Action(const std::string& name, const nlohmann::json& params = nlohmann::json::object());
    // The "ELEMENT" id of a single find that must succeed.
    std::string FindId(const std::string& strategy, const std::string& selector);
    // Steps frames until `done` holds or the frame bound is reached.
    bool StepUntil(const std::function<bool()>& done);

    int port() const { return server->port(); }
    bool Logged(const std::string& text) const;

    engine::HeadlessRuntime runtime;
    Orvane::Server* server = nullptr;
    std::vector<std::string> infos;
    std::vector<std::string> errors;

private:
    int logId_ = 0;
};

}  // namespace automationtest
