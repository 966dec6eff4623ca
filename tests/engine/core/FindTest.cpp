/*
 * Builds a small tree of objects and searches it by path, component type and tag, with inactive
 * objects left out or let in. Results follow the order of the tree, so the same name in two places
 * has a defined first match, and moving siblings changes which one that is.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Two component types that differ only in type, so that a search for one must pass over the other.
class Marker : public Component {};
class Other : public Component {};

// Form/Days/{Day1, Day2}, Form/Hidden(inactive)/Inner, Panel/Days/Day1 (a second "Day1").
class FindTest : public ::testing::Test {
public:
    FindTest() {
        // The order of creation matters: Form comes before Panel, so a plain search for Day1 finds
        // the one under Form.
        form = World::Create("Form");
        days = World::Create("Days", form);
        day1 = World::Create("Day1", days);
        day2 = World::Create("Day2", days);
        hidden = World::Create("Hidden", form);
        inner = World::Create("Inner", hidden);
        // Only Hidden itself is switched off. Inner is inactive through its parent alone, which
        // the searches must respect.
        hidden->SetActive(false);
        panel = World::Create("Panel");
        panelDay1 = World::Create("Day1", World::Create("Days", panel));
    }

    HeadlessRuntime runtime;
    // These fields are public because the tests write &FindTest::form from a derived class, and
    // C++ refuses that form for protected members. The objects belong to the world, not to the
    // fixture.
    SceneObject* form;
    SceneObject* days;
    SceneObject* day1;
    SceneObject* day2;
    SceneObject* hidden;
    SceneObject* inner;
    SceneObject* panel;
    SceneObject* panelDay1;
};

TEST_F(FindTest, ByNameAndPath) {
    struct Case {
        const char* path;
        bool includeInactive;
        // A pointer to a member and not to an object, so a row names the field by which the result
        // is read.
        SceneObject* FindTest::*expected;  // null member: nothing found
    };
    const Case cases[] = {
        {"Form", false, &FindTest::form},
        {"Day1", false, &FindTest::day1},            // first in search order
        {"Form/Days/Day2", false, &FindTest::day2},
        {"Days/Day1", false, &FindTest::day1},      // the path may start anywhere
        {"Panel/Days/Day1", false, &FindTest::panelDay1},
        {"/Days/Day1", false, nullptr},             // anchored: Days is no root
        {"/Form/Days", false, &FindTest::days},
        {"Form/Day1", false, nullptr},              // later names are direct children
        {"Inner", false, nullptr},
        {"Form/Hidden/Inner", false, nullptr},
        {"Inner", true, &FindTest::inner},
        {"Form/Hidden/Inner", true, &FindTest::inner},
        {"Nope", true, nullptr},
        {"", true, nullptr},
    };
    for (const Case& c : cases) {
        // Reads the named field from the running test's own fixture; a null entry stands for no
        // result.
        SceneObject* expected = c.expected ? this->*c.expected : nullptr;
        EXPECT_EQ(World::Find(c.path, c.includeInactive), expected) << c.path << " inactive=" << c.includeInactive;
    }
}

TEST_F(FindTest, TransformFindWalksChildrenIncludingInactive) {
    // Needs no flag to pass through Hidden, unlike World::Find. An empty path finds nothing, not
    // the transform itself.
    EXPECT_EQ(form->transform().Find("Hidden/Inner"), &inner->transform());
    EXPECT_EQ(form->transform().Find("Days/Nope"), nullptr);
    EXPECT_EQ(form->transform().Find(""), nullptr);
}

TEST_F(FindTest, ByComponentTypeAndTag) {
    auto* visible = day2->AddComponent<Marker>();
    auto* invisible = inner->AddComponent<Marker>();
    day1->AddComponent<Other>();
    EXPECT_EQ(World::FindObjectOfType<Marker>(), visible);
    EXPECT_THAT(World::FindObjectsOfType<Marker>(), ::testing::ElementsAre(visible));
    // Tree order: Day2 lies under Days, which comes before Hidden.
    EXPECT_THAT(World::FindObjectsOfType<Marker>(true), ::testing::ElementsAre(visible, invisible));
    // The base type matches the components of both derived types: two Marker and one Other.
    EXPECT_EQ(World::FindObjectsOfType<Component>(true).size(), 3u);

    EXPECT_EQ(form->GetComponentInChildren<Marker>(), visible);
    // The starting object is inactive too, so without the flag even its own subtree yields
    // nothing.
    EXPECT_EQ(hidden->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(hidden->GetComponentInChildren<Marker>(true), invisible);
    // The search upwards begins with the object itself and here finds a component on an inactive
    // one.
    EXPECT_EQ(inner->GetComponentInParent<Marker>(), invisible);
    EXPECT_EQ(day2->GetComponent<Other>(), nullptr);

    inner->SetTag("Special");
    EXPECT_EQ(World::FindWithTag("Special"), nullptr);
    EXPECT_EQ(World::FindWithTag("Special", true), inner);
}

TEST_F(FindTest, RootObjectsInOrderAndSiblingMoves) {
    EXPECT_THAT(World::RootObjects(), ::testing::ElementsAre(form, panel));
    panel->transform().SetAsFirstSibling();
    EXPECT_THAT(World::RootObjects(), ::testing::ElementsAre(panel, form));
    // Putting Day2 first pushes Day1 from index 0 to 1.
    day2->transform().SetSiblingIndex(0);
    EXPECT_EQ(days->transform().GetChild(0), &day2->transform());
    EXPECT_EQ(day1->transform().GetSiblingIndex(), 1);
    EXPECT_EQ(World::Find("Day1"), panelDay1) << "search follows the new root order";
}

}  // namespace
}  // namespace engine
