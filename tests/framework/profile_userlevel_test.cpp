/*
 * Treats the user level as one stored integer that packs on/off flags in high bits and an
 * advertising frequency in a lower group of four. An absent or unusable level is replaced by the
 * default and stored, while Start and SetUserLv also carry out its effects, such as switching
 * local logging or creating the automation server object. The fixture gives each test empty
 * in-memory preferences and collects log lines. The frame rate history is tested here too, apart
 * from the level.
 */
#include "engine/core/EngineScenes.h"
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "framework/Debugger.h"
#include "framework/Profile.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Preferences;
using Vantrel::Profile;

namespace {

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Preferences::OpenInMemory();
        logId = engine::Log::Subscribe([this](engine::LogLevel, const std::string& text) { lines.push_back(text); });
    }
    void TearDown() override { engine::Log::Unsubscribe(logId); }

    bool Logged(const std::string& text) const
    {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }

    engine::HeadlessRuntime runtime;
    std::vector<std::string> lines;
    int logId = 0;
};

int AutomationServerObjects()
{
    // The final true takes hidden objects into the search, so none is missed in the count.
    return static_cast<int>(engine::World::FindAll(
        [](const engine::SceneObject& o) { return o.name() == Profile::AUTOMATION_SERVER_OBJECT; }, true)
                                .size());
}

} // namespace

TEST_F(ProfileTest, NoStoredLevelGivesTheDefaultAndStoresIt)
{
    // Reading is enough to store the default: the key is absent before this call and holds 1024
    // after it.
    EXPECT_EQ(Profile::UserLv(), 1024);
    EXPECT_FALSE(Profile::IsSuperUser() || Profile::IsLogLocal() || Profile::IsLogRemote() || Profile::IsEnableCheat()
        || Profile::IsAdTest() || Profile::IsDummyAD() || Profile::IsEchoInput() || Profile::IsBigMouth());
    EXPECT_FLOAT_EQ(Profile::AdFrequency(), 1.0f);
    EXPECT_EQ(Profile::ToString(), "SU(False) LL(False) LR(False) EC(False) AT(False) DA(False) EI(False) FQ(1)");
    EXPECT_EQ(Preferences::GetInt("Profile.userLv", 0), 1024);
    EXPECT_EQ(AutomationServerObjects(), 0);
}

TEST_F(ProfileTest, EachFlagReadsItsOwnBit)
{
    struct Case {
        int32_t flag;
        bool (*read)();
        int bit;
    };
    const Case cases[] = { { Profile::SUPERUSER, Profile::IsSuperUser, 30 }, { Profile::LOG_LOCAL, Profile::IsLogLocal, 29 },
        { Profile::LOG_REMOTE, Profile::IsLogRemote, 28 }, { Profile::ENABLE_CHEAT, Profile::IsEnableCheat, 27 },
        { Profile::AD_TEST, Profile::IsAdTest, 26 }, { Profile::DUMMY_AD, Profile::IsDummyAD, 24 },
        { Profile::ECHO_INPUT, Profile::IsEchoInput, 23 }, { Profile::BIG_MOUTH, Profile::IsBigMouth, 22 } };
    for (const auto& c : cases) {
        EXPECT_EQ(c.flag, 1 << c.bit);
        // Adding the default level keeps the frequency group at 1024, so the 1.0 expected below
        // shows that flag bits do not spill into it.
        Profile::SetUserLv(c.flag | Profile::DEFAULT_USER_LV);
        // Reads all the listed flags for each level set, so a getter that looks at a neighbour's
        // bit fails too.
        for (const auto& other : cases)
            EXPECT_EQ(other.read(), other.flag == c.flag) << "set bit " << c.bit << ", read bit " << other.bit;
        EXPECT_FLOAT_EQ(Profile::AdFrequency(), 1.0f);
    }
}

TEST_F(ProfileTest, AdFrequencyTable)
{
    // The frequency is bits 8 to 11 taken as quarters: 0xF00 is 3840, and 3840 / 1024 = 3.75.
    // Level 0x1 is above zero, so it is kept, but lies below those bits and gives 0.
    struct Case {
        int level;
        float frequency;
        const char* text;
    };
    const Case cases[] = { { 0x100, 0.25f, "0.25" }, { 0x200, 0.5f, "0.5" }, { 0x400, 1.0f, "1" }, { 0x800, 2.0f, "2" },
        { 0xC00, 3.0f, "3" }, { 0xF00, 3.75f, "3.75" }, { 0x1, 0.0f, "0" } };
    for (const auto& c : cases) {
        Profile::SetUserLv(c.level);
        EXPECT_FLOAT_EQ(Profile::AdFrequency(), c.frequency) << c.level;
        EXPECT_TRUE(Profile::ToString().ends_with(std::string("FQ(") + c.text + ")")) << Profile::ToString();
    }
    EXPECT_FLOAT_EQ(Profile::GetFloat4Bit(Profile::F_THREE), 3.0f);
}

TEST_F(ProfileTest, StoredLocalLoggingTurnsLocalLogOn)
{
    Preferences::SetInt("Profile.userLv", Profile::LOG_LOCAL + 1024);
    Profile::Start();
    EXPECT_TRUE(Vantrel::Diagnostics::Debugger::EnableLocalLog());
    EXPECT_EQ(Profile::ToString(), "SU(False) LL(True) LR(False) EC(False) AT(False) DA(False) EI(False) FQ(1)");
    Profile::SetUserLv(1024);
    EXPECT_FALSE(Vantrel::Diagnostics::Debugger::EnableLocalLog());
}

TEST_F(ProfileTest, ALevelOfZeroOrLessFallsBackToTheDefault)
{
    // Read as bits, -5 would have all the tested flags set, so such a level is replaced rather
    // than used.
    Preferences::SetInt("Profile.userLv", -5);
    EXPECT_EQ(Profile::UserLv(), 1024);
    EXPECT_TRUE(Logged("Profile.SetUserLv out of range set to default : -5"));
    EXPECT_EQ(Preferences::GetInt("Profile.userLv", 0), 1024);
    Profile::SetUserLv(0);
    EXPECT_EQ(Profile::UserLv(), 1024);
}

TEST_F(ProfileTest, AdTestCreatesOneKeptAutomationServerObject)
{
    int installs = 0;
    // Has to be set before Start, which already creates the object for the stored level.
    Profile::SetAutomationServerInstaller([&](engine::SceneObject&) { ++installs; });
    Preferences::SetInt("Profile.userLv", Profile::AD_TEST + 1024);
    Profile::Start();
    EXPECT_EQ(AutomationServerObjects(), 1);
    Profile::SetUserLv(Profile::AD_TEST + 1024);
    EXPECT_EQ(AutomationServerObjects(), 1);
    EXPECT_EQ(installs, 1);

    engine::SceneObject* server = engine::World::Find(Profile::AUTOMATION_SERVER_OBJECT, true);
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->scene().name(), engine::EngineScenes::kKeptSceneName);
    // Clearing the flag leaves the object in place.
    Profile::SetUserLv(1024);
    EXPECT_EQ(AutomationServerObjects(), 1);
}

TEST_F(ProfileTest, FrameRateHistoryKeepsTheLast120Samples)
{
    EXPECT_TRUE(std::isnan(Profile::FPS()));
    // One sample more than fits: 1 is dropped, leaving 2 to 121, whose mean is 61.5.
    for (int i = 1; i <= 121; ++i)
        Profile::UpdateFPSHistory(static_cast<float>(i));
    ASSERT_EQ(Profile::FpsHistory().size(), 120u);
    EXPECT_FLOAT_EQ(Profile::FpsHistory().front(), 2.0f);
    EXPECT_FLOAT_EQ(Profile::FPS(), (2.0f + 121.0f) / 2.0f);
}
