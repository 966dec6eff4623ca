/*
 * Checks the driver's requests that move between screens, load engine scenes and report on the
 * game. The fixture fills the catalog with two scenes and three popups, all made of one recording
 * component, and settles on scene A. The tests then send an action and compare the reply, the
 * current screens and the shared list of entries, which tells what parameter a screen was really
 * given.
 */
#include <gtest/gtest.h>

#include <any>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/EngineScenes.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "shell/IGameScene.h"
#include "shell/IPopupWnd.h"
#include "shell/Scene.h"
#include "shell/ScreenCatalog.h"
#include "tests/automation/AutomationFixture.h"

namespace automationtest {
namespace {

using Json = nlohmann::json;
using Vantrel::Scene;

// What the screens were entered with: "<screen>:<parameter>" with JSON parameters dumped.
std::vector<std::string>& Entries()
{
    // One list for the whole process: the screens write to it and the tests read it, so the
    // fixture empties it before each test.
    static std::vector<std::string> entries;
    return entries;
}

// The pointer form of any_cast gives null on a wrong type instead of throwing, so the kinds can be
// tried in turn. An object such as {"level":3} is dumped as it is, an empty JSON value gives
// "null" and a screen object "root".
std::string Describe(const std::any& param)
{
    if (const auto* json = std::any_cast<Json>(&param))
        return json->dump();
    return std::any_cast<engine::SceneObject*>(&param) ? "root" : "?";
}

// Serves as scene and as popup alike. Entries are recorded by the handlers given to Answer; the
// overrides are empty and only satisfy the two interfaces, so an entry made through them would go
// unrecorded.
class TestScreen : public engine::Component, public Vantrel::IGameScene, public Vantrel::IPopupWnd {
public:
    TestScreen()
    {
        for (const char* name : {"DoDataExchange", "OnDidEnterScene", "OnWillLeaveScene", "OnLeaveScene",
                                 "OnDidEnterPopup", "OnWillLeavePopup", "OnLeavePopup", "OnCurtainActive"})
            Answer(name, [](const std::any&) {});
        for (const char* name : {"OnEnterScene", "OnEnterPopup"})
            Answer(name, [this](const std::any& param) {
                // The name is read when the screen is entered, not when it is built, so one class
                // can record under five names.
                Entries().push_back(sceneObject()->name() + ":" + Describe(param));
            });
    }
    void DoDataExchange() override {}
    void OnEnterScene(const std::any&) override {}
    void OnLeaveScene() override {}
    void OnEnterPopup(const std::any&) override {}
    void OnLeavePopup() override {}
};

class SceneRequestsTest : public AutomationFixture {
protected:
    SceneRequestsTest()
    {
        Entries().clear();
        for (const char* name : {"A", "B"})
            Vantrel::ScreenCatalog::Add(Vantrel::ScreenKind::Scene, name,
                                        [](engine::SceneObject& root) { root.AddComponent<TestScreen>(); });
        for (const char* name : {"P", "Q", "QPopup"})
            Vantrel::ScreenCatalog::Add(Vantrel::ScreenKind::Popup, name,
                                        [](engine::SceneObject& root) { root.AddComponent<TestScreen>(); });
        Vantrel::ScreenCatalog::BuildContainers();
        Scene::ChangeTo("A");
        // Lets the change to A finish, so that its own entry is already in the list when the next
        // line clears it.
        runtime.AdvanceSeconds(2.0);
        Entries().clear();
    }
    static std::string Current(engine::SceneObject* root) { return root ? root->name() : ""; }
};

TEST_F(SceneRequestsTest, ClosePopupClosesTheTopOneAndNamesWhatIsLeft)
{
    // Closing with nothing open is a success with an empty value, not an error.
    EXPECT_EQ(Action("ClosePopup").dump(), R"({"status":"0","value":""})");
    Scene::ShowPopup("P");
    Scene::ShowPopup("Q");
    // The value names the popup that is now on top, not the closed one: with P and Q open, closing
    // Q answers "P", and closing P answers "".
    EXPECT_EQ(Action("ClosePopup")["value"], "P");
    EXPECT_EQ(Action("ClosePopup")["value"], "");
    EXPECT_FALSE(Scene::IsPopupOpen());
}

TEST_F(SceneRequestsTest, OpenPopupOpensKnownPopupsOnly)
{
    EXPECT_EQ(Action("OpenPopup", {{"popup", "P"}}).dump(), R"({"status":"0","value":"P"})");
    // No parameter was sent, and the popup was entered with a screen object; compare the JSON null
    // that ChangeScene passes below.
    EXPECT_EQ(Entries(), std::vector<std::string>{"P:root"});
    const Json unknown = Action("OpenPopup", {{"popup", "Nope"}});
    EXPECT_EQ(unknown["status"], "13");
    EXPECT_EQ(unknown["value"], "KeyNotFoundException: The given key 'Nope' was not present in the dictionary.");
    // The refused request left the stack alone, so P is still on top.
    EXPECT_EQ(Current(Scene::CurrentPopup()), "P");
}

TEST_F(SceneRequestsTest, ChangeSceneClosesPopupsThenOpensOrChangesWithTheParameterAsSent)
{
    Scene::ShowPopup("P");
    Scene::ShowPopup("Q");
    // Drops the entries of P and Q, so that only what ChangeScene causes is compared.
    Entries().clear();
    EXPECT_EQ(Action("ChangeScene", {{"scene", "B"}, {"param", {{"level", 3}}}}).dump(),
              R"({"status":"0","value":""})");
    // The reply does not wait for the new scene, so frames are run until B is current.
    ASSERT_TRUE(StepUntil([] { return Scene::CurrentScene() && Scene::CurrentScene()->name() == "B"; }));
    EXPECT_FALSE(Scene::IsPopupOpen());
    EXPECT_EQ(Entries(), std::vector<std::string>{R"(B:{"level":3})"});

    // Without "param" the screen gets an empty JSON value.
    Entries().clear();
    // The request does not say which kind of screen it names: QPopup opens as a popup and B stays
    // the current scene beneath it.
    Action("ChangeScene", {{"scene", "QPopup"}});
    ASSERT_TRUE(StepUntil([] { return Scene::IsPopupOpen(); }));
    EXPECT_EQ(Current(Scene::CurrentPopup()), "QPopup");
    EXPECT_EQ(Current(Scene::CurrentScene()), "B");
    EXPECT_EQ(Entries(), std::vector<std::string>{"QPopup:null"});
    Entries().clear();
    Action("ChangeScene", {{"scene", "A"}});
    ASSERT_TRUE(StepUntil([] { return Scene::CurrentScene() && Scene::CurrentScene()->name() == "A"; }));
    EXPECT_EQ(Entries(), std::vector<std::string>{"A:null"});
}

TEST_F(SceneRequestsTest, ReportsAsJsonTexts)
{
    engine::Preferences::SetFloat(Scene::kBootTimeKey, 1234.5f);
    // The stored float is sent as text with two decimals and a thousands separator: 1234.5 becomes
    // "1,234.50". With the key deleted it reads as zero.
    EXPECT_EQ(Action("GetPlatformPerformance")["value"], R"({"boottime":"1,234.50"})");
    engine::Preferences::DeleteKey(Scene::kBootTimeKey);
    EXPECT_EQ(Action("GetPlatformPerformance")["value"], R"({"boottime":"0.00"})");
    EXPECT_EQ(Action("GetProfile")["value"], R"({"memory":0.0})");

    std::string commands;
    // Each name is followed by ", ", the last one too, because the reply of GetEmberCommandList is
    // compared with this very text. The order of the names counts as well.
    for (const std::string& name : server->requestCommands())
        commands += name + ", ";
    EXPECT_EQ(commands,
              "AdShow, CallAdManagerMethod, CallStatic, ChangeScene, ClearElementText, ClickElement, ClosePopup, "
              "ComplexTapElement, ElementReflection, FindElement, GetAdConfig, GetElementAttribute, "
              "GetElementLocation, GetElementSize, GetElementText, GetInterstitialZones, GetPlatformPerformance, "
              "GetProfile, GetSceneGraph, GetEmberCommandList, LoadLevel, OpenPopup, PageSource, SetElementText, "
              "SetTestDevice, TouchDownElement, TouchLongClickElement, TouchMoveElement, TouchUpElement, ");
    EXPECT_EQ(Action("GetEmberCommandList")["value"], (Json{{"commands", commands}}.dump()));
    EXPECT_EQ(Action("SetTestDevice", {{"audienceNetwork", "x"}, {"admob", "y"}}).dump(),
              R"({"status":"0","value":""})");
}

TEST_F(SceneRequestsTest, SceneGraphIsThePackedGraphAsCompactJson)
{
    engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
    std::ifstream file(std::string(BP_TEST_DATA_DIR) + "/SceneGraph.json");
    std::stringstream packed;
    packed << file.rdbuf();
    const Json reply = Action("GetSceneGraph");
    ASSERT_EQ(reply["status"], "0");
    const std::string text = reply["value"];
    // No line break and no ": " means no indentation and no space after a key. A string value in
    // the packed file that held ": " would fail this check too.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.find(": "), std::string::npos);
    // Compared as parsed values, so the layout of the packed file does not matter.
    EXPECT_EQ(Json::parse(text), Json::parse(packed.str()));
}

TEST_F(SceneRequestsTest, LoadLevelLoadsRegisteredEngineScenesOnly)
{
    engine::EngineScenes::Register("Level2", [] { engine::World::Create("Level2Root"); });
    EXPECT_EQ(Action("LoadLevel", {{"name", "Level2"}}).dump(), R"({"status":"0","value":""})");
    // The scene's root is looked for one frame after the reply, which gives the load a frame to
    // run in.
    runtime.StepFrames(1);
    EXPECT_NE(engine::World::Find("Level2Root"), nullptr);
    EXPECT_EQ(Action("GetInterstitialZones")["status"], "0");  // the server survived the load

    // With an empty name the index takes its place, and 7 is looked up as the name "7", which
    // nobody registered.
    const Json byIndex = Action("LoadLevel", {{"name", ""}, {"index", 7}});
    EXPECT_EQ(byIndex["status"], "13");
    EXPECT_EQ(byIndex["value"], "LoadLevel: no engine scene named 7");
}

}  // namespace
}  // namespace automationtest
