/*
 * Sends touch requests to the automation server and checks which pointer events reach a scene
 * object, with what coordinates and reply. A recorder and a click-counting item sit on the same
 * object, so a test can tell what each of them heard. Single touches go through Action, which
 * returns the reply; long clicks go through Begin, so that frames and game time can move between
 * press and release before Finish collects the reply.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "shell/UIItem.h"
#include "tests/automation/AutomationFixture.h"
#include "tests/automation/PointerRecorder.h"

namespace automationtest {
namespace {

using Json = nlohmann::json;
using Events = std::vector<std::string>;

// A piece on the board: a collider, a recording pointer handler and a sprite-kit item.
class TouchTest : public AutomationFixture {
protected:
    TouchTest()
    {
        piece = engine::World::Create("Piece");
        piece->AddComponent<engine::BoxCollider>(engine::Vec3{1, 1, 1});
        recorder = piece->AddComponent<PointerRecorder>();
        item = piece->AddComponent<Vantrel::UIItem>();
        item->Subscribe(Vantrel::UIItemEvent::Click, [this](Vantrel::UIItem&) { ++itemClicks; });
        id = FindId("name", "Piece");
    }

    // Builds the raw body because a long click is posted without waiting for its reply; 7 and 8
    // are the coordinates that the recorded events must show.
    std::string LongClickBody(double duration) const
    {
        return Json{{"cmd", "action"},
                    {"action", "TouchLongClickElement"},
                    {"params", {{"elementId", id}, {"x", 7}, {"y", 8}, {"duration", duration}}}}
            .dump();
    }
    // A wait of zero seconds only polls: blocking here would stop the frames that the release
    // depends on.
    bool Pending(std::future<std::string>& exchange) const
    {
        return exchange.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
    }

    engine::SceneObject* piece = nullptr;
    PointerRecorder* recorder = nullptr;
    Vantrel::UIItem* item = nullptr;
    int itemClicks = 0;
    std::string id;
};

TEST_F(TouchTest, EachRequestDeliversItsEventToTheElementsObject)
{
    struct Case {
        std::string action;
        Events events;
        std::string pressPosition;
        int itemClicks;
    };
    const Case cases[] = {
        {"ClickElement", {"Click(3,4)"}, "(3,4)", 1},
        {"TouchDownElement", {"Down(3,4)"}, "(0,0)", 0},
        {"TouchMoveElement", {"Drag(3,4)"}, "(0,0)", 0},
        // The item was pressed by the touch-down above, so this release is its click.
        {"TouchUpElement", {"Up(3,4)"}, "(0,0)", 1},
    };
    // The rows run in order on one piece and only the recordings are cleared between them, so a
    // press made in one row still counts in a later one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        recorder->events.clear();
        recorder->pressPositions.clear();
        itemClicks = 0;
        // Sending y as the text "4" checks that numeric text is accepted as a number, while "left"
        // below gets status 13.
        const Json reply = Action(c.action, {{"elementId", id}, {"x", 3}, {"y", "4"}});
        EXPECT_EQ(reply.dump(), R"({"status":"0","value":""})");
        EXPECT_EQ(recorder->events, c.events);
        EXPECT_EQ(recorder->pressPositions, Events{c.pressPosition});
        EXPECT_EQ(itemClicks, c.itemClicks);
    }
    const Json bad = Action("ClickElement", {{"elementId", id}, {"x", "left"}});
    EXPECT_EQ(bad["status"], "13");
    EXPECT_EQ(bad["value"], "Parameter \"x\" must be a number");
}

TEST_F(TouchTest, DisabledHandlersAndInactiveObjectsHearNothing)
{
    // Only the recorder is disabled, so the item on the same object still counts its click.
    recorder->SetEnabled(false);
    Action("ClickElement", {{"elementId", id}});
    EXPECT_TRUE(recorder->events.empty());
    EXPECT_EQ(itemClicks, 1);

    recorder->SetEnabled(true);
    // An inactive object silences both components, yet each request still answers status 0.
    piece->SetActive(false);
    itemClicks = 0;
    EXPECT_EQ(Action("TouchDownElement", {{"elementId", id}})["status"], "0");
    EXPECT_EQ(Action("ClickElement", {{"elementId", id}})["status"], "0");
    EXPECT_TRUE(recorder->events.empty());
    EXPECT_EQ(itemClicks, 0);
}

TEST_F(TouchTest, ComplexTapGoesToTheServersOwnObject)
{
    // The request carries no elementId, so the tap must land on the server's object and leave the
    // piece's recorder empty.
    PointerRecorder* own = server->sceneObject()->AddComponent<PointerRecorder>();
    EXPECT_EQ(Action("ComplexTapElement", {{"x", 5}, {"y", 6}})["status"], "0");
    EXPECT_EQ(own->events, Events{"Click(5,6)"});
    EXPECT_TRUE(recorder->events.empty());
}

TEST_F(TouchTest, ALongClickHoldsTheRequestOpenUntilItsGameTimeHasPassed)
{
    auto exchange = Begin(HttpProbe::Post("/action/", LongClickBody(1.5)));
    ASSERT_TRUE(StepUntil([&] { return !recorder->events.empty(); }));
    const double pressedAt = engine::Time::time();
    EXPECT_EQ(recorder->events, Events{"Down(7,8)"});
    EXPECT_EQ(recorder->pressPositions, Events{"(7,8)"});

    // Game time stopped: the release waits however many frames go by.
    engine::Time::SetTimeScale(0);
    for (int frame = 0; frame < 120; ++frame)
        runtime.StepFrames(1);
    EXPECT_EQ(recorder->events.size(), 1u);
    engine::Time::SetTimeScale(1);

    // One of the 1.5 seconds has now passed, so the reply must still be pending; Up is due half a
    // second later.
    runtime.AdvanceSeconds(1.0);
    EXPECT_EQ(recorder->events.size(), 1u);
    EXPECT_TRUE(Pending(exchange));
    const WireReply reply = Finish(exchange);
    EXPECT_EQ(reply.body, R"({"status":"0","value":""})");
    EXPECT_EQ(recorder->events, (Events{"Down(7,8)", "Up(7,8)"}));
    EXPECT_GE(engine::Time::time() - pressedAt, 1.5 - 1e-6);
}

TEST_F(TouchTest, ALongClickOfNoDurationReleasesOnTheNextFrame)
{
    // A negative duration must act like zero: Down alone is recorded first, and a single further
    // frame brings Up.
    for (double duration : {0.0, -2.0}) {
        recorder->events.clear();
        auto exchange = Begin(HttpProbe::Post("/action/", LongClickBody(duration)));
        ASSERT_TRUE(StepUntil([&] { return !recorder->events.empty(); }));
        EXPECT_EQ(recorder->events, Events{"Down(7,8)"});
        runtime.StepFrames(1, 0.0);
        EXPECT_EQ(recorder->events, (Events{"Down(7,8)", "Up(7,8)"}));
        EXPECT_EQ(Finish(exchange).body, R"({"status":"0","value":""})");
    }
}

TEST_F(TouchTest, AnElementDestroyedDuringALongClickEndsItWithAnError)
{
    auto exchange = Begin(HttpProbe::Post("/action/", LongClickBody(5)));
    ASSERT_TRUE(StepUntil([&] { return !recorder->events.empty(); }));
    // Destroyed well before the 5 seconds are over. The recorder goes with the piece, so only the
    // reply can be checked from here on.
    engine::World::Destroy(piece);
    const WireReply reply = Finish(exchange);
    const Json parsed = Json::parse(reply.body);
    EXPECT_EQ(parsed["status"], "13");
    EXPECT_EQ(parsed["value"], "no such element: " + id);
}

}  // namespace
}  // namespace automationtest
