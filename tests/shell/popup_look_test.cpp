// How the shell's popups look on a drawn frame: every button's label inside its button in any
// language the game ships, every text on the screen, and the top popup dimming what lies below
// it (the scene and a popup under it) while itself staying bright.
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/audio/Audio.h"
#include "engine/core/FrameLoop.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Window.h"
#include "engine/storage/Resources.h"
#include "scene_fixture.h"
#include "shell/AppPopupLayout.h"
#include "shell/AppScreens.h"
#include "shell/GUISceneFader.h"
#include "shell/NetworkAlertPopHandler.h"
#include "shell/PopupMotionTable.h"
#include "shell/QuitPopupHandler.h"
#include "tests/support/LayoutChecks.h"

using Vantrel::AppPopupLayout;
using Vantrel::Scene;
using namespace scenetest;

namespace {

using testsupport::Inside;

// The cells of a comma-separated line; a cell in double quotes may hold commas.
std::vector<std::string> Cells(const std::string& line) {
    // Starting with one empty cell means that an empty line gives one empty cell and a trailing
    // comma gives an empty last one. For example a,"b,c",d gives the three cells a, then b,c, then
    // d.
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            // The quote only flips the state and is not stored, so the marks around a cell never
            // count towards the width of a text.
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            cells.emplace_back();
        } else if (c != '\r') {
            // A carriage return is dropped because getline removes only the newline; with Windows
            // line ends it would otherwise stick to the last cell of each row.
            cells.back() += c;
        }
    }
    return cells;
}

// Every text of every language row of the packed text tables.
std::vector<std::string> ShippedTexts() {
    std::vector<std::string> texts;
    for (const char* table : {"StringTable.txt", "platformCommonText.txt"}) {
        // A table that cannot be opened adds no texts and raises no error here; the caller has to
        // check how many came back.
        std::ifstream in(std::string(BP_TEST_DATA_DIR) + "/" + table);
        std::string line;
        std::getline(in, line);  // the keys
        while (std::getline(in, line)) {
            const std::vector<std::string> cells = Cells(line);
            // Cell 0 of a row is skipped, and the rest are taken as they are, empty ones included.
            for (std::size_t i = 1; i < cells.size(); ++i) texts.push_back(cells[i]);
        }
    }
    return texts;
}

// Needs a child named "label" that carries a TextRenderer. Neither step of the chain is checked,
// so renaming that child in the layout crashes the tests instead of failing them.
engine::Rect LabelBounds(engine::SceneObject& button) {
    return button.transform().Find("label")->sceneObject()->GetComponent<engine::TextRenderer>()->worldBounds();
}

// Reads the renderer on the object itself, not on a child, which holds for both a button and its
// video mark.
engine::Rect ImageBounds(engine::SceneObject& object) {
    return object.GetComponent<engine::SpriteRenderer>()->worldBounds();
}

TEST(ButtonLabelFit, EveryShippedTextFitsInsideAButtonAndAroundAVideoMark) {
    engine::SceneObject* root = engine::World::Create("root");
    const std::vector<std::string> texts = ShippedTexts();
    // Without this the loop below would pass on an empty list, having compared nothing.
    ASSERT_GT(texts.size(), 100u);
    for (const std::string& text : texts) {
        // The buttons pile up at one spot under the same root. That does no harm, since each label
        // is compared only with its own button's image.
        engine::SceneObject* plain = AppPopupLayout::AddButton(*root, "plain", text, {0, 0}, "OnClick");
        EXPECT_TRUE(Inside(LabelBounds(*plain), ImageBounds(*plain))) << text;
        engine::SceneObject* video = AppPopupLayout::AddButton(*root, "video", text, {0, 0}, "OnClick");
        engine::SceneObject* mark = AppPopupLayout::AddVideoMark(*video);
        const engine::Rect label = LabelBounds(*video);
        EXPECT_TRUE(Inside(label, ImageBounds(*video))) << text;
        // The caption has to begin to the right of the mark. The 0.01 units allow for float
        // rounding where the two edges touch.
        EXPECT_GE(label.xMin(), ImageBounds(*mark).xMax() - 0.01f) << text;
    }
}

TEST(ButtonLabelFit, AResizedButtonShrinksItsLabelWithIt) {
    engine::SceneObject* root = engine::World::Create("root");
    engine::SceneObject* button = AppPopupLayout::AddButton(*root, "b", "ACHIEVEMENTS", {0, 0}, "OnClick");
    // Taken before the resize, because the label's bounds are read live from the same renderer
    // afterwards.
    const float wide = LabelBounds(*button).width;
    AppPopupLayout::ResizeButton(*button, {1.0f, 0.6f});
    EXPECT_TRUE(Inside(LabelBounds(*button), ImageBounds(*button)));
    EXPECT_LT(LabelBounds(*button).width, wide);
    // A short caption keeps its size: best fit only shrinks.
    engine::SceneObject* ok = AppPopupLayout::AddButton(*root, "ok", "OK", {0, 0}, "OnClick");
    // "OK" already fits the default button, so a larger one must leave the height as it was; a
    // label that scaled along with its button would fail here.
    const float before = LabelBounds(*ok).height;
    AppPopupLayout::ResizeButton(*ok, {3.0f, 1.2f});
    EXPECT_FLOAT_EQ(LabelBounds(*ok).height, before);
}

// The shell's popups over a white scene, drawn into a headless frame.
class PopupLookTest : public SceneFixture {
protected:
    // The screens are registered before BuildContainers and the change to A comes last, since a
    // scene has to be built before it can be entered. The window check is an EXPECT because a
    // fatal assertion cannot be used in a constructor.
    PopupLookTest() {
        engine::Audio::Init(true);
        engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
        engine::Input::Install();
        engine::WindowOptions window;
        window.headless = true;
        EXPECT_TRUE(engine::Window::Open(window));
        Vantrel::ScreenCatalog::Add(Vantrel::ScreenKind::Scene, "A", [](engine::SceneObject& root) {
            root.AddComponent<RecordingScene>();
            // White gives every undimmed scene pixel a brightness of 255, so any veil over it
            // shows up as a lower number.
            Scene::GetCamera(&root)->SetBackgroundColor(engine::Color::White());
        });
        Vantrel::AppScreens::Register();
        Vantrel::ScreenCatalog::BuildContainers();
        Scene::ChangeTo("A");
        // The first change has no leave half, so this carries A's entry through and the tests
        // start from a scene at full brightness.
        runtime.AdvanceSeconds(0.6);
    }
    ~PopupLookTest() override {
        // The window and the audio are reached through static calls, so they outlive the fixture
        // object unless they are closed here before the next test opens them again.
        engine::Window::Close();
        engine::Audio::Shutdown();
    }

    // Opens the popup without a parameter or a close callback and returns once it stands still.
    // PixelAt reads the last drawn frame, so the two extra frames make sure that the frame shows
    // the popup at rest.
    void Show(const char* popup) {
        Scene::ShowPopup(popup, {}, nullptr);
        StepThroughPopupMotion();
        runtime.StepFrames(2);
    }
    // The frame's pixel under a world point of the popup's view.
    static engine::Rgba8 PixelAt(const char* popup, engine::Vec2 world) {
        engine::SceneObject* root = Root(popup);
        // The point is counted from the popup's root, so the same constants serve each popup
        // wherever its root stands in the world.
        const engine::Vec3 at = root->transform().position() + engine::Vec3{world.x, world.y, 0};
        const engine::Vec3 screen = Scene::GetCamera(root)->WorldToScreenPoint(at);
        const engine::Image& frame = engine::Window::frame();
        // Screen y grows upwards while image rows are counted from the top, hence the flip: y = 0
        // reads row height - 1. The casts cut off the fraction, and the point must lie inside the
        // view.
        return frame.GetPixel(static_cast<int>(screen.x), frame.height() - 1 - static_cast<int>(screen.y));
    }
    // Plain mean of the three colours in whole numbers, from 0 for black to 255 for white; alpha
    // is left out.
    static int Brightness(engine::Rgba8 p) { return (p.r + p.g + p.b) / 3; }

    // Every text that is no button's caption keeps a margin from its panel's edges.
    static void ExpectTextsClearOfThePanelEdge(const char* popup) {
        constexpr float kMargin = 0.3f;
        engine::SceneObject* contents = Vantrel::PopupMotionTable::Contents(Root(popup));
        engine::Transform* panel = contents->transform().Find("panel");
        // A fatal assertion in a helper only leaves the helper. The calling test goes on with its
        // next line, so the message names the popup.
        ASSERT_NE(panel, nullptr) << popup;
        const engine::Rect edge = panel->sceneObject()->GetComponent<engine::SpriteRenderer>()->worldBounds();
        // The margin comes off both sides, so the size shrinks by twice as much as the corner
        // moves: a panel 6 units wide leaves 5.4 for the texts.
        const engine::Rect inner{edge.xMin() + kMargin, edge.yMin() + kMargin, edge.width - 2 * kMargin,
                                 edge.height - 2 * kMargin};
        for (auto* text : contents->GetComponentsInChildren<engine::TextRenderer>()) {
            // Captions are recognised by the object name "label", the one AddButton gives them;
            // they are measured against their button and not against the panel. Empty texts have
            // nothing to show.
            if (text->text().empty() || text->sceneObject()->name() == "label") continue;
            EXPECT_TRUE(testsupport::Inside(text->worldBounds(), inner, 0.0f))
                << popup << "/" << text->sceneObject()->name() << ": \"" << text->text() << "\"";
        }
    }
    static void ExpectTidy(const char* popup) {
        engine::SceneObject* contents = Vantrel::PopupMotionTable::Contents(Root(popup));
        EXPECT_GT(testsupport::ExpectTidy(*contents, *Scene::GetCamera(Root(popup)), popup), 0u);
    }
};

constexpr engine::Vec2 kCorner{-3.0f, 4.5f};  // outside every panel
constexpr engine::Vec2 kCentre{0, 0.3f};       // on every panel, clear of the buttons

TEST_F(PopupLookTest, APopupDimsTheSceneBelowAndStaysBrightItself) {
    // The popup is not open yet. Its root and camera are used only to find the pixel, which at
    // this point still shows the bare scene.
    const int sceneAlone = Brightness(PixelAt(Vantrel::QuitPopupHandler::kPopupName, kCorner));
    Show(Vantrel::QuitPopupHandler::kPopupName);
    ASSERT_TRUE(engine::Screenshot::Write(std::string(BP_BINARY_DIR) + "/quit_popup.png"));
    EXPECT_EQ(sceneAlone, 255);
    // For a black veil over white, 140 is reached at about 45 percent opacity (255 * 0.55 = 140),
    // so the veil has to be stronger than that.
    EXPECT_LT(Brightness(PixelAt(Vantrel::QuitPopupHandler::kPopupName, kCorner)), 140);
    EXPECT_GT(Brightness(PixelAt(Vantrel::QuitPopupHandler::kPopupName, kCentre)), 200);
    ExpectTidy(Vantrel::QuitPopupHandler::kPopupName);

    Scene::ClosePopup(Vantrel::QuitPopupHandler::kPopupName);
    StepThroughPopupMotion();
    runtime.StepFrames(2);
    // An exact 255 shows that closing takes the veil away completely and leaves no faint rest of
    // it.
    EXPECT_EQ(Brightness(PixelAt(Vantrel::QuitPopupHandler::kPopupName, kCorner)), 255);
}

// The busy indicator shows over every screen, but the fade veil of a scene change covers it.
TEST_F(PopupLookTest, TheFadeVeilCoversTheBusyIndicator) {
    // Returns the brightest pixel of the whole frame, so the checks do not depend on where
    // something is drawn. A result of 0 means that no pixel is visibly lit.
    const auto brightest = [] {
        const engine::Image& frame = engine::Window::frame();
        int most = 0;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) most = std::max(most, Brightness(frame.GetPixel(x, y)));
        }
        return most;
    };
    runtime.AdvanceSeconds(1.0);  // the first scene's fade is over
    Scene::Lock("Loading");
    runtime.StepFrames(2);
    EXPECT_EQ(brightest(), 255) << "the indicator's text shows";
    // Half a veil turns 255 into 127.5, hence the 128 with a little room for rounding. The wait of
    // 0.3 seconds outlasts the fade of 0.1.
    Vantrel::GUISceneFader::FadeOut(0.1f, 0.5f);
    runtime.AdvanceSeconds(0.3);
    ASSERT_TRUE(engine::Screenshot::Write(std::string(BP_BINARY_DIR) + "/indicator_under_veil.png"));
    EXPECT_NEAR(brightest(), 128, 3) << "the half veil darkens the text as well";
    Vantrel::GUISceneFader::FadeOut(0.1f, 1.0f);
    runtime.AdvanceSeconds(0.3);
    EXPECT_EQ(brightest(), 0) << "nothing shows through the veil";
    // The lock and the veil are both set through static calls, so the test takes them back itself.
    Scene::Unlock();
    Vantrel::GUISceneFader::FadeIn(0.1f);
    runtime.AdvanceSeconds(0.3);
}

TEST_F(PopupLookTest, APopupOverAnotherDimsTheOneBelowAsWellAsTheScene) {
    constexpr const char* kBelow = Vantrel::NetworkAlertPopHandler::kPopupName;
    constexpr const char* kAbove = Vantrel::QuitPopupHandler::kPopupName;
    // Inside the taller network panel, above the quit panel.
    constexpr engine::Vec2 kBelowOnly{0, 2.6f};
    // The mode is a static that keeps whatever an earlier test put there, so it is set before the
    // popup is shown.
    Vantrel::NetworkAlertPopHandler::mode = Vantrel::NetworkAlertPopHandler::kDailyPromptMode;
    Show(kBelow);
    ExpectTidy(kBelow);
    // Both reference values are taken with one popup open, before the second one changes the
    // picture.
    const int belowLit = Brightness(PixelAt(kBelow, kBelowOnly));
    const int sceneDimmedOnce = Brightness(PixelAt(kBelow, kCorner));
    Show(kAbove);
    ASSERT_TRUE(engine::Screenshot::Write(std::string(BP_BINARY_DIR) + "/stacked_popups.png"));
    // The product comes first because 2 / 3 alone would be 0 in whole numbers. A panel lit at 240
    // has to fall below 160.
    EXPECT_LT(Brightness(PixelAt(kBelow, kBelowOnly)), belowLit * 2 / 3);
    // One veil at a time: the scene is not darkened twice over.
    EXPECT_EQ(Brightness(PixelAt(kBelow, kCorner)), sceneDimmedOnce);
    EXPECT_GT(Brightness(PixelAt(kAbove, kCentre)), 200);

    Scene::ClosePopup(kAbove);
    StepThroughPopupMotion();
    runtime.StepFrames(2);
    // The lower popup must return to exactly its earlier brightness, which shows that the veil has
    // moved back beneath it.
    EXPECT_EQ(Brightness(PixelAt(kBelow, kBelowOnly)), belowLit);
}

TEST_F(PopupLookTest, EveryAlertKeepsItsTextsOnScreenAndItsLabelsInItsButtons) {
    struct Case {
        const char* popup;
        int networkMode;
    };
    // The network alert appears twice because its mode changes what it shows. The other popups
    // carry a 0 only to fill the field.
    const Case cases[] = {
        {"QuitPopup", 0},
        {"RateUsPopup", 0},
        {"RewardPopup", 0},
        {"WarningPopup", 0},
        {"NetworkAlertPopup", Vantrel::NetworkAlertPopHandler::kDailyPromptMode},
        {"NetworkAlertPopup", Vantrel::NetworkAlertPopHandler::kVideoNeedsNetworkMode},
    };
    for (const Case& c : cases) {
        Vantrel::NetworkAlertPopHandler::mode = c.networkMode;
        Show(c.popup);
        ExpectTidy(c.popup);
        ExpectTextsClearOfThePanelEdge(c.popup);
        Scene::ClosePopup(c.popup);
        // The closing motion is played out before the next row opens its popup, so that each one
        // is measured alone.
        StepThroughPopupMotion();
    }
}

// The note that videos need the network wraps into lines of a readable size instead of one
// line shrunk to fit the panel's width.
TEST_F(PopupLookTest, TheVideoNoteOfTheNetworkAlertWrapsAtAReadableSize) {
    Vantrel::NetworkAlertPopHandler::mode = Vantrel::NetworkAlertPopHandler::kVideoNeedsNetworkMode;
    Show(Vantrel::NetworkAlertPopHandler::kPopupName);
    // The text is found by the object name "content" without a check, so the layout and this test
    // have to agree on that name.
    auto* content = Vantrel::PopupMotionTable::Contents(Root(Vantrel::NetworkAlertPopHandler::kPopupName))
                        ->transform()
                        .Find("content")
                        ->sceneObject()
                        ->GetComponent<engine::TextRenderer>();
    const engine::Rect bounds = content->worldBounds();
    // Several lines, each at least 0.35 units (35 design pixels) high.
    EXPECT_GT(bounds.height, 3 * 0.35f);
    // Height and width are needed together: the first rules out a single shrunken line (3 * 0.35 =
    // 1.05 units), the second a text that runs too wide.
    EXPECT_LT(bounds.width, 5.3f);
}

}  // namespace
