// The score store's figures and stored keys, and the two score effects: the total-score
// count-up and the floating label's camera correction.
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/UIText.h"
#include "engine/storage/Preferences.h"
#include "gameplay/ScoreCountAnima.h"
#include "gameplay/ScoreFeedback.h"
#include "gameplay/ScoreUtil.h"

namespace {

using Vantrel::ScoreCountAnima;
using Vantrel::ScoreFeedback;
using Vantrel::ScoreUtil;

class ScoreStoreTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Preferences::OpenInMemory(); }
    void TearDown() override { engine::Preferences::Close(); }
};

TEST_F(ScoreStoreTest, StartsFromTheStoredFigures)
{
    engine::Preferences::SetInt("total_score", 500);
    engine::Preferences::SetInt("best_score", 80);
    engine::Preferences::SetInt("today_best_score", 12);
    // The keys are written before the instance is fetched, and it must report them even if another
    // test of the same process has used it with other figures.
    ScoreUtil& store = ScoreUtil::INSTANCE();
    // Both calls must return the same object, since other code reads and changes the figures
    // through it.
    EXPECT_EQ(&store, &ScoreUtil::INSTANCE());
    EXPECT_EQ(store.ObtainTotalScore(), 500);
    EXPECT_EQ(store.ObtainBestScore(), 80);
    EXPECT_EQ(store.ObtainTotayBestScore(), 12);
}

// Each change is written under its key; the game's own best ("HIGHSCORE_AMOUNT") is the
// controller's and never touched here. Best and today's best are replaced, higher or lower.
// A figure stored as something other than an integer (a number beyond the range is stored as a
// float) is kept aside with its text and read as 0, not dropped in silence.
TEST_F(ScoreStoreTest, FiguresOfAnotherTypeAreKeptAside)
{
    // The value is 2^32, beyond what a 32-bit integer can hold; it is kept aside in the float's
    // text form.
    engine::Preferences::SetFloat("total_score", 4294967296.0f);
    engine::Preferences::SetString("best_score", "eighty");
    engine::Preferences::SetInt("today_best_score", 12);
    ScoreUtil& store = ScoreUtil::INSTANCE();
    EXPECT_EQ(store.ObtainTotalScore(), 0);
    EXPECT_EQ(store.ObtainBestScore(), 0);
    EXPECT_EQ(store.ObtainTotayBestScore(), 12);
    EXPECT_EQ(engine::Preferences::GetString("total_score_unreadable"), "4.2949673e+09");
    EXPECT_EQ(engine::Preferences::GetString("best_score_unreadable"), "eighty");
    // The figure that was readable gets no second key, so one bad figure does not affect the
    // others.
    EXPECT_FALSE(engine::Preferences::HasKey("today_best_score_unreadable"));
}

TEST_F(ScoreStoreTest, ChangesReachTheirKeys)
{
    ScoreUtil& store = ScoreUtil::INSTANCE();
    EXPECT_EQ(store.ObtainTotalScore(), 0);
    EXPECT_EQ(store.ObtainBestScore(), 0);
    EXPECT_EQ(store.ObtainTotayBestScore(), 0);

    struct Step {
        void (*apply)(ScoreUtil&);
        int total, best, today;
    };
    // The steps build on each other, and each row gives all three figures after it. 350 - 400
    // leaves -50, so the total is not held at zero, and a best score of 300 replaces 900.
    const Step steps[] = {
        {[](ScoreUtil& s) { s.IncreaseTotalScore(100); }, 100, 0, 0},
        {[](ScoreUtil& s) { s.IncreaseTotalScore(250); }, 350, 0, 0},
        {[](ScoreUtil& s) { s.DecreaseTotalScore(400); }, -50, 0, 0},
        {[](ScoreUtil& s) { s.UpdateBestScore(900); }, -50, 900, 0},
        {[](ScoreUtil& s) { s.UpdateBestScore(300); }, -50, 300, 0},
        {[](ScoreUtil& s) { s.UpdateTodayBestScore(70); }, -50, 300, 70},
        {[](ScoreUtil& s) { s.UpdateTodayBestScore(20); }, -50, 300, 20},
    };
    for (const Step& step : steps) {
        step.apply(store);
        EXPECT_EQ(store.ObtainTotalScore(), step.total);
        // No step produces -999, so a total that was never written cannot pass. For the other two
        // keys, 0 also stands for a figure that has not been stored yet.
        EXPECT_EQ(engine::Preferences::GetInt("total_score", -999), step.total);
        EXPECT_EQ(engine::Preferences::GetInt("best_score", 0), step.best);
        EXPECT_EQ(engine::Preferences::GetInt("today_best_score", 0), step.today);
        EXPECT_FALSE(engine::Preferences::HasKey("HIGHSCORE_AMOUNT"));
    }
}

TEST_F(ScoreStoreTest, TotalHoldsAtThe32BitRange)
{
    ScoreUtil& store = ScoreUtil::INSTANCE();
    // The sum would pass the largest int by 995, so the total stays at INT_MAX.
    store.IncreaseTotalScore(INT_MAX - 5);
    store.IncreaseTotalScore(1000);
    EXPECT_EQ(engine::Preferences::GetInt("total_score"), INT_MAX);
    // Back to 0, then to -2147483647 with the second call.
    store.DecreaseTotalScore(INT_MAX);
    store.DecreaseTotalScore(INT_MAX);
    // Subtracting INT_MIN adds 2147483648, which gives 1. Negating INT_MIN as a 32-bit int would
    // overflow, so the sum needs a wider type.
    store.DecreaseTotalScore(INT_MIN);
    EXPECT_EQ(store.ObtainTotalScore(), 1);
    // 1 becomes -2147483646, and the second call would pass the lower end, so the total stays at
    // INT_MIN.
    store.DecreaseTotalScore(INT_MAX);
    store.DecreaseTotalScore(INT_MAX);
    EXPECT_EQ(store.ObtainTotalScore(), INT_MIN);
}

TEST(ScoreCountMath, BetweenSpansEveryTotalWithoutOverflow)
{
    struct Case {
        int start, end;
        float progress;
        int shown;
    };
    // From INT_MIN to INT_MAX the distance is 4294967295, too large for an int. A float cannot
    // hold INT_MAX exactly either, so the rows with progress 1 check that the count ends on the
    // exact total. Within the range the path is linear: -1000 + 0.25 * 2000 = -500.
    const Case cases[] = {
        {0, 100, 0.0f, 0},
        {0, 100, 0.5f, 50},
        {0, 100, 1.0f, 100},
        {INT_MIN, INT_MAX, 1.0f, INT_MAX},
        {INT_MIN, INT_MAX, 0.0f, INT_MIN},
        {INT_MAX, INT_MIN, 1.0f, INT_MIN},
        {-1000, 1000, 0.25f, -500},
        {2000000000, 2100000000, 0.5f, 2050000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScoreCountAnima::Between(c.start, c.end, c.progress), c.shown)
            << c.start << " -> " << c.end << " at " << c.progress;
    }
}

class ScoreCountAnimaTest : public ScoreStoreTest {
protected:
    // As a member it is built before SetUp opens the store and destroyed after TearDown has closed
    // it.
    engine::HeadlessRuntime runtime;
};

TEST_F(ScoreCountAnimaTest, TotalIsStoredBeforeTheCountRuns)
{
    engine::SceneObject* object = engine::World::Create("totalScoreLabel");
    auto* label = object->AddComponent<engine::UIText>();
    auto* count = object->AddComponent<ScoreCountAnima>();
    // The count writes its figures to this label, so it is linked before Do is called.
    count->text = engine::Handle<engine::UIText>(label);

    count->Do(345, 1.5f);
    // The total is in the store as soon as Do returns, while the label still shows the old 0;
    // leaving during the animation loses no points.
    EXPECT_EQ(engine::Preferences::GetInt("total_score"), 345);
    EXPECT_EQ(label->text(), "0");
    // Two seconds pass the count's 1.5, so it has surely finished.
    runtime.AdvanceSeconds(2.0);
    EXPECT_EQ(count->num, 345);
    EXPECT_EQ(label->text(), "345");

    // A second count on the same label first jumps the first one to its end.
    count->type = ScoreCountAnima::numericType::FLOAT;
    count->Do(889, 1.5f);
    // No time passes between the two calls, so the first count is still at its start and must jump
    // to 345 + 889 = 1234. The label shows that end with one decimal because of FLOAT, while the
    // store already holds 1235.
    count->Do(1, 1.5f);
    EXPECT_EQ(count->num, 1234);
    EXPECT_EQ(label->text(), "1,234.0");
    EXPECT_EQ(ScoreUtil::INSTANCE().ObtainTotalScore(), 1235);
}

TEST(ScoreFeedbackBounds, OnlyOneEdgeIsCorrected)
{
    struct Case {
        const char* what;
        float localX, boundsMin, boundsMax;
        float corrected;
    };
    // Camera edges at -5 and 5.
    const Case cases[] = {
        {"inside", 1.0f, -1.0f, 3.0f, 1.0f},
        {"past the right edge", 4.0f, 3.0f, 6.5f, 2.5f},
        {"past the left edge", -4.0f, -7.0f, -3.0f, -2.0f},
        {"wider than the camera", 0.0f, -6.0f, 6.0f, -1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ScoreFeedback::CorrectedX(c.localX, c.boundsMin, c.boundsMax, -5.0f, 5.0f), c.corrected)
            << c.what;
    }
}

} // namespace
