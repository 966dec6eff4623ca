// The first start's terms page as a driver sees it over the real automation server: the
// page source lists the page's toolkit elements, and the back key only opens the page's
// confirmation box; the play scene is never entered.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>

#include "ads/ConsentPageLayout.h"
#include "ads/VTConsent.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/native/NativeRegistry.h"
#include "engine/storage/Resources.h"
#include "gameplay/PlaySceneHandler.h"
#include "gameplay/PlayScreens.h"
#include "shell/AdsShellServices.h"
#include "shell/Boot.h"
#include "shell/Scene.h"
#include "tests/ads/pose_as_country.h"
#include "tests/automation/AutomationFixture.h"

namespace automationtest {
namespace {

using Json = nlohmann::json;

// Simulated time after a back press, long enough that a box opened by it would be in the page
// source.
constexpr double kSettleSeconds = 1.5;

class ConsentPageSourceTest : public AutomationFixture {
protected:
    // The base fixture already has the server running. All the rest must be in place before Boot
    // starts: the data folders, the country the consent rules depend on, the page's registration
    // and the hook through which the start-up reaches the consent.
    ConsentPageSourceTest()
    {
        engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
        engine::Resources::AddSearchDir(BP_BUILD_DATA_DIR);
        PoseAsCountry("US");
        engine::Input::Reset();
        Vantrel::ConsentPageLayout::Register();
        Vantrel::AdsShellServices::Hooks hooks;
        hooks.consentBegin = &Vantrel::VTConsent::Begin;
        Vantrel::AdsShellServices::Install(std::move(hooks));
        Vantrel::PlayScreens::Register();
        Vantrel::Boot::Start();
    }
    // The input state and the posed locale outlive the fixture, so both are cleared for later
    // tests.
    ~ConsentPageSourceTest() override
    {
        engine::Input::Reset();
        engine::NativeRegistry::Unregister("java.util.Locale");
    }

    // The page source's element named `name`; an empty node when it is not listed.
    pugi::xml_node Element(const std::string& name)
    {
        const Json reply = Action("PageSource");
        EXPECT_EQ(reply["status"], "0");
        // Each call fetches a new page source and replaces the document, which ends the nodes
        // returned earlier; use a node before asking for the next.
        document.load_string(reply["value"].get<std::string>().c_str());
        return document.find_node([&name](const pugi::xml_node& node) { return name == node.attribute("name").value(); });
    }

    // Static, so its address can be passed to StepUntil as the condition. With no current scene
    // the answer is no.
    static bool InPlayScene()
    {
        const engine::SceneObject* scene = Vantrel::Scene::CurrentScene();
        return scene && scene->name() == Vantrel::PlaySceneHandler::kSceneName;
    }

    // A member because nodes only point into their document; a local one would leave the returned
    // node dangling.
    pugi::xml_document document;
};

TEST_F(ConsentPageSourceTest, TheTermsPageIsListedAndTheBackKeyNeverEntersTheGame)
{
    // The page comes up some frames after Boot, and neither the consent instance nor its page need
    // exist until then, hence the null checks. Without the page the rest has no meaning, so a
    // failure ends the test.
    ASSERT_TRUE(StepUntil([] {
        const Vantrel::VTConsent* consent = Vantrel::VTConsent::Instance();
        return consent && consent->tosWorld && consent->tosWorld->IsShown();
    }));
    for (const char* button : {"acceptButton", "closeButton", "termsLink", "privacyLink"}) {
        const pugi::xml_node node = Element(button);
        ASSERT_TRUE(node) << button;
        EXPECT_STREQ(node.attribute("clickable").value(), "true") << button;
        EXPECT_STREQ(node.attribute("displayed").value(), "true") << button;
    }
    EXPECT_TRUE(Element("body"));
    EXPECT_FALSE(Element("miniClose")) << "the confirmation box is closed";

    // Pressed twice, so a first press that changed some hidden state would show in the second.
    for (int press = 0; press < 2; ++press) {
        engine::ScriptedInput::Back();
        runtime.AdvanceSeconds(kSettleSeconds);
        EXPECT_FALSE(Element("miniClose")) << "the back key does nothing while the page is up";
        EXPECT_TRUE(Element("acceptButton"));
    }
    EXPECT_FALSE(InPlayScene());
    // The lock shows that the start-up is still held at the page, not merely slow to reach the
    // game.
    EXPECT_TRUE(Vantrel::Scene::IsLocked());

    // Accepting is the way on.
    const Json accept = Action("ClickElement", {{"elementId", FindId("name", "acceptButton")}});
    // The reply only says that the click was taken; the change of scene needs further frames.
    EXPECT_EQ(accept["status"], "0") << accept.dump();
    EXPECT_TRUE(StepUntil(&ConsentPageSourceTest::InPlayScene));
}

}  // namespace
}  // namespace automationtest
