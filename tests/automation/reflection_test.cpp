/*
 * Drives the two reflection requests, CallStatic and ElementReflection, and checks the exact
 * replies. A call first has to resolve its class and method and then pass the allow-list held in
 * the settings, while reading a property needs no entry. Each test goes through a table of
 * requests with the list unset, proves that the game state is unchanged, and only then allows some
 * methods and calls them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/UIText.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Settings.h"
#include "tests/automation/AutomationFixture.h"

namespace automationtest {
namespace {

using Json = nlohmann::json;

class ReflectionTest : public AutomationFixture {
protected:
    static void AllowOnly(const Json& entries) { engine::Settings::Set("automation.allowList", entries); }
    Json Reflect(const std::string& id, const std::string& type, const std::string& name)
    {
        return Action("ElementReflection", {{"elementId", id}, {"type", type}, {"name", name}});
    }
};

TEST_F(ReflectionTest, CallStaticFindsTheFunctionThenNeedsTheAllowList)
{
    // The stored value is the witness: had the refused DeleteKey run, the read after the loop
    // would no longer give "stored".
    engine::Preferences::SetString("key", "stored");
    struct Case {
        Json params;
        std::string status;
        std::string value;
    };
    // Lookup comes before permission: a class or method that cannot be found is reported as such,
    // and one that is found gets the allow-list refusal with its full name, so Preferences is
    // answered as EmberEngine.Preferences.
    const Case cases[] = {
        {{{"class", "Preferences"}, {"method", "GetString"}, {"p1", "key"}},
         "13",
         "Not on the reflection allow-list: EmberEngine.Preferences.GetString"},
        {{{"class", "Preferences"}, {"method", "DeleteKey"}, {"p1", "key"}},
         "13",
         "Not on the reflection allow-list: EmberEngine.Preferences.DeleteKey"},
        {{{"class", "NoSuchClass"}, {"method", "GetString"}}, "13", "type not found : NoSuchClass"},
        {{{"class", "EmberEngine.Preferences"}, {"method", "Explode"}}, "13", "method not found : Explode"},
        {{{"class", "Transform"}, {"method", "Find"}}, "13", "method not found : Find"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params.dump());
        const Json reply = Action("CallStatic", c.params);
        EXPECT_EQ(reply["status"], c.status);
        EXPECT_EQ(reply["value"], c.value);
    }
    // Refused calls did nothing.
    EXPECT_EQ(engine::Preferences::GetString("key"), "stored");

    // Entries may give the class by its short or its full name; both kinds are used here and in
    // the other test.
    AllowOnly({"Preferences.GetString", "EmberEngine.Preferences.DeleteKey", "Preferences.HasKey"});
    EXPECT_EQ(Action("CallStatic", {{"class", "Preferences"}, {"method", "GetString"}, {"p1", "key"}})["value"],
              "stored");
    EXPECT_EQ(
        Action("CallStatic", {{"class", "EmberEngine.Preferences"}, {"method", "DeleteKey"}, {"p1", "key"}}).dump(),
        R"({"status":"0","value":""})");
    EXPECT_FALSE(engine::Preferences::HasKey("key"));
    EXPECT_EQ(Action("CallStatic", {{"class", "Preferences"}, {"method", "HasKey"}, {"p1", "key"}})["value"], "False");
    // HasKey is allowed by now, so the call gets as far as its parameters and fails on the missing
    // p1.
    const Json missing = Action("CallStatic", {{"class", "Preferences"}, {"method", "HasKey"}});
    EXPECT_EQ(missing["status"], "13");
    EXPECT_EQ(missing["value"], "HasKey: parameter p1 is missing");
}

TEST_F(ReflectionTest, ElementReflectionReadsPropertiesAndCallsOnlyAllowListedMethods)
{
    engine::SceneObject* parent = engine::World::Create("Parent");
    engine::World::Create("First", parent);
    engine::SceneObject* second = engine::World::Create("Second", parent);
    second->AddComponent<engine::UIText>("hello");
    const std::string textId = FindId("name", "Second:Text");
    const std::string transformId = FindId("name", "Second");

    struct Case {
        std::string id;
        std::string type;
        std::string name;
        std::string status;
        std::string value;
    };
    // Status alone tells little here: a missing property or method comes back with "0" and the
    // exception text as the value, while "13" marks a refused method or an unsupported type such
    // as "field".
    const Case reads[] = {
        {textId, "property", "text", "0", "hello"},
        {textId, "property", "enabled", "0", "True"},
        {textId, "property", "name", "0", "Second"},
        {transformId, "property", "childCount", "0", "0"},
        {transformId, "property", "localPosition", "0", "(0.00, 0.00, 0.00)"},
        {textId, "property", "secret", "0",
         "MissingMemberException: no readable property secret on EmberEngine.UI.Text"},
        {transformId, "method0", "SetAsFirstSibling", "13",
         "Not on the reflection allow-list: EmberEngine.Transform.SetAsFirstSibling"},
        {transformId, "method0", "Explode", "0",
         "MissingMethodException: no parameterless method Explode on EmberEngine.Transform"},
        {transformId, "field", "x", "13", "Unsupported element request"},
    };
    for (const Case& c : reads) {
        SCOPED_TRACE(c.type + " " + c.name);
        const Json reply = Reflect(c.id, c.type, c.name);
        EXPECT_EQ(reply["status"], c.status);
        EXPECT_EQ(reply["value"], c.value);
    }
    // Second was created after First, so index 1 shows that the refused SetAsFirstSibling did not
    // move it.
    EXPECT_EQ(second->transform().GetSiblingIndex(), 1);

    AllowOnly({"Transform.SetAsFirstSibling", "EmberEngine.Transform.GetSiblingIndex"});
    const Json moved = Reflect(transformId, "method0", "SetAsFirstSibling");
    // The method ran although the value reads like an error: it returns nothing, and the index
    // going from 1 to 0 is the proof.
    EXPECT_EQ(moved["value"], "NullReferenceException: SetAsFirstSibling returned nothing");
    EXPECT_EQ(second->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(Reflect(transformId, "method0", "GetSiblingIndex")["value"], "0");
}

}  // namespace
}  // namespace automationtest
