/*
 * Tests how TraceListener turns log lines and unhandled exceptions into reports. A text is split
 * into name and reason at a delimiter, spaces become underscores, and a line built from both goes
 * on top of the stack before the service records it. Plain log lines and warnings make no report.
 * The fixture sets a policy but does not call Debugger::Start, so the handlers are called directly
 * and the default table is absent until Init runs. The tests outside the fixture cover the
 * splitting alone and the refusal to report without a policy.
 */
#include "logging_fixture.h"

#include <stdexcept>

using namespace logging_test;
using Vantrel::Diagnostics::Debugger;
using Vantrel::Diagnostics::LogType;
using Vantrel::Diagnostics::TraceListener;

namespace {

class TraceListenerTest : public LoggingTest {
protected:
    void SetUp() override
    {
        LoggingTest::SetUp();
        // Runs after the base set-up has installed the recording service. Both switches are false
        // at this point, which the policy answers as outside the EU, so reports are allowed.
        TraceListener::SetPolicy(Policy());
    }
};

} // namespace

TEST(TraceListenerPartsTest, SplitsAtTheFirstDelimiterAndTrims)
{
    struct Case {
        const char* message;
        const char* delim;
        const char* first;
        const char* second;
    };
    // Only the first delimiter splits, so "a:b:c" keeps "b:c" whole, and both parts lose their
    // outer spaces. Without a delimiter the name falls back to "Exception" and the whole text
    // becomes the second part.
    const Case cases[] = {
        {"Load failed: level 3", ":", "Load failed", "level 3"},
        {"a:b:c", ":", "a", "b:c"},
        {"  spaced  :  out  ", ":", "spaced", "out"},
        {"trailing:", ":", "trailing", ""},
        {"no colon here", ":", "Exception", "no colon here"},
        {"first\nsecond\nthird", "\n", "first", "second\nthird"},
        {"", ":", "Exception", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TraceListener::GetMessageParts(c.message, c.delim), std::make_pair(std::string(c.first), std::string(c.second)))
            << c.message;
    }
}

TEST_F(TraceListenerTest, LogLinesBecomeReportsByType)
{
    struct Case {
        std::string condition;
        LogType type;
        bool reported;
        std::string name;
        std::string reason;
        std::string stack;
    };
    // Errors split at the first colon, but assertions at the first newline, since frames such as
    // "Game::Place(int)" contain colons themselves. The first line becomes the reason and the rest
    // the stack. An assertion without a newline therefore gets the fallback "Exception" as its
    // reason, and its whole text becomes the stack.
    const Case cases[] = {
        {"just a warning", LogType::Warning, false, "", "", ""},
        {"just a line", LogType::Log, false, "", "", ""},
        {"Load failed: level 3", LogType::Error, true, "Load_failed", "level_3", "level_3.Load_failed()\nframe"},
        {"no colon here", LogType::Error, true, "Exception", "no_colon_here", "no_colon_here.Exception()\nframe"},
        {"Bad thing: it broke", LogType::Exception, true, "Bad_thing", "it_broke", "it_broke.Bad_thing()\nframe"},
        // An exception line carrying the assertion mark is an assertion: first line, then the rest.
        {"[ASSERT]_Game::Place(int) +0x1f\nGame::Run()", LogType::Exception, true, "Assert",
         "Game::Place(int)_+0x1f", "Game::Place(int)_+0x1f.Assert()\nGame::Run()"},
        {"Assert: only line", LogType::Assert, true, "Exception", "Exception", "Exception.Exception()\nAssert: only line"},
    };
    for (const Case& c : cases) {
        service->Forget();
        // "frame" is passed as the stack in every row, but it shows up only in the error and plain
        // exception reports. Assertions bring their stack inside the text, so the argument is not
        // used for them.
        TraceListener::OnLogCallbackHandler(c.condition, "frame", c.type);
        ASSERT_EQ(service->reports.size(), c.reported ? 1u : 0u) << c.condition;
        if (c.reported) {
            EXPECT_EQ(service->reports[0].name, c.name) << c.condition;
            EXPECT_EQ(service->reports[0].reason, c.reason) << c.condition;
            EXPECT_EQ(service->reports[0].stack, c.stack) << c.condition;
            // Each report writes two debug notes. Forget at the top of the loop clears them, so
            // the count does not grow from row to row.
            EXPECT_EQ(service->debugLines.size(), 2u);
        }
    }
}

TEST_F(TraceListenerTest, ALineWithoutStackTakesTheCurrentOne)
{
    // No stack is passed, so the listener has to collect one itself. Its frames vary, so the
    // checks ask just for the heading line and for something after it.
    TraceListener::OnLogCallbackHandler("Broken: x", "", LogType::Error);
    ASSERT_EQ(service->reports.size(), 1u);
    const std::string prefix = "x.Broken()\n";
    ASSERT_EQ(service->reports[0].stack.rfind(prefix, 0), 0u);
    EXPECT_GT(service->reports[0].stack.size(), prefix.size());
}

TEST_F(TraceListenerTest, OnlyThePlainBaseExceptionIsReportedWhenUnhandled)
{
    // These three must be ignored: a class derived from std::exception, a thrown value that is no
    // std::exception at all, and a null pointer that holds no exception.
    TraceListener::OnUnresolvedExceptionHandler(std::make_exception_ptr(std::runtime_error("derived")));
    TraceListener::OnUnresolvedExceptionHandler(std::make_exception_ptr(42));
    TraceListener::OnUnresolvedExceptionHandler(nullptr);
    EXPECT_TRUE(service->reports.empty());

    TraceListener::OnUnresolvedExceptionHandler(std::make_exception_ptr(std::exception()));
    ASSERT_EQ(service->reports.size(), 1u);
    // Its text "std::exception" is split at the first colon like any other.
    EXPECT_EQ(service->reports[0].name, "std");
    // The split takes away one colon of the two, so the second stays at the front of the reason.
    EXPECT_EQ(service->reports[0].reason, ":exception");
}

TEST_F(TraceListenerTest, DefaultTableNeedsInitFirst)
{
    // Without a table the pair cannot be stored; the call logs one error that names the key and
    // value and leaves the table absent.
    TraceListener::AddDefaultTable("k", "v");
    EXPECT_FALSE(TraceListener::DefaultTable());
    const auto lines = EngineLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
    EXPECT_EQ(lines[0].text, "AddDefaultTable defaultTable is null : k/v");

    // The key "a" is given twice on purpose: the later value wins, and the table holds one entry
    // for it.
    TraceListener::Init({{"a", "1"}, {"a", "2"}});
    TraceListener::AddDefaultTable("k", "v");
    const auto table = TraceListener::DefaultTable();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->at("a"), "2");
    EXPECT_EQ(table->at("k"), "v");
    EXPECT_EQ(table->size(), 4u); // startup, session, a, k
}

// Uses no fixture, because the fixture would set a policy. A service is installed all the same, so
// the empty lists show that the missing policy holds the calls back and not a missing receiver.
TEST(TraceListenerConsentTest, NothingIsReportedBeforeAPolicyIsSet)
{
    auto service = std::make_shared<RecordingService>();
    TraceListener::SetService(service);
    EXPECT_FALSE(TraceListener::CrashReportingAllowed());
    TraceListener::ReportNonFatal("a: b", "s");
    TraceListener::Breadcrumb("line");
    EXPECT_TRUE(service->reports.empty());
    EXPECT_TRUE(service->lines.empty());
}
