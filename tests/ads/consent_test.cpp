// The consent flow on the desktop: which page a device gets at boot, what accepting, leaving
// with the back key and the pause popup's targeting-ads page store, and what then reaches the
// attribution log.
#include "ads/AdsHooks.h"
#include "ads/AppsFlyerManager.h"
#include "ads/ConsentPage.h"
#include "ads/ConsentPageLayout.h"
#include "ads/VTConsent.h"
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/UIToggle.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/render/RectTransform.h"
#include "engine/native/AttributionSdk.h"
#include "engine/native/NativeRegistry.h"
#include "engine/native/Toasts.h"
#include "engine/native/UrlOpener.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsAssets.h"
#include "framework/Context.h"
#include "framework/Platform.h"
#include "shell/AdsShellServices.h"
#include "shell/AppScreens.h"
#include "shell/PlaceholderSceneHandler.h"
#include "shell/ScreenCatalog.h"
#include "shell/Scene.h"
#include "../engine/core/LogCapture.h"

#include "tests/ads/pose_as_country.h"

#include <gtest/gtest.h>

#include "engine/render/UIText.h"

#include "engine/input/UIButton.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using engine::Preferences;
using Vantrel::Scene;
using Vantrel::VTConsent;

// None belongs to rows where no page opens; there the flow must settle without any input.
enum class Answer { None, Accept };

// Drives the consent flow through its static entry points and reads the result from three places:
// the page on show, the scene lock and the stored preferences. The pages, the lock and the
// registry are shared by the process, so SetUp and TearDown both clear the consent state.
class ConsentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        stateHome = std::filesystem::temp_directory_path() / ("consent-log-" + std::to_string(getpid()));
        std::filesystem::remove_all(stateHome);
        // The attribution log is looked for under this directory, and EventReachesTheLog relies on
        // it being empty at the start of a test.
        setenv("XDG_STATE_HOME", stateHome.c_str(), 1);
        engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
        engine::SettingsAssets::Clear();
        Preferences::OpenInMemory();
        engine::Input::Install();
        VTConsent::Reset();
        Vantrel::AdsHooks::Install();
        engine::NativeRegistry::Register(engine::AttributionSdk::CreateClass());
    }
    void TearDown() override
    {
        VTConsent::Reset();
        // Several tests end with a page still open and the scene locked; without this the lock
        // would carry over into the next test.
        Scene::Unlock();
        engine::Input::Reset();
        engine::NativeRegistry::Unregister(engine::AttributionSdk::CLASS_NAME);
        engine::NativeRegistry::Unregister("java.util.Locale");
        std::filesystem::remove_all(stateHome);
    }

    void PressBack()
    {
        // The key is held for a full frame before it is let go, so code that polls input once per
        // frame sees the press. The two frames afterwards leave time for a reaction, which is what
        // the callers check did not happen.
        engine::Input::FeedKeyDown(engine::Input::kKeyEscape);
        runtime.StepFrames(1);
        engine::Input::FeedKeyUp(engine::Input::kKeyEscape);
        runtime.StepFrames(2);
    }

    // What the open page answers to "accept": both Korean boxes, or the worldwide button.
    static void Accept(VTConsent& consent)
    {
        // The Korean page has no accept button to press here: switching on the second box is what
        // completes it. With no page on show the method does nothing.
        if (consent.tosKor && consent.tosKor->IsShown()) {
            for (const char* box : { "termsOfService", "protectionPolicy" }) {
                engine::SceneObject* found = Scene::FindInChildren(consent.tosKor->sceneObject(), box);
                found->GetComponent<engine::UIToggle>()->Toggle();
            }
        } else if (consent.tosWorld && consent.tosWorld->IsShown()) {
            // Sent by method name, the way a button's click reaches its page, so renaming the
            // handler breaks the accept step here.
            consent.tosWorld->sceneObject()->SendMessage("OnClickAcceptButton");
        }
    }

    // The screen point at the centre of a canvas object.
    static engine::Vec2 TapPoint(const engine::SceneObject& object)
    {
        // The rectangle is in canvas units, so its centre has to be converted by the canvas before
        // it can be fed as a pointer position. For an area at (100, 40) of size 80 by 20, the
        // canvas point is (140, 50).
        const auto* rect = object.GetComponent<engine::RectTransform>();
        const engine::Rect area = rect->canvasRect();
        return rect->canvas()->CanvasToScreen({ area.x + area.width / 2, area.y + area.height / 2 });
    }

    // Each page pointer is tested before use, because a page that was never needed may not exist.
    // The names returned are the ones the tables compare with, and "none" stands for a closed
    // flow.
    static std::string ShownPage(const VTConsent& consent)
    {
        if (consent.tosKor && consent.tosKor->IsShown()) return "TOSKor";
        if (consent.tosWorld && consent.tosWorld->IsShown()) return "TOSWorld";
        if (consent.optOutAds && consent.optOutAds->IsShown()) return "OptOutAds";
        return "none";
    }

    // The attribution manager as the play scene's framework start makes it, then one event.
    bool EventReachesTheLog()
    {
        // The answer is whether the log file exists, not what is in it, so a file from an earlier
        // event would also give true. Call this once per test, after the consent steps, since the
        // manager takes the stored consent as it finds it.
        engine::World::Create("__VantrelPlatform__")->AddComponent<Vantrel::AppsFlyerManager>();
        Vantrel::AdsShellServices::AttributionEvent("af_play_3times_over", { { "af_play_count", "3" } });
        return std::filesystem::exists(stateHome / "blockpuzzle" / engine::AttributionSdk::FILE_NAME);
    }

    engine::HeadlessRuntime runtime;
    std::filesystem::path stateHome;
};

// One boot of the game: what is stored before it, which page should open, how it is answered, and
// what should be stored and tracked afterwards.
struct FlowCase {
    const char* story;
    const char* country;
    // Whether the Korean terms key is present before the boot; koreanTermsAfter is likewise about
    // the key being there, not about its value.
    bool koreanTermsStored;
    int gdprStored;
    Answer answer;
    const char* page;
    bool koreanTermsAfter;
    // Compared by value with 0 as the default, so a missing key and a stored 0 count the same
    // here.
    int gdprAfter;
    bool attribution;
};

class ConsentFlowTable : public ConsentTest, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(ConsentFlowTable, TheBootAsksOnceAndGoesOnWhateverTheAnswer)
{
    const FlowCase& c = GetParam();
    PoseAsCountry(c.country);
    // Written just for the rows that want it, because the later check is HasKey: a stored 0 would
    // already count as agreed.
    if (c.koreanTermsStored) Preferences::SetInt("VT_TermsAgree", 1);
    Preferences::SetInt(Vantrel::Platform::GDPR_KEY, c.gdprStored);
    int settled = 0;
    // The callback stands for the rest of the boot. Counting the calls, rather than setting a
    // flag, shows a second call as well as a missing one.
    Vantrel::AdsShellServices::ConsentBegin([&settled] { ++settled; });
    VTConsent* consent = VTConsent::Instance();
    ASSERT_NE(consent, nullptr);
    EXPECT_EQ(ShownPage(*consent), c.page);
    const bool asked = std::string(c.page) != "none";
    EXPECT_EQ(Scene::IsLocked(), asked);
    // With nothing to ask, the callback has already run by the time ConsentBegin returns. With a
    // page open it waits, and the lock is held meanwhile.
    EXPECT_EQ(settled, asked ? 0 : 1);

    // No frame is run between the answer and the checks, so accepting must store, unlock, close
    // the page and call back within the same call.
    if (c.answer == Answer::Accept) Accept(*consent);
    EXPECT_EQ(settled, 1);
    EXPECT_FALSE(Scene::IsLocked());
    EXPECT_EQ(ShownPage(*consent), "none");
    EXPECT_EQ(Preferences::HasKey("VT_TermsAgree"), c.koreanTermsAfter);
    EXPECT_EQ(Preferences::GetInt(Vantrel::Platform::GDPR_KEY, 0), c.gdprAfter);
    EXPECT_EQ(EventReachesTheLog(), c.attribution);
}

// Korean terms and worldwide consent live under separate keys: agreeing in Korea leaves the GDPR
// value at 0, yet events are tracked there. The story doubles as the test's name, so it has to be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, ConsentFlowTable,
    ::testing::Values(
        FlowCase{ "KoreaFirstStartAgreed", "KR", false, 0, Answer::Accept, "TOSKor", true, 0, true },
        FlowCase{ "KoreaAlreadyAgreed", "KR", true, 0, Answer::None, "none", true, 0, true },
        FlowCase{ "EuFirstStartAgreed", "DE", false, 0, Answer::Accept, "TOSWorld", false, 1, true },
        FlowCase{ "EuAlreadyAgreed", "FR", false, 1, Answer::None, "none", false, 1, true },
        FlowCase{ "ElsewhereFirstStartAgreed", "US", false, 0, Answer::Accept, "TOSWorld", false, 1, true },
        // The Korean flag does not stand for the worldwide terms.
        FlowCase{ "ElsewhereWithOnlyKoreanTerms", "US", true, 0, Answer::Accept, "TOSWorld", true, 1, true }),
    [](const auto& info) { return std::string(info.param.story); });

// Every page keeps the scene locked, so the back key does nothing on any of them: the
// confirmation box of the worldwide page stays shut and the terms stay until accepted.
TEST_F(ConsentTest, TheBackKeyOnATermsPageDoesNothing)
{
    struct Case {
        const char* country;
        const char* page;
    };
    const Case cases[] = {
        { "KR", "TOSKor" },
        { "US", "TOSWorld" },
        { "DE", "TOSWorld" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        // Each round needs a first start; the acceptance stored at the end of the previous round
        // would otherwise let the flow pass with no page.
        Preferences::DeleteAll();
        PoseAsCountry(c.country);
        int settled = 0;
        VTConsent::Begin([&settled] { ++settled; });
        VTConsent* consent = VTConsent::Instance();
        ASSERT_EQ(ShownPage(*consent), c.page);
        // Three presses, each checked, because a box that opened on one press and closed on the
        // next would look untouched at the end.
        for (int press = 0; press < 3; ++press) {
            PressBack();
            EXPECT_EQ(ShownPage(*consent), c.page);
            if (consent->tosWorld && consent->tosWorld->IsShown()) {
                EXPECT_FALSE(consent->tosWorld->miniPopup->activeSelf());
            }
        }
        EXPECT_EQ(settled, 0);
        EXPECT_TRUE(Scene::IsLocked());
        // Absence of the keys is checked rather than their values, so even a stored refusal would
        // fail.
        EXPECT_FALSE(Preferences::HasKey("VT_TermsAgree"));
        EXPECT_FALSE(Preferences::HasKey(Vantrel::Platform::GDPR_KEY));
        // Accepting is still the way on.
        Accept(*consent);
        EXPECT_EQ(settled, 1);
        EXPECT_FALSE(Scene::IsLocked());
    }
}

TEST_F(ConsentTest, OneKoreanBoxOnAndOffStoresNothing)
{
    PoseAsCountry("KR");
    // The callback is empty, which Begin must accept; this test never gets to the point of calling
    // it.
    VTConsent::Begin({});
    VTConsent* consent = VTConsent::Instance();
    engine::SceneObject* terms = Scene::FindInChildren(consent->tosKor->sceneObject(), "termsOfService");
    auto* toggle = terms->GetComponent<engine::UIToggle>();
    // One box goes on and off again while the other stays off, so the two are at no time on
    // together and the page must not take it as agreement.
    toggle->Toggle();
    toggle->Toggle();
    EXPECT_FALSE(Preferences::HasKey("VT_TermsAgree"));
    EXPECT_EQ(ShownPage(*consent), "TOSKor");
    EXPECT_TRUE(Scene::IsLocked());
}

TEST_F(ConsentTest, TheWorldwideCloseButtonOnlyOpensTheConfirmation)
{
    PoseAsCountry("US");
    VTConsent::Begin({});
    Vantrel::TOSWorld* page = VTConsent::Instance()->tosWorld.get();
    EXPECT_FALSE(page->miniPopup->activeSelf());
    // Closing is a question here, not an answer: the first message shows the box, the second hides
    // it, and the page stays up with nothing stored.
    page->sceneObject()->SendMessage("OnClickCloseButton");
    EXPECT_TRUE(page->miniPopup->activeSelf());
    page->sceneObject()->SendMessage("OnClickMiniPopupCloseButton");
    EXPECT_FALSE(page->miniPopup->activeSelf());
    EXPECT_TRUE(page->IsShown());
    EXPECT_FALSE(Preferences::HasKey(Vantrel::Platform::GDPR_KEY));
}

TEST_F(ConsentTest, LinksThisBuildHasNoPageForSaySoAndOpenNothing)
{
    engine::NativeRegistry::Register(engine::Toasts::CreateClass());
    std::vector<std::string> opened;
    // Takes the place of starting a real browser. The second argument is recorded as the address,
    // and true reports that the launch worked.
    engine::UrlOpener::SetSpawner([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.at(1));
        return true;
    });
    PoseAsCountry("US");
    VTConsent::Begin({});
    Vantrel::TOSWorld* page = VTConsent::Instance()->tosWorld.get();
    ASSERT_NE(page, nullptr);
    // The spelling of this message has to equal the handler's name, since it is looked up by text.
    page->sceneObject()->SendMessage("OnClickTermsOfSercvicesLink");
    page->sceneObject()->SendMessage("OnClickPrivacyPolicyLink");
    // The spawner refers to the local list above, so it has to be taken out before the test ends.
    engine::UrlOpener::ResetSpawner();
    EXPECT_TRUE(opened.empty());
    // Two identical entries are expected, one for each link, so a link that stayed silent would
    // show up as a short history.
    EXPECT_EQ(engine::Toasts::History(),
        std::vector<std::string>(2, Vantrel::ConsentPage::kPageNotAvailableToast));
}

TEST_F(ConsentTest, ThePauseTargetingPageStoresTheSwitchAtOnceAndRunsNoCallback)
{
    PoseAsCountry("DE");
    // Consent is stored beforehand, so Begin settles at once and opens no page. The count of 1 is
    // then the baseline that the settings page must not change.
    Preferences::SetInt(Vantrel::Platform::GDPR_KEY, 1);
    int settled = 0;
    VTConsent::Begin([&settled] { ++settled; });
    ASSERT_EQ(settled, 1);

    engine::testing::LogCapture log;
    VTConsent::ShowOptOutAdsSetting();
    VTConsent* consent = VTConsent::Instance();
    EXPECT_EQ(ShownPage(*consent), "OptOutAds");
    EXPECT_TRUE(Scene::IsLocked());
    engine::UIToggle* toggle = consent->optOutAds->_toggle.get();
    // Nothing has been stored for targeting yet, so this also shows that the switch starts on.
    EXPECT_TRUE(toggle->isOn());
    toggle->Toggle();
    // The default of -1 tells a stored 0 from a key that was never written. The check comes before
    // the OK button, because the switch itself does the storing.
    EXPECT_EQ(Preferences::GetInt(Vantrel::Platform::TARGETING_ADS_KEY, -1), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "gdpr=0"));

    consent->optOutAds->sceneObject()->SendMessage("OnClickOkButton");
    EXPECT_FALSE(Scene::IsLocked());
    EXPECT_EQ(ShownPage(*consent), "none");
    EXPECT_EQ(settled, 1);

    // Opened again, it shows the stored state; the back key leaves it open and locked, and
    // only its close button ends it.
    VTConsent::ShowOptOutAdsSetting();
    EXPECT_FALSE(consent->optOutAds->_toggle->isOn());
    PressBack();
    EXPECT_TRUE(Scene::IsLocked());
    EXPECT_EQ(ShownPage(*consent), "OptOutAds");
    EXPECT_EQ(Preferences::GetInt(Vantrel::Platform::TARGETING_ADS_KEY, -1), 0);
    consent->optOutAds->sceneObject()->SendMessage("OnClickCloseOptionButton");
    EXPECT_FALSE(Scene::IsLocked());
    EXPECT_EQ(ShownPage(*consent), "none");
    EXPECT_EQ(settled, 1);
    // Turning targeting off does not stop attribution: that follows the GDPR value, which is still
    // 1.
    EXPECT_TRUE(EventReachesTheLog());
}

// The confirmation box over the worldwide page covers the page: inside the box's panel the
// frame is the same whether the page's own labels, buttons and frame are there or not.
TEST_F(ConsentTest, TheConfirmationBoxDrawsAboveTheWholePage)
{
    engine::WindowOptions window;
    // A window is needed even without a display, since the comparison is made on drawn pixels.
    window.headless = true;
    ASSERT_TRUE(engine::Window::Open(window));
    PoseAsCountry("US");
    VTConsent::Begin({});
    Vantrel::TOSWorld* page = VTConsent::Instance()->tosWorld.get();
    ASSERT_TRUE(page && page->IsShown());
    // Opens the confirmation box by a direct call; the frame that follows draws it.
    page->OnClickCloseButton();
    runtime.StepFrames(1);

    // The box's panel, less its rounded corners, around the screen's centre.
    const engine::Vec2 panel = engine::Vec2 { 460, 260 } * 0.5f;
    // The page may rightly show beside the rounded corners, so the corners are kept out of the
    // comparison.
    constexpr float kCornerMargin = 20.0f;
    auto inside = [&](const std::string& name) {
        EXPECT_TRUE(engine::Screenshot::Write(std::string(BP_BINARY_DIR) + "/" + name));
        const engine::Image& frame = engine::Window::frame();
        // The pixels are copied row by row, because the window's frame is drawn over again before
        // the second picture is taken.
        std::vector<uint32_t> pixels;
        const int cx = frame.width() / 2;
        const int cy = frame.height() / 2;
        for (int y = cy - int(panel.y - kCornerMargin); y < cy + int(panel.y - kCornerMargin); ++y)
            for (int x = cx - int(panel.x - kCornerMargin); x < cx + int(panel.x - kCornerMargin); ++x)
                pixels.push_back(frame.Row(y)[x]);
        return pixels;
    };
    const std::vector<uint32_t> withPage = inside("consent_box_over_page.png");
    // The parts of the page itself, not of the box. Each must be found: a misspelt or renamed part
    // would stay visible and the comparison would prove less than it seems to.
    for (const char* part : { "title", "body", "termsLink", "privacyLink", "acceptButton", "closeButton", "board",
             "outline" }) {
        engine::SceneObject* found = Scene::FindInChildren(page->sceneObject(), part);
        ASSERT_NE(found, nullptr) << part;
        found->SetActive(false);
    }
    // Hiding the parts changes nothing in the picture until another frame is drawn.
    runtime.StepFrames(1);
    const std::vector<uint32_t> withoutPage = inside("consent_box_alone.png");
    EXPECT_TRUE(withPage == withoutPage) << "the page shows through or over the box";
    engine::Window::Close();
}

// Real touches: the page's OK button takes the tap on its canvas, above a popup whose curtain
// the lock has switched on.
TEST_F(ConsentTest, ThePageAboveALockedPopupTakesTheTap)
{
    // The stage and the app's own screens are entered in the catalog before BuildContainers, so
    // that both the scene and the quit popup can be opened below.
    Vantrel::ScreenCatalog::Add(Vantrel::ScreenKind::Scene, "Stage",
        [](engine::SceneObject& root) { root.AddComponent<Vantrel::PlaceholderSceneHandler>(); });
    Vantrel::AppScreens::Register();
    Vantrel::ScreenCatalog::BuildContainers();
    Scene::ChangeTo("Stage");
    // Time for the scene change to finish before a popup is asked for; the same wait lets the
    // popup settle before the page goes over it.
    runtime.AdvanceSeconds(1.2);
    ASSERT_TRUE(Scene::ShowPopup("QuitPopup", std::string()));
    runtime.AdvanceSeconds(1.2);

    VTConsent::ShowOptOutAdsSetting();
    VTConsent* consent = VTConsent::Instance();
    ASSERT_TRUE(Scene::IsLocked());
    engine::SceneObject* ok = Scene::FindInChildren(consent->optOutAds->sceneObject(), "okButton");
    // Taken before the tap, while the page is still laid out on its canvas.
    const engine::Vec2 at = TapPoint(*ok);
    // Press and release hit the same point but fall in different frames, so the button sees a full
    // click.
    engine::Input::FeedPointerDown({ at.x, at.y });
    runtime.StepFrames(1);
    engine::Input::FeedPointerUp({ at.x, at.y });
    runtime.StepFrames(2);
    EXPECT_FALSE(Scene::IsLocked());
    EXPECT_EQ(ShownPage(*consent), "none");
    // The popup underneath must survive: had the tap gone through to it as well, it could have
    // closed.
    EXPECT_NE(Scene::CurrentPopup(), nullptr);
}

} // namespace

namespace {

// Every shown button and switch of a page built from the UI toolkit: each label is fitted to a
// rectangle that lies inside its control. Returns how many controls were checked.
template <class Control>
std::size_t ExpectUiLabelsInsideOf(engine::SceneObject& page)
{
    std::size_t checked = 0;
    for (Control* control : page.GetComponentsInChildren<Control>()) {
        // Hidden controls are passed over, as the player cannot see them and their layout says
        // nothing about the page.
        if (!control->sceneObject()->activeInHierarchy())
            continue;
        // The template keyword is required because the control's type is a template parameter, so
        // the compiler cannot know that GetComponent is a template.
        const auto* frame = control->sceneObject()->template GetComponent<engine::RectTransform>();
        if (!frame)
            continue;
        const engine::Rect outer = frame->canvasRect();
        for (engine::UIText* label : control->sceneObject()->template GetComponentsInChildren<engine::UIText>()) {
            const engine::Rect inner = label->sceneObject()->template GetComponent<engine::RectTransform>()->canvasRect();
            // Best fit makes the text shrink to its rectangle, so checking the rectangles is
            // enough; without it, text could overflow a rectangle that lies well inside.
            EXPECT_TRUE(label->bestFit()) << label->text();
            // The 0.01 allows for rounding when nested rectangles are turned into canvas
            // coordinates, as when a label fills its button exactly.
            EXPECT_TRUE(inner.xMin() >= outer.xMin() - 0.01f && inner.xMax() <= outer.xMax() + 0.01f &&
                        inner.yMin() >= outer.yMin() - 0.01f && inner.yMax() <= outer.yMax() + 0.01f)
                << control->sceneObject()->name() << ": \"" << label->text() << "\"";
        }
        ++checked;
    }
    // The count lets the caller notice a page on which nothing was found, where the loop would
    // pass without checking anything.
    return checked;
}

std::size_t ExpectUiLabelsInside(engine::SceneObject& page)
{
    // Buttons and switches are searched separately and their counts added, so an object carrying
    // both components would count twice.
    return ExpectUiLabelsInsideOf<engine::UIButton>(page) + ExpectUiLabelsInsideOf<engine::UIToggle>(page);
}

// Both looks of the targeting switch ("PERSONAL ON", "PERSONAL OFF") and the page's other
// buttons keep their labels inside.
TEST_F(ConsentTest, ThePrivacyPageKeepsEveryLabelInsideItsButtonInBothStates)
{
    PoseAsCountry("DE");
    Preferences::SetInt(Vantrel::Platform::GDPR_KEY, 1);
    VTConsent::Begin([] {});
    VTConsent::ShowOptOutAdsSetting();
    VTConsent* consent = VTConsent::Instance();
    // The first round checks the switch as it opens, the second after one flip, which covers both
    // of its labels. The flip after the second round just returns it to its first state.
    for (int state = 0; state < 2; ++state) {
        // At least three controls are asked for, so that an empty or half-built page cannot pass.
        EXPECT_GE(ExpectUiLabelsInside(*consent->optOutAds->sceneObject()), 3u) << state;
        consent->optOutAds->_toggle->Toggle();
    }
}

} // namespace
