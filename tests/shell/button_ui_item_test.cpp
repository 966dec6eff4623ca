// The sprite kit's UI item: which of down, up, click and release each pointer story raises,
// presses on child items passed to a collecting parent, and messages to the target.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "shell/UIItem.h"
#include "tests/shell/pointer_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using Vantrel::UIItem;
using Vantrel::UIItemEvent;

using Journal = std::vector<std::string>;

// Answers "OnTap" with the name of the item that sent it.
class TapReceiver : public engine::Component {
public:
    explicit TapReceiver(Journal& journal) {
        Answer("OnTap", [&journal](const std::any& arg) {
            // The message carries the sending item as UIItem*. Any other type in the argument
            // makes any_cast throw, so this checks the type as well as the sender.
            journal.push_back("message from " + std::any_cast<UIItem*>(arg)->sceneObject()->name());
        });
    }
};

// Records every event of every item in one shared journal, so tests can compare the order between
// items and not only within one.
class UIItemTest : public shelltest::PointerFixture {
protected:
    UIItem* MakeItem(const std::string& name, Vec3 at, Vec2 size, engine::SceneObject* parent = nullptr) {
        engine::SceneObject* object = engine::World::Create(name, parent);
        object->transform().SetPosition(at);
        object->AddComponent<engine::BoxCollider>(Vec3{size.x, size.y, 1});
        auto* item = object->AddComponent<UIItem>();
        Listen(*item);
        return item;
    }

    void Listen(UIItem& item) {
        const std::string name = item.sceneObject()->name();
        // Indexed by the numeric value of UIItemEvent, so the order must follow the enum and there
        // must be a name for each of the kEventCount events.
        const char* names[] = {"down", "up", "click", "release"};
        for (int i = 0; i < UIItem::kEventCount; ++i) {
            // The name is copied into the handler, since the local string is gone when the event
            // arrives.
            item.Subscribe(static_cast<UIItemEvent>(i), [this, name, event = names[i]](UIItem&) {
                journal.push_back(name + " " + event);
            });
        }
    }

    Journal journal;
};

constexpr Vec3 kOn{0, 0, 0};
constexpr Vec3 kOff{3, 3, 0};

TEST_F(UIItemTest, EventsOfEachPointerStory) {
    MakeItem("button", kOn, {2, 2});
    struct Case {
        const char* story;
        std::vector<Vec3> path;  // press, moves, release
        Journal events;
    };
    // Sliding off raises "up" at once, and the later release outside adds only "release", without
    // a click. Sliding back raises "down" again, so that story has two pairs of down and up but
    // one click and one release. A press that began outside raises nothing, even if it ends on the
    // button.
    const Case cases[] = {
        {"tap", {kOn, kOn}, {"button down", "button up", "button click", "button release"}},
        {"slide off and release outside", {kOn, kOff, kOff}, {"button down", "button up", "button release"}},
        {"slide off and back", {kOn, kOff, kOn, kOn},
         {"button down", "button up", "button down", "button up", "button click", "button release"}},
        {"press outside, release on it", {kOff, kOn, kOn}, {}},
    };
    for (const Case& c : cases) {
        journal.clear();
        Press(c.path.front());
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) MoveTo(c.path[i]);
        Release(c.path.back());
        EXPECT_EQ(journal, c.events) << c.story;
    }
}

TEST_F(UIItemTest, ChildPressesReachOnlyACollectingParent) {
    // The parent covers x -2 to 2 at z 0.5 to 1.5, the knob x 0.5 to 1.5 at z -0.5 to 0.5. A press
    // at x 1 lies over both and meets the knob, which is in front.
    UIItem* parent = MakeItem("switch", {0, 0, 1}, {4, 2});
    MakeItem("knob", {1, 0, 0}, {1, 1}, parent->sceneObject());
    Press({1, 0, 0});
    Release({1, 0, 0});
    // The parent hears nothing by default, although the pointer is over its area too.
    EXPECT_EQ(journal, (Journal{"knob down", "knob up", "knob click", "knob release"}));

    journal.clear();
    parent->registerPressFromChildren = true;
    Press({1, 0, 0});
    EXPECT_TRUE(parent->isPressed());
    Release({1, 0, 0});
    // Each event goes to the child and then to the parent before the next one is raised, so the
    // two sequences interleave.
    EXPECT_EQ(journal, (Journal{"knob down", "switch down", "knob up", "switch up", "knob click", "switch click",
                                "knob release", "switch release"}));
    EXPECT_FALSE(parent->isPressed());
}

TEST_F(UIItemTest, MessagesGoToTheTargetOnlyWhileOneIsSet) {
    UIItem* item = MakeItem("button", kOn, {2, 2});
    engine::SceneObject* target = engine::World::Create("popup");
    // The receiver sits on an object that is never pressed itself, so the message can only arrive
    // through the item's target.
    target->AddComponent<TapReceiver>(journal);
    item->SetMessage(UIItemEvent::Click, "OnTap");
    item->SetMessageTarget(target);
    Press(kOn);
    Release(kOn);
    // The message follows the click's subscribers and still comes before the release.
    EXPECT_EQ(journal, (Journal{"button down", "button up", "button click", "message from button", "button release"}));

    journal.clear();
    // The message name stays set; clearing the target alone is enough to stop the sending, and
    // subscribers go on hearing the events.
    item->SetMessageTarget(nullptr);
    Press(kOn);
    Release(kOn);
    EXPECT_EQ(journal, (Journal{"button down", "button up", "button click", "button release"}));
}

TEST_F(UIItemTest, UnsubscribedHandlersHearNothing) {
    UIItem* item = MakeItem("button", kOn, {2, 2});
    int heard = 0;
    const UIItem::SubscriptionId id = item->Subscribe(UIItemEvent::Click, [&heard](UIItem&) { ++heard; });
    // Removes only the handler with this id; the journal's own click handler from Listen stays
    // subscribed.
    item->Unsubscribe(id);
    Press(kOn);
    Release(kOn);
    EXPECT_EQ(heard, 0);
}

}  // namespace
