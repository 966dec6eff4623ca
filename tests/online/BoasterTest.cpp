/*
 * Drives the share and like routines through replaceable share sheets and checks the callback
 * answers together with Boaster's static flags. A test installs a sheet, starts a routine on the
 * runner and steps frames so the routine can go on after an answer or a time-out. The sheets
 * differ in how they answer: the desktop one writes files, one cancels inside the call, and one
 * holds its answers until the test gives them. The flags and the installed sheet outlive a test,
 * so the fixture resets the former at the start and removes the latter at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "engine/native/DesktopShareSheet.h"
#include "engine/native/ShareSheet.h"
#include "engine/routine/Routines.h"
#include "engine/storage/Settings.h"
#include "online/Boaster.h"
#include "tests/online/RoutineRunner.h"

namespace Vantrel::testing {
namespace {

using SocialAPI::Boaster;

constexpr double kTimeoutSeconds = 0.25;
// Has to outlast two time-outs in a row, 2 * 0.25 = 0.5 seconds, because a silent sheet uses up
// one for the log-in and one for the permission request.
constexpr int kFramesPastTimeout = 60;

// Grants what is asked, then cancels every post and like.
class CancellingSheet : public engine::ShareSheet {
public:
    // Answers inside the call and grants exactly the asked set, so the routine gets as far as the
    // post or like.
    void Authorize(const Permissions& asked, GrantAnswer answer) override { answer(asked); }
    void Post(const std::string&, const std::vector<std::uint8_t>&, PostAnswer answer) override
    {
        // A post is cancelled by an answer without a value, a like by false.
        answer(std::nullopt);
    }
    void LikePage(const std::string&, LikeAnswer answer) override { answer(false); }
};

// Keeps every answer and gives none until the test says so.
class SilentSheet : public engine::ShareSheet {
public:
    // Moved into the list so the test can answer long after the routine stopped waiting; the index
    // follows the order of the requests.
    void Authorize(const Permissions&, GrantAnswer answer) override { grants.push_back(std::move(answer)); }
    void Post(const std::string&, const std::vector<std::uint8_t>&, PostAnswer answer) override
    {
        posts.push_back(std::move(answer));
    }
    void LikePage(const std::string&, LikeAnswer answer) override { likes.push_back(std::move(answer)); }

    std::vector<GrantAnswer> grants;
    std::vector<PostAnswer> posts;
    std::vector<LikeAnswer> likes;
};

class BoasterTest : public ::testing::Test {
protected:
    BoasterTest()
    {
        // Set before a routine starts, so its waits use the short time-out.
        engine::Settings::Set(Boaster::kTimeoutSetting, kTimeoutSeconds);
        Boaster::Reset();
    }
    ~BoasterTest() override
    {
        engine::ShareSheet::Install(nullptr);
        std::filesystem::remove_all(folder);
    }

    // Runs the routine and counts its callbacks; each answer is kept.
    void Run(engine::Routine routine) { engine::Routines::Start(runner, std::move(routine)); }
    // The returned callback holds this, so it must not run after the fixture is gone. Callbacks
    // append to one list, so its length shows a double or a missing call.
    Boaster::Callback Record()
    {
        return [this](bool ok) { answers.push_back(ok); };
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            runtime.StepFrames(1);
    }

    engine::HeadlessRuntime runtime;
    // Members are initialised in order of declaration, so the runtime above exists before this
    // object is created in the world; keep that order.
    RoutineRunner* runner = engine::World::Create("runner")->AddComponent<RoutineRunner>();
    std::vector<bool> answers;
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("boaster-" + std::to_string(::getpid()));
};

TEST_F(BoasterTest, TheDesktopSheetKeepsThePostAndAnswersDone)
{
    engine::ShareSheet::Install(std::make_shared<engine::DesktopShareSheet>(folder));
    const Boaster::Image png = { 0x89, 'P', 'N', 'G' };
    Run(Boaster::coFacebookPostImage("my score: 420", png, Record()));
    Run(Boaster::coFacebookPostImage("no picture", {}, Record()));
    Frames(5);
    EXPECT_EQ(answers, (std::vector<bool> { true, true }));
    EXPECT_TRUE(Boaster::fbInit);
    EXPECT_TRUE(Boaster::isPermissionExist(Boaster::PUBLISH_PERMISSION));
    std::ifstream text(folder / "share-1.txt");
    // Stream buffer iterators read the whole file, blanks included, where >> would stop at the
    // first one.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(text), {}), "my score: 420");
    EXPECT_EQ(std::filesystem::file_size(folder / "share-1.png"), png.size());
    EXPECT_TRUE(std::filesystem::exists(folder / "share-2.txt"));
    // The second post had no image, so it gets a text file but no picture; the number counts
    // posts, not files.
    EXPECT_FALSE(std::filesystem::exists(folder / "share-2.png"));
}

TEST_F(BoasterTest, ACancelledShareOrLikeCallsBackOnceWithFalse)
{
    engine::ShareSheet::Install(std::make_shared<CancellingSheet>());
    Run(Boaster::coFacebookPostImage("score", { 1, 2, 3 }, Record()));
    Run(Boaster::coFacebookPostImage("score", {}, Record()));
    Run(Boaster::coFacebookLikePage("https://example.com/page", Record()));
    // Runs past the time-out so that one firing after a cancel would show up as a fourth answer.
    Frames(kFramesPastTimeout);
    EXPECT_EQ(answers, (std::vector<bool> { false, false, false }));
    EXPECT_TRUE(Boaster::fbInit);
    EXPECT_TRUE(Boaster::fbCancel);
}

TEST_F(BoasterTest, ASheetThatNeverAnswersEndsAfterTheTimeOutAndLateAnswersAreIgnored)
{
    auto sheet = std::make_shared<SilentSheet>();
    engine::ShareSheet::Install(sheet);
    Run(Boaster::coFacebookPostImage("score", {}, Record()));
    Frames(kFramesPastTimeout);
    // The log-in and the second permission request each timed out.
    EXPECT_EQ(answers, std::vector<bool> { false });
    EXPECT_FALSE(Boaster::fbInit);
    ASSERT_EQ(sheet->grants.size(), 2u);
    // Grants the first request after it timed out; neither the answers nor the permissions may
    // change.
    sheet->grants[0](engine::ShareSheet::Permissions { Boaster::PUBLISH_PERMISSION });
    Frames(5);
    EXPECT_EQ(answers, std::vector<bool> { false });
    EXPECT_FALSE(Boaster::isPermissionExist(Boaster::PUBLISH_PERMISSION));
}

TEST_F(BoasterTest, ARefusedPermissionEndsThePublishTestWithFalse)
{
    auto sheet = std::make_shared<SilentSheet>();
    engine::ShareSheet::Install(sheet);
    Run(Boaster::coFacebookReadyForPublish(Record()));
    ASSERT_EQ(sheet->grants.size(), 1u);
    // An empty grant is an answer without the permission, so the routine asks a second time; the
    // refusal of that request then ends it.
    sheet->grants[0](engine::ShareSheet::Permissions {});
    Frames(3);
    ASSERT_EQ(sheet->grants.size(), 2u);
    sheet->grants[1](std::nullopt);
    Frames(3);
    EXPECT_EQ(answers, std::vector<bool> { false });
    EXPECT_FALSE(Boaster::fbInit);
    EXPECT_FALSE(Boaster::isPermissionExist("other"));
}

TEST_F(BoasterTest, EventHandlersSetTheirFlags)
{
    Boaster::facebookComposerCompleted(false);
    EXPECT_TRUE(Boaster::fbCancel);
    Boaster::facebookComposerCompleted(true);
    EXPECT_TRUE(Boaster::fbDone);
    Boaster::twitterSheetCompleted(false);
    EXPECT_TRUE(Boaster::twCancel);
    EXPECT_FALSE(Boaster::twDone);
    Boaster::twitterPostSucceeded();
    EXPECT_TRUE(Boaster::twDone);
    EXPECT_FALSE(Boaster::isPermissionExist(Boaster::PUBLISH_PERMISSION));
}

} // namespace
} // namespace Vantrel::testing
