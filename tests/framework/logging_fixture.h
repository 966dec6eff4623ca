// Shared by the logging tests: a crash-reporting service that records every call, and a
// fixture that installs it, captures the engine log and answers the consent questions
// from two switches the test flips.
#pragma once

#include "engine/core/Log.h"
#include "framework/Debugger.h"
#include "framework/ICrashReportingService.h"
#include "framework/TraceListener.h"

#include <gtest/gtest.h>

#include <memory>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace logging_test {

// The arguments of one RecordNonFatal call. The stack starts with a line made from the other two:
// reason "level_3" and name "Load_failed" give "level_3.Load_failed()".
struct NonFatal {
    std::string name;
    std::string reason;
    std::string stack;
};

// Each override takes the mutex, because log calls may arrive from several threads at once. Tests
// read the fields directly without it, so they must do so only after the logging threads have been
// joined.
class RecordingService : public Vantrel::ICrashReportingService {
public:
    void Initialise() override
    {
        std::lock_guard lock(mutex);
        ++initialised;
    }
    void Log(const std::string& line) override
    {
        std::lock_guard lock(mutex);
        lines.push_back(line);
    }
    void SetUserId(const std::string& id) override
    {
        std::lock_guard lock(mutex);
        userId = id;
    }
    void SetKey(const std::string& key, const std::string& value) override
    {
        std::lock_guard lock(mutex);
        // Joined into one string, so a single vector keeps the pair and the call order: "iv" and
        // "1.0.9" become "iv=1.0.9".
        keys.push_back(key + "=" + value);
    }
    void RecordNonFatal(const std::string& name, const std::string& reason, const std::string& stack) override
    {
        std::lock_guard lock(mutex);
        reports.push_back({name, reason, stack});
    }
    void DebugLog(const std::string& text) override
    {
        std::lock_guard lock(mutex);
        debugLines.push_back(text);
    }

    // Leaves initialised, userId and keys alone, so the results of Start can still be checked
    // after a reset.
    void Forget()
    {
        std::lock_guard lock(mutex);
        lines.clear();
        reports.clear();
        debugLines.clear();
    }

    std::mutex mutex;
    int initialised = 0;
    std::vector<std::string> lines;
    std::string userId;
    std::vector<std::string> keys;
    std::vector<NonFatal> reports;
    std::vector<std::string> debugLines;
};

struct EngineLine {
    engine::LogLevel level;
    std::string text;
};

class LoggingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetEcho(false);
        subscription = engine::Log::Subscribe(engine::Log::TextSubscriber(
            [this](engine::LogLevel level, const std::string& text) {
                std::lock_guard lock(engineMutex);
                engineLines.push_back({level, text});
            }));
        Vantrel::Diagnostics::TraceListener::SetService(service);
    }

    // The subscriber holds a pointer to this fixture, so it has to go before the fixture is
    // destroyed.
    void TearDown() override { engine::Log::Unsubscribe(subscription); }

    // The two consent answers read the switches on every call, so flipping one takes effect
    // without a new policy. The other answers are fixed texts that the tests compare against.
    Vantrel::Diagnostics::LogPolicy Policy()
    {
        Vantrel::Diagnostics::LogPolicy policy;
        policy.isEU = [this] { return inEU.load(); };
        policy.isGDPRAgreed = [this] { return agreed.load(); };
        policy.appVersion = [] { return std::string("1.0.10"); };
        policy.deviceModel = [] { return std::string("desk"); };
        policy.userId = [] { return std::string("uuid_GUID"); };
        policy.installTime = [] { return std::string("2026-12-17+16%3a07%3a36+GMT"); };
        policy.installVersion = [] { return std::string("1.0.9"); };
        return policy;
    }

    // Returns a copy made under the lock, so the caller can walk through it while other threads go
    // on logging.
    std::vector<EngineLine> EngineLines()
    {
        std::lock_guard lock(engineMutex);
        return engineLines;
    }

    // Forget releases the service's mutex before engineMutex is taken, so the two are never held
    // together here.
    void ForgetAll()
    {
        service->Forget();
        std::lock_guard lock(engineMutex);
        engineLines.clear();
    }

    // Atomic, because the policy may be asked on any thread that logs. Both start as false,
    // meaning outside the EU, where reports are allowed without consent.
    std::atomic<bool> inEU{false};
    std::atomic<bool> agreed{false};
    std::shared_ptr<RecordingService> service = std::make_shared<RecordingService>();
    std::mutex engineMutex;
    std::vector<EngineLine> engineLines;
    int subscription = 0;
};

} // namespace logging_test
