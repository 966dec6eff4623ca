/*
 * Follows a log call from Debugger into the engine log and on to the crash-reporting service. The
 * usual pattern is to start Debugger with the fixture's policy, set the inEU and agreed switches,
 * make a call, and compare what the recording service and the captured engine lines hold. The
 * policy reads the switches when asked, so a test can change consent after Start and see the
 * effect on the next call. ForgetAll drops what was recorded so far, so that exact counts cover
 * just the calls after it. The device log bridge and a service that itself writes to the engine
 * log are covered too.
 */
#include "logging_fixture.h"

#include "framework/LogAndroidGridge.h"
#include "engine/native/GamesService.h"
#include "engine/native/NativeClass.h"
#include "engine/native/NativeRegistry.h"

#include <thread>

using namespace logging_test;
using Vantrel::Diagnostics::Debugger;
using Vantrel::Diagnostics::TraceListener;

namespace {

// The two Log values lead to the same call and differ only in the local flag: the table below
// expects no engine line with it off and one with it on.
enum class Call { LogLocalOff, LogLocalOn, Warning, Error };

// Sets the local flag on every call, so no table row inherits it from the row before. It is off
// for Warning and Error as well, which shows that those two reach the engine log without it.
void Make(Call call, const std::string& text)
{
    Debugger::SetEnableLocalLog(call == Call::LogLocalOn);
    switch (call) {
    case Call::LogLocalOff:
    case Call::LogLocalOn:
        Debugger::Log(text);
        break;
    case Call::Warning:
        Debugger::LogWarning(text);
        break;
    case Call::Error:
        Debugger::LogError(text);
        break;
    }
}

// Splits at each newline and keeps empty pieces: "a\nb\n" gives "a", "b" and "". The result always
// holds at least one element, which the assertion test relies on when it skips the first line with
// begin() + 1.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    // By now start is 0 or one past a found newline, so it is at most text.size(), a position
    // substr accepts. A text that ends in a newline gets its last, empty piece here.
    lines.push_back(text.substr(start));
    return lines;
}

class DebuggerTest : public LoggingTest {};

} // namespace

TEST_F(DebuggerTest, EachLevelFollowsTheLocalFlagAndTheConsentRule)
{
    // engineLines is an exact count, breadcrumb tells whether the service's Log receives the raw
    // text, and report whether RecordNonFatal is called.
    struct Case {
        bool inEU;
        bool agreed;
        Call call;
        int engineLines;
        bool breadcrumb;
        bool report;
    };
    const Case cases[] = {
        // outside the EU: crash reporting always allowed
        {false, false, Call::LogLocalOff, 0, true, false},
        {false, false, Call::LogLocalOn, 1, true, false},
        {false, false, Call::Warning, 1, true, false},
        {false, false, Call::Error, 1, true, true},
        {false, true, Call::LogLocalOff, 0, true, false},
        {false, true, Call::Error, 1, true, true},
        // in the EU with consent
        {true, true, Call::LogLocalOff, 0, true, false},
        {true, true, Call::LogLocalOn, 1, true, false},
        {true, true, Call::Warning, 1, true, false},
        {true, true, Call::Error, 1, true, true},
        // in the EU without consent: the engine log only
        {true, false, Call::LogLocalOff, 0, false, false},
        {true, false, Call::LogLocalOn, 1, false, false},
        {true, false, Call::Warning, 1, false, false},
        {true, false, Call::Error, 1, false, false},
    };
    // One Start serves all rows. inEU is still false here, so crash reporting is allowed and the
    // log handler gets installed; the rows then change only the answers the policy gives.
    Debugger::Start(Policy());
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(row++));
        inEU = c.inEU;
        agreed = c.agreed;
        ForgetAll();

        // The colon matters: the report splits the text there into "Load failed" and "level 3" and
        // turns spaces into underscores, while the breadcrumb keeps the text unchanged.
        Make(c.call, "Load failed: level 3");

        EXPECT_EQ(static_cast<int>(EngineLines().size()), c.engineLines);
        EXPECT_EQ(service->lines, c.breadcrumb ? std::vector<std::string>{"Load failed: level 3"}
                                               : std::vector<std::string>{});
        // ASSERT, because reports[0] is read next and would be out of range on an empty list. A
        // failure here ends the whole test, so later rows do not run.
        ASSERT_EQ(service->reports.size(), c.report ? 1u : 0u);
        if (c.report) {
            EXPECT_EQ(service->reports[0].name, "Load_failed");
            EXPECT_EQ(service->reports[0].reason, "level_3");
            // rfind with position 0 can match only at the start, so this is a prefix test. The
            // frames after the first line depend on the build and are not compared.
            EXPECT_EQ(service->reports[0].stack.rfind("level_3.Load_failed()\n", 0), 0u);
        }
    }
}

TEST_F(DebuggerTest, StartSetsTheServiceUpWithTheProfileValuesAndTheDefaultTable)
{
    Debugger::Start(Policy());
    EXPECT_EQ(service->initialised, 1);
    EXPECT_EQ(service->userId, "uuid_GUID");
    // The vector comparison also fixes the order, install time before install version, and shows
    // that the escaped characters in the time are passed on as they are.
    EXPECT_EQ(service->keys, (std::vector<std::string>{"it=2026-12-17+16%3a07%3a36+GMT", "iv=1.0.9"}));

    const auto table = TraceListener::DefaultTable();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->at("app_id"), "com.vantrel.unknown");
    EXPECT_EQ(table->at("app_ver"), "1.0.10");
    EXPECT_EQ(table->at("store_type"), "GoogleStore");
    EXPECT_EQ(table->at("device_model"), "desk");
    // The session and the startup time are checked by length alone, 36 and 23 characters.
    EXPECT_EQ(table->at("session").size(), 36u);
    EXPECT_EQ(table->at("startup").size(), std::string("yyyy-MM-dd HH:mm:ss.fff").size());

    Debugger::SetADID("ad-1");
    // The table is fetched again, so the check does not depend on whether the one taken above sees
    // later additions.
    EXPECT_EQ(TraceListener::DefaultTable()->at("adid"), "ad-1");
}

TEST_F(DebuggerTest, ASecondStartChangesNothing)
{
    Debugger::Start(Policy());
    const auto first = TraceListener::DefaultTable();
    Debugger::Start(Policy());
    EXPECT_EQ(TraceListener::DefaultTable(), first);
    EXPECT_EQ(service->initialised, 1);

    Debugger::LogError("once");
    EXPECT_EQ(service->reports.size(), 1u); // one handler, not two
}

TEST_F(DebuggerTest, BeforeStartLinesReachTheEngineLogOnly)
{
    Debugger::SetEnableLocalLog(true);
    Debugger::Log("early");
    Debugger::LogError("early error");
    EXPECT_TRUE(service->lines.empty());
    EXPECT_TRUE(service->reports.empty());
    const auto lines = EngineLines();
    // Two calls leave three lines: a warning sits between them, and it comes once although both
    // calls run before Start.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "early");
    EXPECT_EQ(lines[1].level, engine::LogLevel::Warning); // said once
    EXPECT_EQ(lines[2].text, "early error");
}

TEST_F(DebuggerTest, WithoutConsentAtStartNoHookIsInstalledEvenAfterConsent)
{
    inEU = true;
    Debugger::Start(Policy());
    EXPECT_EQ(service->initialised, 0);
    EXPECT_TRUE(service->userId.empty());

    agreed = true;
    TraceListener::InitialiseService(); // what the consent setter does
    EXPECT_EQ(service->initialised, 1);
    // The line and the report take different routes. The breadcrumb asks for consent at the time
    // of the call and so gets through now, while the report needs the log hook, which Start did
    // not install because consent was missing then.
    Debugger::LogError("after consent");
    EXPECT_EQ(service->lines, std::vector<std::string>{"after consent"});
    EXPECT_TRUE(service->reports.empty());
}

TEST_F(DebuggerTest, WithdrawnConsentStopsReportsAtOnce)
{
    Debugger::Start(Policy());
    // Start ran outside the EU, so the hook is in place. Moving into the EU with agreed still
    // false must be enough to stop both the breadcrumb and the reports, since consent is checked
    // per call and not remembered from Start.
    inEU = true;
    Debugger::LogError("withdrawn");
    Debugger::Assert(false);
    EXPECT_TRUE(service->lines.empty());
    EXPECT_TRUE(service->reports.empty());
}

TEST_F(DebuggerTest, FailedAssertBecomesOneReportNamedAssertWithTheCallersStack)
{
    Debugger::Start(Policy());
    ForgetAll();
    Debugger::Assert(true);
    Debugger::Assert(false, "message forms do nothing");
    Debugger::AssertInspector(nullptr);
    EXPECT_TRUE(service->reports.empty());
    EXPECT_TRUE(EngineLines().empty());

    // Taken in the same function as the failing Assert below, so the two stacks share the frames
    // beneath this one. Their first lines differ, as the report builds its own from the reason and
    // the name.
    const std::vector<std::string> callerStack = Lines(Debugger::BuildStackTrace(1));
    Debugger::Assert(false);
    ASSERT_EQ(service->reports.size(), 1u);
    const NonFatal& report = service->reports[0];
    EXPECT_EQ(report.name, "Assert");
    EXPECT_FALSE(report.reason.empty());
    // Spaces in a frame are replaced by underscores before it becomes the reason, as in
    // "Game::Place(int)_+0x1f".
    EXPECT_EQ(report.reason.find(' '), std::string::npos);
    // The reason is this test's own frame, then come the frames below it: the assertion's
    // own frames are cut off.
    const std::vector<std::string> reported = Lines(report.stack);
    ASSERT_EQ(reported.size(), callerStack.size());
    EXPECT_EQ(reported[0], report.reason + ".Assert()");
    EXPECT_EQ(std::vector<std::string>(reported.begin() + 1, reported.end()),
              std::vector<std::string>(callerStack.begin() + 1, callerStack.end()));
    // A failed assertion makes a report but no breadcrumb, unlike LogError, which makes both.
    EXPECT_TRUE(service->lines.empty());
}

TEST_F(DebuggerTest, FailedAssertInTheEUWithoutConsentLeavesNoTrace)
{
    inEU = true;
    // Consent is given for Start so that the hook gets installed, then withdrawn. Without the
    // first step the test would pass merely because no hook existed.
    agreed = true;
    Debugger::Start(Policy());
    agreed = false;
    ForgetAll();
    Debugger::Assert(false);
    EXPECT_TRUE(service->reports.empty());
    EXPECT_TRUE(EngineLines().empty());
}

TEST_F(DebuggerTest, LinesFromManyThreadsAllArrive)
{
    Debugger::Start(Policy());
    ForgetAll();
    // 4 threads with 50 lines each must give exactly 200 entries in both places, so a lost line
    // and a doubled one both fail. Order is not checked, since the threads interleave freely.
    constexpr int kThreads = 4;
    constexpr int kLines = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < kLines; ++i) {
                Debugger::LogWarning("w");
            }
        });
    }
    // The joins must come before the checks: service->lines is read below without its mutex, which
    // is sound only once no thread can still add to it.
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(service->lines.size(), static_cast<std::size_t>(kThreads * kLines));
    EXPECT_EQ(EngineLines().size(), static_cast<std::size_t>(kThreads * kLines));
}

TEST_F(DebuggerTest, RegisteringNoHandlerIsRefusedWithAnError)
{
    Debugger::Application::RegisterLogCallback(nullptr, true);
    Debugger::Application::RegisterLogCallback(nullptr, false);
    const auto lines = EngineLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "Vantrel.Diagnostics.Debugger.Application::RegisterLogCallback - invalid handle, register : True");
    EXPECT_EQ(lines[1].text, "Vantrel.Diagnostics.Debugger.Application::RegisterLogCallback - invalid handle, register : False");
}

TEST_F(DebuggerTest, RemovedHandlerNoLongerHearsTheLog)
{
    // Static, so that the handler can count without capturing anything.
    static int heard = 0;
    const Debugger::Application::LogCallback handler = [](const std::string&, const std::string&,
                                                          Vantrel::Diagnostics::LogType) { ++heard; };
    Debugger::Application::RegisterLogCallback(handler, true);
    engine::Log::Info("one");
    // Removal passes the same handler that was registered. The line "two" comes after it, so a
    // handler still attached would bring the count to 2.
    Debugger::Application::RegisterLogCallback(handler, false);
    engine::Log::Info("two");
    EXPECT_EQ(heard, 1);
}

TEST_F(DebuggerTest, LocalLoggingAlsoSwitchesTheGamesServicesDebugLog)
{
    // Both directions are checked, and true comes first so that local logging is off again when
    // the loop ends.
    for (const bool enabled : {true, false}) {
        Debugger::SetEnableLocalLog(enabled);
        EXPECT_EQ(engine::GamesService::DebugLogEnabled(), enabled);
    }
}

TEST_F(DebuggerTest, WithoutALogBridgeDeviceLogLinesGoToTheEngineLogAsTagAndMessage)
{
    Vantrel::LogAndroidGridge::e(true, "PropsBarBehaviourScript", "m");
    Vantrel::LogAndroidGridge::d(false, "kvz", "boot");
    Vantrel::LogAndroidGridge::i(false, "kvz", "i");
    Vantrel::LogAndroidGridge::w(false, "kvz", "w");
    const auto lines = EngineLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "PropsBarBehaviourScript - m");
    EXPECT_EQ(lines[1].text, "kvz - boot");
    // On this path the level is lost: the e, d, i and w calls all end up as Info lines.
    for (const auto& line : lines) {
        EXPECT_EQ(line.level, engine::LogLevel::Info);
    }
}

TEST_F(DebuggerTest, DeviceLogLinesReachTheLogBridgeAtTheirLevel)
{
    std::vector<std::string> heard;
    auto bridge = engine::NativeClass::Create(Vantrel::LogAndroidGridge::kLogClass);
    for (const char* level : {"d", "e", "i", "w"}) {
        // level is captured by value, as a pointer to a string literal that outlives the loop.
        // heard is captured by reference, so these methods may run only while this test's local
        // vector exists.
        bridge->DefineMethod(level, [&heard, level](const engine::NativeArgs& args) -> engine::NativeValue {
            heard.push_back(std::string(level) + " " + std::get<std::string>(args.at(0)) + ": "
                            + std::get<std::string>(args.at(1)));
            return {};
        });
    }
    engine::NativeRegistry::Register(bridge);
    Vantrel::LogAndroidGridge::e(true, "PropsBarBehaviourScript", "m");
    Vantrel::LogAndroidGridge::d(false, "kvz", "boot");
    Vantrel::LogAndroidGridge::i(false, "kvz", "i");
    Vantrel::LogAndroidGridge::w(false, "kvz", "w");
    // Takes the bridge out of the registry while heard is still alive, and keeps later tests from
    // finding a bridge they did not register.
    engine::NativeRegistry::Unregister(Vantrel::LogAndroidGridge::kLogClass);
    EXPECT_EQ(heard, (std::vector<std::string>{"e PropsBarBehaviourScript: m", "d kvz: boot", "i kvz: i", "w kvz: w"}));
    // With a bridge present the lines go there instead of to the engine log, not to both.
    EXPECT_TRUE(EngineLines().empty());
}

namespace {

// As the file service does: each note of what it records is a line in the engine log too.
class EchoingService : public RecordingService {
public:
    // The echo is written before the base class is called, so the recording mutex is not held
    // while the engine log runs its subscribers. A subscriber calling back into the service would
    // otherwise block on a mutex its own thread already holds.
    void DebugLog(const std::string& text) override
    {
        engine::Log::Info("[crash-reporter] " + text);
        RecordingService::DebugLog(text);
    }
};

} // namespace

TEST_F(DebuggerTest, AReporterThatLogsWhatItRecordsIsNotHandedItsOwnLinesAgain)
{
    const auto echoing = std::make_shared<EchoingService>();
    // Replaces the fixture's service before Start, so that set-up and reports go to the echoing
    // one. The fixture's own service member is not the one to check in this test.
    TraceListener::SetService(echoing);
    Debugger::Start(Policy());
    // ForgetAll clears the fixture's service and the engine lines only, so the replacement has to
    // be cleared separately.
    echoing->Forget();
    ForgetAll();

    Debugger::Assert(false);
    Debugger::Application::LogException("Failure: twice");

    ASSERT_EQ(echoing->reports.size(), 2u);
    EXPECT_EQ(echoing->reports[0].name, "Assert");
    EXPECT_EQ(echoing->reports[1].name, "Failure");
    // Each report writes two debug notes, so two reports give four. An echoed note that was
    // handled as a new error would raise this count and the number of reports.
    EXPECT_EQ(echoing->debugLines.size(), 4u);
    // Each note reaches the engine log once, as the plain line it is.
    int recording = 0;
    for (const EngineLine& line : EngineLines()) {
        if (line.text.starts_with("[crash-reporter] Recording exception: ")) {
            ++recording;
            EXPECT_EQ(line.level, engine::LogLevel::Info);
        }
    }
    EXPECT_EQ(recording, 2);
}
