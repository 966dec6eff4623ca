/*
 * Checks how themed components follow the theme held by the VTTheme singleton in colour, sprite
 * collection, visibility and offset. The fixture points the data directory at the packed test data
 * or at a temporary one, then clears the loaded settings assets and resets VTTheme, so that the
 * next Instance call works from the chosen data. An object that must wake with its items in place
 * is built inactive and then activated, which applies the theme. Switching goes through
 * VTThemeHelper and reaches the components registered with VTTheme, hidden ones included.
 */
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsAssets.h"
#include "framework/VTTheme.h"
#include "framework/VTThemeDefault.h"
#include "framework/VTThemeSprite.h"
#include "framework/VTThemeText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

using engine::Color;
using engine::Vec3;
using Vantrel::ThemeItem;
using Vantrel::ThemeItemSprite;
using Vantrel::VTTheme;

namespace {

// An item with enabled set to false hides its object while that theme is in force.
std::shared_ptr<ThemeItem> Item(std::string theme, Color color, bool enabled = true, engine::Vec2 offset = {})
{
    auto item = std::make_shared<ThemeItem>();
    item->themeName = std::move(theme);
    item->color = color;
    item->enabled = enabled;
    item->offset = offset;
    return item;
}

std::shared_ptr<ThemeItemSprite> SpriteItem(std::string theme, Color color, std::string collection, std::string name)
{
    auto item = std::make_shared<ThemeItemSprite>();
    item->themeName = std::move(theme);
    item->color = color;
    item->collection = std::move(collection);
    item->spriteName = std::move(name);
    return item;
}

class ThemeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetEcho(false);
        subscription = engine::Log::Subscribe(engine::Log::TextSubscriber(
            [this](engine::LogLevel level, const std::string& text) {
                // Info lines are left out, so Logged searches warnings and errors rather than
                // ordinary output.
                if (level != engine::LogLevel::Info) lines.push_back(text);
            }));
        engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
        engine::SettingsAssets::Clear();
        VTTheme::Reset();
    }
    void TearDown() override
    {
        // Objects go first, so that no themed component from the test is left when the theme
        // singleton is reset.
        engine::World::Reset();
        VTTheme::Reset();
        engine::SettingsAssets::Clear();
        engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
        // The subscriber captures this, so it must be removed before the fixture is destroyed.
        engine::Log::Unsubscribe(subscription);
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }

    void UseAsset(const std::string* json)
    {
        // The process id keeps test processes that run at the same time apart. A second call
        // within one test uses the same directory again.
        dir = std::filesystem::temp_directory_path() / ("bp-theme-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "settings");
        std::ofstream(dir / "settings.json") << "{}";
        // Without this, UseAsset(nullptr) after an earlier call with an asset would still find the
        // old file.
        std::filesystem::remove(dir / "settings" / "VTThemeSettings.json");
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before the settings are read.
        if (json) std::ofstream(dir / "settings" / "VTThemeSettings.json") << *json;
        engine::Resources::SetDataDir(dir);
        engine::SettingsAssets::Clear();
        VTTheme::Reset();
    }

    // A sprite with a themed component whose items are set before it wakes.
    Vantrel::VTThemeSprite* MakeSprite(const std::string& name, std::vector<std::shared_ptr<ThemeItemSprite>> items)
    {
        engine::SceneObject* object = engine::World::Create(name);
        // On an active object the themed component would wake as soon as it is added, before its
        // items are set.
        object->SetActive(false);
        object->AddComponent<engine::SpriteRenderer>("blocks/red");
        auto* themed = object->AddComponent<Vantrel::VTThemeSprite>();
        themed->themeItems = std::move(items);
        object->SetActive(true);
        return themed;
    }

    bool Logged(const std::string& text) const
    {
        // Matches part of a line, among all lines since the test began, so texts checked in one
        // test need to differ.
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    engine::HeadlessRuntime runtime;
    int subscription = 0;
    std::vector<std::string> lines;
    std::filesystem::path dir;
};

TEST_F(ThemeTest, PackedAssetPutsItsFirstThemeInForce)
{
    EXPECT_EQ(VTTheme::Instance().ThemeName(), "Classic");
    EXPECT_TRUE(Vantrel::VTThemeHelper::ContainsTheme("Night"));
    EXPECT_FALSE(Vantrel::VTThemeHelper::ContainsTheme(""));
}

TEST_F(ThemeTest, WithoutAnAssetNothingIsApplied)
{
    UseAsset(nullptr);
    auto* themed = MakeSprite("tile", {SpriteItem("Classic", Color::Red(), "", "")});
    // The component registers itself even when there is no theme to apply, and its sprite keeps
    // the colour it had.
    EXPECT_EQ(VTTheme::Instance().themeItems.size(), 1u);
    EXPECT_EQ(themed->ThemeName, "");
    EXPECT_EQ(themed->Color(), Color::White());
    EXPECT_FALSE(VTTheme::Instance().ContainsTheme("Classic"));
}

TEST_F(ThemeTest, SwitchingRepaintsSpritesTextsAndShowsOrHides)
{
    auto* sprite = MakeSprite("tile", {SpriteItem("Classic", Color::Red(), "blocks", ""),
                                       SpriteItem("Night", Color::Blue(), "blocks_night", "")});
    EXPECT_EQ(sprite->Color(), Color::Red());
    EXPECT_EQ(sprite->sceneObject()->GetComponent<engine::SpriteRenderer>()->spriteName(), "blocks/red");

    engine::SceneObject* label = engine::World::Create("label");
    label->SetActive(false);
    label->AddComponent<engine::TextRenderer>("Score");
    auto* text = label->AddComponent<Vantrel::VTThemeText>();
    // The Night item is disabled, so switching to Night hides the label and leaves its colour
    // black instead of turning it white.
    text->themeItems = {Item("Classic", Color::Black()), Item("Night", Color::White(), false)};
    label->SetActive(true);
    EXPECT_EQ(text->Color(), Color::Black());

    engine::SceneObject* plain = engine::World::Create("plain");
    plain->AddComponent<Vantrel::VTThemeDefault>();  // no item for any theme: untouched

    Vantrel::VTThemeHelper::SetThemeName("Night");
    EXPECT_EQ(sprite->Color(), Color::Blue());
    // The collection part is swapped and the sprite's own name stays: blocks/red becomes
    // blocks_night/red.
    EXPECT_EQ(sprite->sceneObject()->GetComponent<engine::SpriteRenderer>()->spriteName(), "blocks_night/red");
    EXPECT_FALSE(label->activeSelf());
    EXPECT_EQ(text->Color(), Color::Black()) << "a hidden object takes no colour";
    EXPECT_TRUE(plain->activeSelf());

    Vantrel::VTThemeHelper::SetThemeName("Classic");  // a hidden but registered one is shown again
    EXPECT_TRUE(label->activeSelf());
    EXPECT_EQ(sprite->sceneObject()->GetComponent<engine::SpriteRenderer>()->spriteName(), "blocks/red");
}

TEST_F(ThemeTest, OffsetsStartFromThePositionAtCreation)
{
    engine::SceneObject* object = engine::World::Create("badge");
    // Set before the component is added, because this position is the base for its offsets.
    object->transform().SetLocalPosition({1, 2, 3});
    object->SetActive(false);
    auto* themed = object->AddComponent<Vantrel::VTThemeDefault>();
    themed->useOffset = true;
    themed->themeItems = {Item("Classic", Color::White(), true, {0.5f, -1})};
    object->SetActive(true);
    // (1, 2, 3) moved by (0.5, -1) gives (1.5, 1, 3).
    EXPECT_EQ(object->transform().localPosition(), Vec3(1.5f, 1, 3));
    object->SetActive(false);
    // Waking again applies the theme again; adding to the current position would give (2, 0, 3).
    object->SetActive(true);
    EXPECT_EQ(object->transform().localPosition(), Vec3(1.5f, 1, 3)) << "offsets do not add up";

    themed->ResetTheme();
    EXPECT_EQ(object->transform().localPosition(), Vec3(1.5f, 1, 3));
}

TEST_F(ThemeTest, SettingTheThemeInForceChangesNothing)
{
    auto* sprite = MakeSprite("tile", {SpriteItem("Classic", Color::Red(), "", "")});
    // Green serves as a marker: a repaint with the Classic item would turn it back to red.
    sprite->SetColor(Color::Green());
    Vantrel::VTThemeHelper::SetThemeName("Classic");
    EXPECT_EQ(sprite->Color(), Color::Green());
}

TEST_F(ThemeTest, CollectionsPairUpByPosition)
{
    // The index is what pairs two collections: a0 and b0 both stand at 0, while a1 and a2 have no
    // partner in B.
    const std::string asset = R"({"themeInfos": [
        {"themeName": "A", "collections": ["a0", "a1", "a2"]},
        {"themeName": "B", "collections": ["b0"]}]})";
    UseAsset(&asset);
    VTTheme& theme = VTTheme::Instance();
    EXPECT_EQ(theme.ThemeName(), "A");
    EXPECT_EQ(theme.GetCollection("B", "a0"), "b0");
    // The given name may come from any theme: b0 is found at 0 in B, and A's entry at 0 is a0.
    EXPECT_EQ(theme.GetCollection("A", "b0"), "a0");
    EXPECT_EQ(theme.GetCollection("C", "a1"), "a1");  // no such theme
    EXPECT_EQ(theme.GetCollection("B", "a2"), "a2");  // B has no third collection
    EXPECT_TRUE(Logged("Theme B has no collection at 2 for a2"));
    // zz is in no theme; a failed look-up hands the name back unchanged.
    EXPECT_EQ(theme.GetCollection("B", "zz"), "zz");
    EXPECT_TRUE(Logged("Can't find pair theme collection."));

    UseAsset(nullptr);
    // With no asset there are no themes at all, so even a pair that worked above falls back to its
    // own name.
    EXPECT_EQ(VTTheme::Instance().GetCollection("B", "a0"), "a0");
    EXPECT_TRUE(Logged("Can't find theme item."));
}

TEST_F(ThemeTest, PlainItemsKeepOnlyTheComponentsOwnType)
{
    auto* sprite = MakeSprite("tile", {});
    // The list is of the base type. An item that is not a ThemeItemSprite leaves a null in its
    // slot instead of being dropped, so the other items keep their index.
    sprite->SetThemeItems({Item("Classic", Color::Red()), SpriteItem("Night", Color::Blue(), "", "")});
    ASSERT_EQ(sprite->themeItems.size(), 2u);
    EXPECT_EQ(sprite->themeItems[0], nullptr);
    EXPECT_EQ(sprite->themeItems[1]->themeName, "Night");
    // Both look-ups must step over the null slot: Change finds no Classic item, and GetThemeItem
    // still reaches Night.
    EXPECT_FALSE(sprite->Change("Classic"));
    EXPECT_EQ(sprite->GetThemeItem("Night")->color, Color::Blue());
}

} // namespace
