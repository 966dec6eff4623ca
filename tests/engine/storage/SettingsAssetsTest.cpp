/*
 * Tests loading JSON objects by plain name from the settings folder inside the data folder. A name
 * is checked before it is used as part of a path, and the outcome for a valid name is remembered,
 * whether it is an object or a failure.
 */
#include <gtest/gtest.h>

#include "engine/storage/Resources.h"
#include "engine/storage/SettingsAssets.h"
#include "tests/engine/storage/LogCapture.h"
#include "tests/engine/storage/TempDir.h"

namespace engine {
namespace {

using test::LogCapture;
using test::TempDir;

TEST(SettingsAssetsNames, OnlyPlainNamesAreAllowed) {
    struct Case {
        std::string name;
        bool valid;
    };
    // The edges: one character over the length limit, a zero byte kept by the explicit length 3,
    // and a letter outside ASCII written as its two UTF-8 bytes.
    const Case cases[] = {
        {"VTPoolSetting", true},
        {"VTSoundSettings", true},
        {"consent-v2_1.android", true},
        {"", false},
        {".hidden", false},
        {"../secret", false},
        {"a/b", false},
        {"a b", false},
        {"a\\b", false},
        {std::string("a\0b", 3), false},
        {std::string(SettingsAssets::kMaxNameLength + 1, 'a'), false},
        {"n\xC3\xA4me", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SettingsAssets::IsValidName(c.name), c.valid) << c.name;
    }
}

class SettingsAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TempDir::Write(dir_ / "data/settings/VTSoundSettings.json", R"({"clips": ["click"]})");
        TempDir::Write(dir_ / "data/settings/NotAnObject.json", "[1]");
        TempDir::Write(dir_ / "data/settings/Broken.json", "{");
        // A valid object one level above settings/, so "../secret" can fail only because of its
        // name.
        TempDir::Write(dir_ / "data/secret.json", R"({"k": 1})");
        Resources::SetDataDir(dir_ / "data");
    }

    TempDir dir_;
};

TEST_F(SettingsAssetsTest, LoadsTheObjectOnceAndServesItFromTheCache) {
    const auto first = SettingsAssets::Load("VTSoundSettings");
    ASSERT_TRUE(first);
    ASSERT_FALSE((*first)["clips"].empty());
    EXPECT_EQ((*first)["clips"][0], "click");
    // With the file gone, the second Load can succeed only from the cache, and it must return the
    // same object.
    std::filesystem::remove(dir_ / "data/settings/VTSoundSettings.json");
    EXPECT_EQ(SettingsAssets::Load("VTSoundSettings"), first);
}

TEST_F(SettingsAssetsTest, FailuresGiveNullAndAreReportedOnce) {
    for (const char* name : {"NotAnObject", "Broken", "Missing", "../secret"}) {
        LogCapture log;
        EXPECT_EQ(SettingsAssets::Load(name), nullptr) << name;
        EXPECT_EQ(SettingsAssets::Load(name), nullptr) << name;
        // A refused name is reported on both calls, a bad or missing file only on the first. The
        // std::string makes this compare text; two char pointers would compare addresses.
        EXPECT_EQ(log.Count(LogLevel::Error), std::string(name) == "../secret" ? 2 : 1) << name;
    }
}

}  // namespace
}  // namespace engine
