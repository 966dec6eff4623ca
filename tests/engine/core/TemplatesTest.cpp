/*
 * Checks that a registered template builds a whole object tree before any of it wakes, and that a
 * failed build leaves nothing behind. The fixture registers a "Popup" builder; Instantiate runs it
 * on a new root, and SeesTree notes during Awake whether the deepest child could already be found.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "tests/engine/core/LogCapture.h"

namespace engine {
namespace {

// Records, when it wakes, whether the template's whole tree already exists.
class SeesTree : public Component {
public:
    void Awake() override { childFoundOnAwake = transform().Find("Body/Label") != nullptr; }
    bool childFoundOnAwake = false;
};

class TemplatesTest : public ::testing::Test {
protected:
    TemplatesTest() {
        Templates::Register("Popup", [](SceneObject& root) {
            // Added before the children exist, so waking right here would find no label; the test
            // passes only if Awake is held back until the builder returns.
            root.AddComponent<SeesTree>();
            SceneObject* body = World::Create("Body", &root);
            World::Create("Label", body);
            SceneObject* lazy = World::Create("Lazy", &root);
            // Switched off before its component is added, so that component stays asleep after the
            // rest of the tree wakes.
            lazy->SetActive(false);
            lazy->AddComponent<SeesTree>();
        });
    }
    // The registry is static and outlives the fixture, so it is emptied for the next test.
    ~TemplatesTest() override { Templates::Clear(); }

    HeadlessRuntime runtime;
    testing::LogCapture log;
};

TEST_F(TemplatesTest, InstanceIsBuiltUnderTheParentAndWakesWhenComplete) {
    SceneObject* parent = World::Create("Canvas");
    SceneObject* popup = Templates::Instantiate("Popup", parent);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->name(), "Popup");
    EXPECT_EQ(popup->transform().parent(), &parent->transform());
    EXPECT_TRUE(popup->GetComponent<SeesTree>()->childFoundOnAwake);
    // The root of the label is the canvas, so the new tree hangs below the parent instead of
    // standing beside it.
    EXPECT_EQ(World::Find("Canvas/Popup/Body/Label")->transform().root(), &parent->transform());

    auto* lazy = World::Find("Popup/Lazy", true)->GetComponent<SeesTree>();
    EXPECT_FALSE(lazy->childFoundOnAwake);
    EXPECT_NE(Templates::Instantiate("Popup"), popup) << "each call makes a new tree";
}

TEST_F(TemplatesTest, UnknownNameOrFailingBuilderGivesNullAndAnError) {
    Templates::Register("Broken", [](SceneObject& root) {
        // Leaves a child behind before the throw, so the cleanup has more than the root to remove.
        World::Create("Partial", &root);
        throw std::runtime_error("bad template");
    });
    EXPECT_FALSE(Templates::Has("Missing"));
    EXPECT_EQ(Templates::Instantiate("Missing"), nullptr);
    EXPECT_EQ(Templates::Instantiate("Broken"), nullptr);
    // One error for each failed call; the exception's own text reaches the log instead of the
    // caller.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Missing"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad template"));
    EXPECT_EQ(World::objectCount(), 0) << "the partial tree is gone";
}

}  // namespace
}  // namespace engine
