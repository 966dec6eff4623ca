/*
 * Tests the automation server over real sockets, from the paths it answers to how it starts, stops
 * and recovers. Requests are received apart from the game loop, while accepted actions wait in a
 * job queue that the main thread works through frame by frame. Most tests therefore begin a
 * request, run frames until a recorder or the queue shows progress, and only then collect the
 * reply. A long click, which lasts in game time, is the means to keep the queue busy for as long
 * as a test needs.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/UIText.h"
#include "engine/storage/Settings.h"
#include "tests/automation/AutomationFixture.h"
#include "tests/automation/PointerRecorder.h"
#include "tests/support/ListeningSocket.h"

namespace automationtest {
namespace {

constexpr const char* kReady = "Appium-Orvane Socket Server Ready";
constexpr const char* kEmptyError = R"({"status":"13","value":""})";
constexpr const char* kEmptySuccess = R"({"status":"0","value":""})";

using ServerTest = AutomationFixture;

TEST_F(ServerTest, AnswersEachPathByItsPrefix)
{
    struct Case {
        std::string request;
        std::string body;
    };
    // This action answers with an empty success and needs no element, so the tests below also use
    // it to show that the queue is working.
    const std::string zones = R"({"cmd":"action","action":"GetInterstitialZones","params":{}})";
    // The last slash is optional, and text after a known prefix is ignored. An unknown path still
    // gets HTTP status 200; the failure is told only by status "13" in the body.
    const Case cases[] = {
        {HttpProbe::Get("/alive/"), kReady},
        {HttpProbe::Get("/alive"), kReady},
        {HttpProbe::Post("/alive/anything?x=1", "ignored"), kReady},
        {HttpProbe::Post("/action/", zones), kEmptySuccess},
        {HttpProbe::Post("/action", zones), kEmptySuccess},
        {HttpProbe::Get("/"), kEmptyError},
        {HttpProbe::Get("/status"), kEmptyError},
        {HttpProbe::Post("/wd/hub/session", zones), kEmptyError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        const WireReply reply = Exchange(c.request);
        EXPECT_EQ(reply.status, 200);
        EXPECT_TRUE(reply.chunked);
        EXPECT_TRUE(reply.complete);
        EXPECT_EQ(reply.body, c.body);
    }
}

TEST_F(ServerTest, BodiesThatCannotBecomeAJobAreRefusedWithTheirReasonAndNothingIsQueued)
{
    struct Case {
        std::string body;
        std::string valueStart;
    };
    // Forty arrays inside each other, which together with the request object around them make 41
    // levels.
    const std::string deep = std::string(40, '[') + std::string(40, ']');
    // The rows follow the checks: the text must parse, "cmd" must be "action", and "params" must
    // be present and an object. A body with no "cmd", even an array, is reported as an unknown
    // command with an empty name.
    const Case cases[] = {
        {"not json", "[json.exception.parse_error"},
        {"", "[json.exception.parse_error"},
        {R"({"cmd":"other","action":"ClosePopup","params":{}})",
         "Server: Cannot queue an action of unknown command type: other"},
        {R"({"action":"ClosePopup","params":{}})", "Server: Cannot queue an action of unknown command type: "},
        {R"([1,2,3])", "Server: Cannot queue an action of unknown command type: "},
        {R"({"cmd":"action","action":"ClosePopup"})", "JobRequest cannot assign null data"},
        {R"({"cmd":"action","action":"ClosePopup","params":[1]})",
         "JobRequest cannot assign data that is not an object"},
        {R"({"cmd":"action","action":"ClosePopup","params":)" + deep + "}", "Server: the request nests deeper than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const nlohmann::json reply = Send(c.body);
        EXPECT_EQ(reply["status"], "13");
        // Only the start is compared, as the parser's details and the nesting limit follow it.
        EXPECT_TRUE(reply["value"].get<std::string>().starts_with(c.valueStart)) << reply["value"];
        EXPECT_EQ(server->queuedJobCount(), 0u);
    }
}

TEST_F(ServerTest, UnknownActionsAreAnsweredByTheMainThreadAsUnhandled)
{
    // Names are matched with their case: "closepopup" and "adShow" are unknown although ClosePopup
    // and AdShow exist.
    for (const char* action : {"closepopup", "adShow", "NoSuchRequest"}) {
        const nlohmann::json reply = Action(action);
        EXPECT_EQ(reply["status"], "13");
        EXPECT_EQ(reply["value"], std::string("Server: unhandled action: ") + action);
    }
    EXPECT_TRUE(Logged("Server: unhandled action: closepopup"));
}

TEST_F(ServerTest, MalformedAndOversizedRequestsDoNotStopTheServer)
{
    // One byte over the limit, the smallest body that must be refused.
    const std::string huge(Orvane::Server::kMaxBodyBytes + 1, 'x');
    // In turn: no HTTP at all, a length that is not a number, a body that is too large, and a
    // header line of 20000 letters.
    const std::vector<std::string> requests = {
        "NOT HTTP AT ALL\r\n\r\n",
        "POST /action/ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: banana\r\n\r\n{}",
        HttpProbe::Post("/action/", huge),
        std::string("GET /alive/ HTTP/1.1\r\nHost: 127.0.0.1\r\n") + std::string(20000, 'h') + "\r\n\r\n",
    };
    for (const std::string& request : requests) {
        const WireReply reply = Exchange(request);
        // Only the first 60 characters go into the failure message, or the huge body would flood
        // the log.
        EXPECT_NE(reply.status, 200) << request.substr(0, 60);
        // Asked after each bad request, so a failure points to the one that stopped the server.
        EXPECT_EQ(Exchange(HttpProbe::Get("/alive/")).body, kReady);
    }
    EXPECT_EQ(Exchange(HttpProbe::Post("/action/", huge)).status, 413);
}

TEST_F(ServerTest, RepliesAreWrittenInPiecesOfAThousandBytes)
{
    // The reply {"status":"0","value":"<text>"} is 25 bytes around the text.
    engine::SceneObject* label = engine::World::Create("Label");
    // 2475 letters and the 25 bytes around them make 2500, which is sent as 1000, 1000 and 500;
    // the last piece is thus a short one.
    label->AddComponent<engine::UIText>(std::string(2475, 'a'));
    const std::string id = FindId("name", "Label:Text");
    const WireReply reply = Exchange(HttpProbe::Post(
        "/action/",
        nlohmann::json{{"cmd", "action"}, {"action", "GetElementText"}, {"params", {{"elementId", id}}}}.dump()));
    ASSERT_EQ(reply.body.size(), 2500u);
    EXPECT_EQ(reply.chunkSizes, (std::vector<std::size_t>{1000, 1000, 500}));
    EXPECT_TRUE(reply.complete);
}

// The reply to an action sent while another job is queued. The JSON library sorts the keys, so
// status comes before value and the text can be compared as a whole.
std::string BusyReply()
{
    return nlohmann::json{{"status", "13"}, {"value", Orvane::Server::kBusyError}}.dump();
}

// The duration is taken as JSON and not as a number, so that a test can also send text such as
// "soon".
std::string LongClick(const std::string& id, const nlohmann::json& duration)
{
    return HttpProbe::Post("/action/", nlohmann::json{{"cmd", "action"},
                                                      {"action", "TouchLongClickElement"},
                                                      {"params", {{"elementId", id}, {"x", 1}, {"y", 2}, {"duration", duration}}}}
                                           .dump());
}

TEST_F(ServerTest, WhileALongClickHoldsTheJobQueueAliveIsAnsweredAndAnotherActionIsRefused)
{
    engine::SceneObject* piece = engine::World::Create("Piece");
    PointerRecorder* recorder = piece->AddComponent<PointerRecorder>();
    const std::string id = FindId("name", "Piece");
    // Begin returns a future at once. The click needs frames to run, and waiting for it here
    // without running them would block the test.
    auto longClick = Begin(LongClick(id, 1.0));
    // A recorded event means that the press is down, so the job is running and not merely waiting.
    ASSERT_TRUE(StepUntil([&] { return !recorder->events.empty(); }));

    // Game time stands still, so the press lasts; neither answer needs a frame.
    EXPECT_EQ(HttpProbe::Parse(HttpProbe::Exchange(port(), HttpProbe::Get("/alive/"))).body, kReady);
    const WireReply behind = HttpProbe::Parse(HttpProbe::Exchange(
        port(), HttpProbe::Post("/action/", R"({"cmd":"action","action":"GetInterstitialZones","params":{}})")));
    EXPECT_EQ(behind.body, BusyReply());
    // The one job is the click itself: a running job keeps its place in the queue until it is
    // done, and the refused action never got one.
    EXPECT_EQ(server->queuedJobCount(), 1u);
    // A wait of zero seconds only looks whether the reply is there, without blocking.
    EXPECT_NE(longClick.wait_for(std::chrono::seconds(0)), std::future_status::ready);

    EXPECT_EQ(Finish(longClick).body, kEmptySuccess);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"Down(1,2)", "Up(1,2)"}));
    EXPECT_EQ(Action("GetInterstitialZones")["status"], "0") << "free again once the click is answered";
}

TEST_F(ServerTest, ALongClickThatWouldHoldTheQueueIsRefusedUnqueued)
{
    engine::World::Create("Piece");
    const std::string id = FindId("name", "Piece");
    // Two numbers that are too long, a text whose value no double can hold, and a text that is no
    // number. Clicks of 20, 30 and 50 s are accepted in the tests below.
    const nlohmann::json durations[] = {1e30, 60.5, "1e999", "soon"};
    // Each is answered on the HTTP side: no frame needs to run.
    for (const nlohmann::json& duration : durations) {
        SCOPED_TRACE(duration.dump());
        const WireReply reply = Exchange(LongClick(id, duration));
        const nlohmann::json parsed = nlohmann::json::parse(reply.body);
        EXPECT_EQ(parsed["status"], "13");
        // The refusal comes before queueing, so a bad duration never keeps other actions out.
        EXPECT_EQ(server->queuedJobCount(), 0u);
    }
}

TEST_F(ServerTest, AJobWhoseClientLeftIsDroppedAndTheQueueMovesOn)
{
    engine::SceneObject* piece = engine::World::Create("Piece");
    PointerRecorder* recorder = piece->AddComponent<PointerRecorder>();
    const std::string id = FindId("name", "Piece");
    {
        // A bare socket instead of Begin, because the test has to hang up in the middle of the
        // job.
        const int sock = HttpProbe::Open(port());
        ASSERT_GE(sock, 0);
        HttpProbe::SendAll(sock, LongClick(id, 30.0));
        // The client leaves only once the press is down, so it is a running job that has to be
        // dropped and not one still waiting.
        ASSERT_TRUE(StepUntil([&] { return !recorder->events.empty(); }));
        HttpProbe::Close(sock);
    }
    ASSERT_TRUE(StepUntil([&] { return server->queuedJobCount() == 0; }));
    // The log line tells the drop from a click that simply ran out its 30 s, which would empty the
    // queue as well.
    EXPECT_TRUE(Logged("Server: dropped the cancelled job TouchLongClickElement"));
    EXPECT_EQ(Action("GetInterstitialZones")["status"], "0");
}

TEST_F(ServerTest, AJobOverItsTimeBoundIsAnsweredWith13AndDropped)
{
    // Set before the click is sent. A bound of 0.3 s is far below the 30 s press, so the job
    // cannot end by itself first.
    engine::Settings::Set(Orvane::Server::kJobTimeoutSetting, 0.3);
    engine::World::Create("Piece");
    const std::string id = FindId("name", "Piece");
    auto stuck = Begin(LongClick(id, 30.0));
    const WireReply reply = Finish(stuck);
    const nlohmann::json parsed = nlohmann::json::parse(reply.body);
    EXPECT_EQ(parsed["status"], "13");
    EXPECT_EQ(parsed["value"], Orvane::Server::kTimedOutError);
    // The answer may reach the client before the job has left the queue, so frames are run until
    // it is gone. The next action would otherwise be refused as busy.
    ASSERT_TRUE(StepUntil([&] { return server->queuedJobCount() == 0; }));
    EXPECT_EQ(Action("GetInterstitialZones")["status"], "0");
}

TEST_F(ServerTest, AliveAnswersWithinASecondWhileHostileClientsHoldConnections)
{
    std::vector<int> halfSent;
    const std::string body = R"({"cmd":"action","action":"GetInterstitialZones","params":{}})";
    for (int i = 0; i < 10; ++i) {
        const int sock = HttpProbe::Open(port());
        ASSERT_GE(sock, 0);
        const std::string request = HttpProbe::Post("/action/", body);
        // Leaves out the second half of the body, so the server is still waiting for the rest
        // while the connection stays open.
        HttpProbe::SendAll(sock, request.substr(0, request.size() - body.size() / 2));
        halfSent.push_back(sock);
    }
    // Atomic because this thread clears it while the other one reads it.
    std::atomic<bool> dripping{true};
    // A client that sends one byte every 200 ms and never ends its header. With quick answers the
    // rounds below take about 1.5 s, in which some eight bytes go out, so not even the request
    // line is complete.
    std::thread drip([&] {
        const int sock = HttpProbe::Open(port());
        const std::string head = "GET /alive/ HTTP/1.1\r\nX-Slow: ";
        // A socket that could not be opened skips the loop, and the thread ends at once.
        for (std::size_t i = 0; dripping && sock >= 0; ++i) {
            HttpProbe::SendAll(sock, std::string(1, i < head.size() ? head[i] : 'a'));
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        HttpProbe::Close(sock);
    });
    for (int round = 0; round < 3; ++round) {
        const auto sent = std::chrono::steady_clock::now();
        // Calls the probe directly: /alive/ has to be answered without the main thread running a
        // frame.
        EXPECT_EQ(HttpProbe::Parse(HttpProbe::Exchange(port(), HttpProbe::Get("/alive/"))).body, kReady);
        EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(1)) << "round " << round;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    dripping = false;
    // The thread uses a local variable by reference and has to end before it goes; destroying a
    // thread that was not joined would also end the process.
    drip.join();
    for (int sock : halfSent)
        HttpProbe::Close(sock);
}

TEST_F(ServerTest, AFloodOfLongClicksIsRefusedAtOnceBeyondTheQueuedOneAndAliveStaysAnswered)
{
    engine::SceneObject* piece = engine::World::Create("Piece");
    PointerRecorder* recorder = piece->AddComponent<PointerRecorder>();
    const std::string id = FindId("name", "Piece");
    constexpr std::size_t kClicks = 300;
    std::vector<std::future<std::string>> clicks;
    // All 300 are under way before a frame runs, so no click can finish and make room for a second
    // one.
    for (std::size_t i = 0; i < kClicks; ++i)
        clicks.push_back(Begin(LongClick(id, 20.0)));

    // No frame runs yet: one click is queued and every other one is answered without it.
    const auto answered = [&] {
        return std::count_if(clicks.begin(), clicks.end(), [](const std::future<std::string>& click) {
            return click.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
    };
    // A limit in real time: if a reply is missing, the checks below fail instead of the test
    // hanging.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (answered() < static_cast<long>(kClicks - 1) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::size_t refused = 0;
    // Futures cannot be copied, so pointers are kept. They stay valid because the vector no longer
    // grows.
    std::vector<std::future<std::string>*> waiting;
    for (auto& click : clicks) {
        if (click.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            waiting.push_back(&click);
            continue;
        }
        const WireReply reply = HttpProbe::Parse(click.get());
        // Refused by the job queue, or by the listener when more handlers run than it allows.
        const bool clearRefusal = reply.body == BusyReply() || reply.status == 503;
        EXPECT_TRUE(clearRefusal) << reply.status << " " << reply.body;
        refused += clearRefusal ? 1 : 0;
    }
    // With 299 refused and one still waiting, all 300 are accounted for and none was lost or
    // accepted twice.
    EXPECT_EQ(refused, kClicks - 1);
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(server->queuedJobCount(), 1u);
    EXPECT_EQ(HttpProbe::Parse(HttpProbe::Exchange(port(), HttpProbe::Get("/alive/"))).body, kReady);

    // The queued click presses for its 20 s of game time and is then answered.
    ASSERT_TRUE(StepUntil([&] { return !recorder->events.empty(); }));
    // One second more than the press lasts, so the click is over when its reply is collected.
    runtime.AdvanceSeconds(21.0);
    EXPECT_EQ(Finish(*waiting.front()).body, kEmptySuccess);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"Down(1,2)", "Up(1,2)"}));
    EXPECT_EQ(Action("GetInterstitialZones")["status"], "0");
}

TEST_F(ServerTest, AFailedListeningSocketIsLoggedAndTheServerStopsItself)
{
    // The handlers stay with the server, which stops once more when the fixture goes.
    auto stopped = std::make_shared<int>(0);
    server->Stopped.push_back([stopped] { ++*stopped; });
    // The server runs in this process, so its listening socket can be found among the open
    // descriptors by its port.
    const int fd = testsupport::ListeningSocketOn(port());
    ASSERT_GE(fd, 0);

    // Shutdown makes the listener fail but leaves the descriptor open. Closing it here would free
    // its number for reuse while the server still holds it.
    shutdown(fd, SHUT_RDWR);

    ASSERT_TRUE(StepUntil([&] { return server->state() == Orvane::Server::EServerState::STOPPED; }));
    // The stop has been carried through: the server is not left halfway between two states.
    EXPECT_EQ(server->stateTransition(), Orvane::Server::EServerStateTransition::NONE);
    EXPECT_FALSE(server->AcceptConnections());
    EXPECT_EQ(*stopped, 1);
    EXPECT_TRUE(Logged("Server: Stopped Orvane Server"));
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                            [](const std::string& line) { return line.find("listening socket") != std::string::npos; }));

    // Enabled again, it listens afresh.
    server->sceneObject()->SetActive(false);
    server->sceneObject()->SetActive(true);
    EXPECT_EQ(server->state(), Orvane::Server::EServerState::STARTED);
    EXPECT_EQ(Exchange(HttpProbe::Get("/alive/")).body, kReady);
}

TEST_F(ServerTest, StoppingWithARequestInFlightAnswersItWithAnErrorAndDoesNotHang)
{
    engine::SceneObject* piece = engine::World::Create("Piece");
    PointerRecorder* recorder = piece->AddComponent<PointerRecorder>();
    const std::string id = FindId("name", "Piece");
    auto longClick =
        Begin(HttpProbe::Post("/action/", nlohmann::json{{"cmd", "action"},
                                                         {"action", "TouchLongClickElement"},
                                                         {"params", {{"elementId", id}, {"duration", 50.0}}}}
                                              .dump()));
    // Waits for the press, so the stop below meets a job that is already running.
    ASSERT_TRUE(StepUntil([&] { return !recorder->events.empty(); }));

    // Takes effect within the call: the state and the empty queue are checked without running a
    // frame.
    server->sceneObject()->SetActive(false);
    EXPECT_EQ(server->state(), Orvane::Server::EServerState::STOPPED);
    EXPECT_EQ(server->queuedJobCount(), 0u);
    // The press would last 50 s of game time and no frame runs any more, so only the stop can end
    // this wait. The 30 s are real time and keep a hang from blocking the test run.
    ASSERT_EQ(longClick.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    const WireReply reply = HttpProbe::Parse(longClick.get());
    // Either the error reply was written before the listener closed, or the connection ended.
    if (!reply.body.empty() && reply.status == 200) {
        const nlohmann::json parsed = nlohmann::json::parse(reply.body);
        EXPECT_EQ(parsed["status"], "13");
        EXPECT_EQ(parsed["value"], Orvane::Server::kStoppedError);
    }
    EXPECT_TRUE(Logged("Server: Stopped Orvane Server"));
}

TEST_F(ServerTest, DisablingAndEnablingRestartsTheListenerOnTheSamePort)
{
    const int first = port();
    ASSERT_GT(first, 0);
    // Fixes the number that the system picked, so that the restart has to take the same port
    // again.
    engine::Settings::Set(Orvane::Server::kPortSetting, first);
    // The handlers stay with the server, which stops once more when the fixture goes.
    auto started = std::make_shared<int>(0);
    auto stopped = std::make_shared<int>(0);
    // Added after the server has already started, so the first start is not counted and one
    // restart gives 1 for each counter.
    server->Started.push_back([started] { ++*started; });
    server->Stopped.push_back([stopped] { ++*stopped; });

    server->sceneObject()->SetActive(false);
    EXPECT_FALSE(server->AcceptConnections());
    // A stopped server reports port 0, not the one it had.
    EXPECT_EQ(port(), 0);
    server->sceneObject()->SetActive(true);
    EXPECT_EQ(server->state(), Orvane::Server::EServerState::STARTED);
    EXPECT_EQ(port(), first);
    EXPECT_EQ(Exchange(HttpProbe::Get("/alive/")).body, kReady);
    EXPECT_EQ(*started, 1);
    EXPECT_EQ(*stopped, 1);
    EXPECT_EQ(server->ListenerURI(), "http://127.0.0.1:" + std::to_string(first));
}

TEST_F(ServerTest, APortInUseLeavesTheServerStoppedWithAnError)
{
    // The fixture's server already listens on this port, so the second one is sent to an address
    // that is taken.
    engine::Settings::Set(Orvane::Server::kPortSetting, port());
    engine::SceneObject* second = engine::World::Create("Second");
    // Adding the component makes it try to start at once, so the outcome can be checked without a
    // frame.
    Orvane::Server* other = second->AddComponent<Orvane::Server>();
    EXPECT_EQ(other->state(), Orvane::Server::EServerState::STOPPED);
    // A failed start has to end as a plain stop; a transition left open would show here.
    EXPECT_EQ(other->stateTransition(), Orvane::Server::EServerStateTransition::NONE);
    EXPECT_FALSE(other->AcceptConnections());
    EXPECT_FALSE(errors.empty());
}

TEST_F(ServerTest, EachJobIsLoggedWhenTheMainThreadRunsIt)
{
    Action("GetInterstitialZones");
    EXPECT_TRUE(Logged("Process.Orvane.Requests.GetInterstitialZones"));
    EXPECT_TRUE(Logged("Server: Started Orvane Server"));
    // Runs one more frame before looking for this line, which unlike the two above is not expected
    // straight after the reply.
    runtime.StepFrames(1);
    EXPECT_TRUE(Logged("Server started"));
}

}  // namespace
}  // namespace automationtest
