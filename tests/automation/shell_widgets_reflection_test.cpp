// The shell's scrollers, pagers and progress sprites as a driver sees them.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/storage/Settings.h"
#include "shell/ScrollView.h"
#include "shell/ZeltSpriteProgress.h"
#include "tests/automation/AutomationFixture.h"

namespace automationtest {
namespace {

using Json = nlohmann::json;

class ShellWidgetsReflectionTest : public AutomationFixture {
protected:
    // Sends one ElementReflection action and returns its reply. Status and value are both strings,
    // so the test compares with "4" and not 4.
    Json Reflect(const std::string& id, const std::string& type, const std::string& name)
    {
        return Action("ElementReflection", {{"elementId", id}, {"type", type}, {"name", name}});
    }
};

TEST_F(ShellWidgetsReflectionTest, ScrollersAndGaugesAreFoundAndRead)
{
    engine::SceneObject* list = engine::World::Create("QuestList");
    list->AddComponent<Vantrel::ScrollView>();
    engine::SceneObject* gauge = engine::World::Create("Gauge");
    gauge->AddComponent<Vantrel::ZeltSpriteProgress>()->value = 4;

    // The id is looked up as object name, colon, component name, which picks the component on
    // QuestList; a fresh ScrollView with nothing scrolled must report index 0.
    const Json index = Reflect(FindId("name", "QuestList:ScrollView"), "property", "currentIndex");
    EXPECT_EQ(index["status"], "0");
    EXPECT_EQ(index["value"], "0");
    // The 4 assigned to the gauge's field above has to come back as the text "4".
    const Json value = Reflect(FindId("name", "Gauge:ZeltSpriteProgress"), "property", "value");
    EXPECT_EQ(value["status"], "0");
    EXPECT_EQ(value["value"], "4");
}

} // namespace
} // namespace automationtest
