// Press colouring of kit buttons: down, up and cancel tints of the button's own and child
// elements, and press colours that follow the theme.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsAssets.h"
#include "framework/VTTheme.h"
#include "shell/UIItem.h"
#include "shell/VTThemeColorUpDown.h"
#include "shell/ZeltUIColorUpDown.h"

namespace {

using engine::Color;
using Vantrel::UIItem;
using Vantrel::ZeltUIColorUpDown;

constexpr float kTolerance = 1e-4f;
// Half grey shows the difference between the two ways of tinting: the button's own sprite becomes
// this colour, while a child's colour is multiplied by it.
const Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// Compares all four channels within the tolerance, since a tween may end a rounding error away
// from its target. Colours that no tween touched are compared with == instead.
bool Near(Color a, Color b)
{
    return std::abs(a.r - b.r) < kTolerance && std::abs(a.g - b.g) < kTolerance && std::abs(a.b - b.b) < kTolerance &&
           std::abs(a.a - b.a) < kTolerance;
}

// Theme and settings are shared by the whole process, so they are reset on both sides of each
// test. MakeButton builds the common button; the theme test builds its own, because its components
// must not wake before the themes are listed.
class PressColourTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
        engine::SettingsAssets::Clear();
        Vantrel::VTTheme::Reset();
    }
    void TearDown() override
    {
        // The world is emptied first, so no themed button is left when the theme is reset.
        engine::World::Reset();
        Vantrel::VTTheme::Reset();
    }

    // A button with a sprite of its own and a red child label.
    void MakeButton(bool withChildren, bool withItem = true)
    {
        button = engine::World::Create("button");
        // Without an item the pointer stays null, so Down, Release and Cancel must not be called
        // on such a button.
        if (withItem) item = button->AddComponent<UIItem>();
        sprite = button->AddComponent<engine::SpriteRenderer>("panel");
        engine::SceneObject* child = engine::World::Create("label", button);
        label = child->AddComponent<engine::TextRenderer>("Play");
        label->SetColor(Color::Red());
        colours = button->AddComponent<ZeltUIColorUpDown>();
        // Must be set before the frame below: Start decides from it whether the child label gets a
        // record of its own.
        colours->isChildTween = withChildren;
        colours->downColor = kGrey;
        runtime.StepFrames(1);  // Start builds the records
    }

    void Down() { item->OnPointerDown({}); }
    void Release() { item->OnPointerUp({}); }
    void Cancel()
    {
        // The exit before the up makes this a release away from the button, the same order the
        // dispatcher produces when a finger slides off.
        item->OnPointerExit({});
        item->OnPointerUp({});
    }

    engine::HeadlessRuntime runtime;
    engine::SceneObject* button = nullptr;
    UIItem* item = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    engine::TextRenderer* label = nullptr;
    ZeltUIColorUpDown* colours = nullptr;
};

TEST_F(PressColourTest, DownUpAndCancel)
{
    MakeButton(true);
    EXPECT_EQ(colours->ZeltSprites.size(), 1u);
    EXPECT_EQ(colours->ZeltTextMeshs.size(), 1u);

    Down();
    // A third of the 0.3 s the test allows for a tween: the sprite is on its way from white to
    // grey but not there yet.
    runtime.AdvanceSeconds(0.1);
    EXPECT_GT(sprite->color().r, kGrey.r) << "still tweening";
    runtime.AdvanceSeconds(0.2);
    EXPECT_TRUE(Near(sprite->color(), kGrey));
    // For the label 0.5 grey times red (1, 0, 0) gives (0.5, 0, 0), a darker red. Tinting it plain
    // grey would lose the label's own colour.
    EXPECT_TRUE(Near(label->color(), kGrey * Color::Red())) << "a child presses to the product";

    Release();
    runtime.AdvanceSeconds(0.3);
    EXPECT_TRUE(Near(sprite->color(), Color::White()));
    EXPECT_TRUE(Near(label->color(), Color::Red()));

    Down();
    // Stops the press halfway, when the colours are a mixture. The cancel must lead back to the
    // recorded colours and not take the mixture for the original.
    runtime.AdvanceSeconds(0.05);
    Cancel();  // released off the button before the press tween ended
    runtime.AdvanceSeconds(0.3);
    EXPECT_TRUE(Near(sprite->color(), Color::White()));
    EXPECT_TRUE(Near(label->color(), Color::Red()));
}

TEST_F(PressColourTest, OwnElementsOnlyWithoutChildTween)
{
    MakeButton(false);
    // The label exists here too, but it gets no record and so no press can tint it.
    EXPECT_EQ(colours->ZeltTextMeshs.size(), 0u);
    Down();
    runtime.AdvanceSeconds(0.3);
    EXPECT_TRUE(Near(sprite->color(), kGrey));
    EXPECT_EQ(label->color(), Color::Red());
}

TEST_F(PressColourTest, ButtonWithoutAKitItemNeverTints)
{
    // No item means no press can be raised; what is left to check is that starting up without one
    // leaves the sprite white.
    MakeButton(true, false);
    runtime.AdvanceSeconds(0.3);
    EXPECT_EQ(sprite->color(), Color::White());
}

TEST_F(PressColourTest, ThemeSetsPressColoursAndRepaintsOwnElements)
{
    button = engine::World::Create("button");
    // Kept inactive while it is built, so that its components wake only at SetActive(true), when
    // both themes are in the list and isChildTween is set.
    button->SetActive(false);
    item = button->AddComponent<UIItem>();
    sprite = button->AddComponent<engine::SpriteRenderer>("panel");
    label = engine::World::Create("label", button)->AddComponent<engine::TextRenderer>("Play");
    label->SetColor(Color::Red());
    colours = button->AddComponent<ZeltUIColorUpDown>();
    colours->isChildTween = true;
    auto* themed = button->AddComponent<Vantrel::VTThemeColorUpDown>();
    // Each tuple holds the theme name, the resting colour and the pressed colour. All four colours
    // differ, so every check below identifies both theme and state.
    for (const auto& [name, up, down] : {std::tuple{"Classic", Color::Green(), kGrey}, std::tuple{"Night", Color::Blue(), Color::Black()}}) {
        auto entry = std::make_shared<Vantrel::ThemeItemColorUpDown>();
        entry->themeName = name;
        entry->color = up;
        entry->downColor = down;
        themed->themeItems.push_back(entry);
    }
    button->SetActive(true);
    runtime.StepFrames(1);
    EXPECT_EQ(sprite->color(), Color::Green()) << "the theme in force painted the button";
    EXPECT_EQ(label->color(), Color::Red());

    // Three changes in a row, because records rebuilt at each change without dropping the old ones
    // would pile up and show in the counts below. No frame passes before the checks: the repaint
    // is immediate.
    Vantrel::VTThemeHelper::SetThemeName("Night");
    Vantrel::VTThemeHelper::SetThemeName("Classic");
    Vantrel::VTThemeHelper::SetThemeName("Night");
    EXPECT_EQ(sprite->color(), Color::Blue());
    EXPECT_EQ(label->color(), Color::Red()) << "children keep their colours";
    EXPECT_EQ(colours->ZeltSprites.size(), 1u) << "one record per element after several changes";
    EXPECT_EQ(colours->ZeltTextMeshs.size(), 1u);

    Down();
    runtime.AdvanceSeconds(0.3);
    EXPECT_TRUE(Near(sprite->color(), Color::Black()));
    Release();
    runtime.AdvanceSeconds(0.3);
    // The release returns to Night's blue, so the repaint also renewed the colour kept for the
    // resting state; an old record would give Classic's green.
    EXPECT_TRUE(Near(sprite->color(), Color::Blue()));
}

} // namespace
