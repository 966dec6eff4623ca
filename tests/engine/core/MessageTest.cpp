/*
 * Checks how named messages travel to components: to one object, down a tree, or to each root in
 * the world. Components register handlers with Answer in their constructors, and Listener writes
 * what it receives into the fixture's journal, so the tests can compare who was reached and in
 * which order. A table of cases covers sends that nobody answers, and the last tests cover
 * handlers that throw or change the object while it is answering.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/EngineScenes.h"
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "tests/engine/core/LogCapture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Journal = std::vector<std::string>;

// Answers the names it is given, writing "<object>.<tag>:<message>(<int arg or ->)".
class Listener : public Component {
public:
    Listener(Journal& journal, std::string tag, std::vector<std::string> names) : journal_(journal), tag_(std::move(tag)) {
        for (const std::string& n : names) {
            // The name is captured by copy, since the handler is called long after the
            // constructor's vector is gone.
            Answer(n, [this, n](const std::any& arg) {
                // The pointer form of any_cast gives null for an empty argument or another type
                // instead of throwing; both are written as "-".
                const int* value = std::any_cast<int>(&arg);
                journal_.push_back(sceneObject()->name() + "." + tag_ + ":" + n + "(" +
                                   (value ? std::to_string(*value) : "-") + ")");
            });
        }
    }

private:
    Journal& journal_;
    std::string tag_;
};

class MessageTest : public ::testing::Test {
protected:
    // Members die in reverse order: the capture first, then the runtime, and the journal last, so
    // components torn down with the runtime still have a valid reference.
    Journal journal;
    HeadlessRuntime runtime;
    testing::LogCapture log;
};

TEST_F(MessageTest, SendReachesEveryAnsweringComponentOfTheObjectOnly) {
    SceneObject* root = World::Create("root");
    root->AddComponent<Listener>(journal, "a", std::vector<std::string>{"OnEnterScene"});
    root->AddComponent<Listener>(journal, "b", std::vector<std::string>{"Other"});
    root->AddComponent<Listener>(journal, "c", std::vector<std::string>{"OnEnterScene", "Other"});
    World::Create("child", root)->AddComponent<Listener>(journal, "d", std::vector<std::string>{"OnEnterScene"});

    // The 7 travels as a std::any holding an int. b is passed over because it doesn't know the
    // name, and d because it sits on a child.
    EXPECT_TRUE(root->SendMessage("OnEnterScene", 7));
    EXPECT_THAT(journal, ElementsAre("root.a:OnEnterScene(7)", "root.c:OnEnterScene(7)"));
}

TEST_F(MessageTest, BroadcastReachesActiveObjectsBelowDepthFirst) {
    SceneObject* root = World::Create("root");
    SceneObject* left = World::Create("left", root);
    SceneObject* leftLeaf = World::Create("leftLeaf", left);
    SceneObject* hidden = World::Create("hidden", root);
    SceneObject* right = World::Create("right", root);
    hidden->SetActive(false);
    // The hidden object gets a listener too, so its absence from the journal comes from being
    // inactive, not from having nobody to answer.
    for (SceneObject* o : {root, left, leftLeaf, hidden, right}) {
        o->AddComponent<Listener>(journal, "x", std::vector<std::string>{"Ping"});
    }
    EXPECT_TRUE(root->BroadcastMessage("Ping"));
    // leftLeaf comes before right: each branch is finished before the next sibling begins.
    EXPECT_THAT(journal, ElementsAre("root.x:Ping(-)", "left.x:Ping(-)", "leftLeaf.x:Ping(-)", "right.x:Ping(-)"));
}

TEST_F(MessageTest, BroadcastToEveryRootIncludesKeptObjects) {
    World::Create("first")->AddComponent<Listener>(journal, "x", std::vector<std::string>{"OnAppVersionChanged"});
    SceneObject* kept = World::Create("kept");
    kept->AddComponent<Listener>(journal, "x", std::vector<std::string>{"OnAppVersionChanged"});
    // Moves the object behind the loaded scene's roots, so it is reached last although it was made
    // before "second".
    EngineScenes::DontDestroyOnLoad(kept);
    // Its parent "second" has no listener, which must not keep the broadcast from going further
    // down.
    World::Create("child", World::Create("second"))
        ->AddComponent<Listener>(journal, "x", std::vector<std::string>{"OnAppVersionChanged"});

    EXPECT_TRUE(World::BroadcastMessage("OnAppVersionChanged", 3));
    EXPECT_THAT(journal, ElementsAre("first.x:OnAppVersionChanged(3)", "child.x:OnAppVersionChanged(3)",
                                     "kept.x:OnAppVersionChanged(3)"));
}

// One row of the table: "label" becomes the end of the test's name, and "errors" is the number of
// error lines expected.
struct ReceiverCase {
    const char* label;
    bool broadcast;
    bool inactive;
    SendOptions options;
    int errors;
};

class MissingReceiverTest : public MessageTest, public ::testing::WithParamInterface<ReceiverCase> {};

TEST_P(MissingReceiverTest, IsAnErrorOnlyWhenRequired) {
    const ReceiverCase c = GetParam();
    SceneObject* o = World::Create("target");
    o->AddComponent<Listener>(journal, "x", std::vector<std::string>{"Known"});
    if (c.inactive) o->SetActive(false);
    // The inactive rows send a name the listener does answer, so only the inactive object can be
    // what stops it.
    const std::string message = c.inactive ? "Known" : "Unknown";
    // The {} is an empty argument. Both calls return false when nobody answers, whether or not a
    // receiver is required; the option only decides if an error is logged.
    const bool answered = c.broadcast ? o->BroadcastMessage(message, {}, c.options) : o->SendMessage(message, {}, c.options);
    EXPECT_FALSE(answered);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(log.Count(LogLevel::Error), c.errors);
    if (c.errors) {
        EXPECT_TRUE(log.Contains(LogLevel::Error, message));
    }
}

// The lambda at the end names each test after its label, so labels must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, MissingReceiverTest,
    ::testing::Values(ReceiverCase{"SendOptional", false, false, SendOptions::DontRequireReceiver, 0},
                      ReceiverCase{"SendRequired", false, false, SendOptions::RequireReceiver, 1},
                      ReceiverCase{"BroadcastOptional", true, false, SendOptions::DontRequireReceiver, 0},
                      ReceiverCase{"BroadcastRequired", true, false, SendOptions::RequireReceiver, 1},
                      ReceiverCase{"InactiveOptional", false, true, SendOptions::DontRequireReceiver, 0},
                      ReceiverCase{"InactiveRequired", false, true, SendOptions::RequireReceiver, 1}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(MessageTest, DisabledComponentStillAnswers) {
    SceneObject* o = World::Create("o");
    // Disabling stops a component's updates but not its messages; only an inactive object is
    // passed over.
    o->AddComponent<Listener>(journal, "x", std::vector<std::string>{"Ping"})->SetEnabled(false);
    EXPECT_TRUE(o->SendMessage("Ping"));
    EXPECT_THAT(journal, ElementsAre("o.x:Ping(-)"));
}

class Answering : public Component {
public:
    // A handler may take the argument or leave it out. A second Answer under the same name
    // replaces the first, so "Twice" writes only "new".
    Answering(Journal& journal) : journal_(journal) {
        Answer("NoArgument", [this] { journal_.push_back("no argument"); });
        Answer("Throws", [](const std::any&) { throw std::runtime_error("handler broke"); });
        Answer("Twice", [this] { journal_.push_back("old"); });
        Answer("Twice", [this] { journal_.push_back("new"); });
    }

private:
    Journal& journal_;
};

TEST_F(MessageTest, HandlerFormsAndFailures) {
    SceneObject* o = World::Create("o");
    auto* c = o->AddComponent<Answering>(journal);
    // Added after the component that throws, to show that the exception doesn't end the send.
    o->AddComponent<Listener>(journal, "after", std::vector<std::string>{"Throws"});
    EXPECT_TRUE(c->Answers("Twice"));
    EXPECT_FALSE(c->Answers("Nope"));

    o->SendMessage("NoArgument");
    o->SendMessage("Twice");
    // A handler that throws still counts as an answer, so the result is true while the error goes
    // to the log.
    EXPECT_TRUE(o->SendMessage("Throws"));
    EXPECT_THAT(journal, ElementsAre("no argument", "new", "o.after:Throws(-)"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "handler broke"));
}

// Its handler grows the object, sends again and replaces itself: all while being answered.
class Reentrant : public Component {
public:
    explicit Reentrant(Journal& journal) : journal_(journal) {
        Answer("Grow", [this] {
            journal_.push_back("grow");
            // The new component joins while "Grow" is still being sent: it gets the nested "Echo"
            // at once and then the rest of the running "Grow".
            sceneObject()->AddComponent<Listener>(journal_, "added", std::vector<std::string>{"Grow", "Echo"});
            sceneObject()->SendMessage("Echo");
            // Replaces the handler that is running at this moment. The call in progress finishes
            // as the old one, and the new one is used from the next send.
            Answer("Grow", [this] { journal_.push_back("replaced"); });
        });
    }

private:
    Journal& journal_;
};

TEST_F(MessageTest, HandlersMayChangeTheObjectWhileAnswering) {
    SceneObject* o = World::Create("o");
    o->AddComponent<Reentrant>(journal);
    o->SendMessage("Grow");
    o->SendMessage("Grow");
    // The first send gives the first three entries: the old handler, its nested Echo, then Grow
    // for the added component. The second send gives the last two, from the replacement and the
    // same added component.
    EXPECT_THAT(journal, ElementsAre("grow", "o.added:Echo(-)", "o.added:Grow(-)", "replaced", "o.added:Grow(-)"));
}

}  // namespace
}  // namespace engine
