// Count-ups and gauge angles: the text formats, a second count that first completes the one
// under way, and a count and a gauge on one object that leave each other alone.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/UIText.h"
#include "shell/AngleAnimation.h"
#include "shell/CountAnimation.h"

namespace {

using Vantrel::AngleAnimation;
using Vantrel::CountAnimation;

// The integer form has no separators; the other groups by thousands and adds one decimal. The
// minus sign does not count as a digit, so -999 gets no comma. INT_MIN is included because its
// magnitude, 2147483648, does not fit in an int and so cannot be had by plain negation.
TEST(CountAnimationFormat, IntegersAndGroupedOneDecimal) {
    struct Case {
        int value;
        const char* asInt;
        const char* asFloat;
    };
    const Case cases[] = {
        {0, "0", "0.0"},
        {7, "7", "7.0"},
        {999, "999", "999.0"},
        {1000, "1000", "1,000.0"},
        {1234, "1234", "1,234.0"},
        {12345, "12345", "12,345.0"},
        {1234567, "1234567", "1,234,567.0"},
        {-1234, "-1234", "-1,234.0"},
        {-999, "-999", "-999.0"},
        {INT_MIN, "-2147483648", "-2,147,483,648.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountAnimation::Format(c.value, CountAnimation::numericType::INT), c.asInt);
        EXPECT_EQ(CountAnimation::Format(c.value, CountAnimation::numericType::FLOAT), c.asFloat);
    }
}

// Puts a count and a gauge on the same object, so each test runs with both present. A test starts
// one with Do and then advances the clock; the current value can be read from num at any time.
class CountAnimationTest : public ::testing::Test {
protected:
    CountAnimationTest() {
        object = engine::World::Create("score");
        text = object->AddComponent<engine::TextRenderer>();
        count = object->AddComponent<CountAnimation>();
        count->text = text;
        renderer = object->AddComponent<engine::MeshRenderer>();
        angle = object->AddComponent<AngleAnimation>();
    }

    // As a member, the runtime exists before the constructor body creates objects in the world.
    engine::HeadlessRuntime runtime;
    engine::SceneObject* object = nullptr;
    engine::TextRenderer* text = nullptr;
    CountAnimation* count = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    AngleAnimation* angle = nullptr;
};

TEST_F(CountAnimationTest, CountsUpWritingEveryStepAndEndsOnTarget) {
    auto* ui = object->AddComponent<engine::UIText>();
    // A second, optional output: both texts have to receive the same string.
    count->uiText = ui;
    count->type = CountAnimation::numericType::FLOAT;
    count->Do(1234, 1.0f);
    runtime.AdvanceSeconds(0.5);
    EXPECT_GT(count->num, 0);
    EXPECT_LT(count->num, 1234);
    // Compared in mid-count, which shows that the text follows the number on the way and not just
    // at the end.
    EXPECT_EQ(text->text(), CountAnimation::FormatN1(count->num));

    // That makes 1.1 s in all, past the end of the one-second count, so the number must have
    // settled exactly on its target.
    runtime.AdvanceSeconds(0.6);
    EXPECT_EQ(count->num, 1234);
    EXPECT_EQ(text->text(), "1,234.0");
    EXPECT_EQ(ui->text(), "1,234.0");
}

TEST_F(CountAnimationTest, SecondCountFirstJumpsTheFirstToItsTarget) {
    count->Do(100, 1.0f);
    runtime.AdvanceSeconds(0.25);
    ASSERT_LT(count->num, 100);

    // The checks that follow run without a frame in between, so Do itself must finish the first
    // count, number and text alike, before starting the second.
    count->Do(200, 1.0f);
    EXPECT_EQ(count->num, 100);
    EXPECT_EQ(text->text(), "100");

    // Two frames are enough to tell a start at 100 from a start at 0.
    runtime.StepFrames(2);
    EXPECT_GT(count->num, 100) << "counts on from the first target";
    runtime.AdvanceSeconds(1.0);
    EXPECT_EQ(count->num, 200);
    EXPECT_EQ(text->text(), "200");
}

TEST_F(CountAnimationTest, ResetForgetsTheValueButKeepsTheText) {
    count->Do(50, 0.1f);
    runtime.AdvanceSeconds(0.2);
    // Only the number goes back to 0; the text keeps showing 50 until something writes to it
    // again.
    count->Reset();
    EXPECT_EQ(count->num, 0);
    EXPECT_EQ(text->text(), "50");
}

TEST_F(CountAnimationTest, GaugeWritesTheAngleAndEndsOnTheEndAngle) {
    angle->Do(renderer, 0, 90, 1.0f);
    runtime.AdvanceSeconds(0.5);
    const float half = renderer->GetFloat(AngleAnimation::kAngleName);
    // An out-sine curve at half time gives 90 * sin(45 degrees), about 63.6, where a straight line
    // would give 45.
    EXPECT_GT(half, 45.0f) << "out-sine runs ahead of a straight line";
    EXPECT_LT(half, 90.0f);
    runtime.AdvanceSeconds(0.6);
    EXPECT_FLOAT_EQ(angle->num, 90.0f);
    EXPECT_FLOAT_EQ(renderer->GetFloat(AngleAnimation::kAngleName), 90.0f);
}

TEST_F(CountAnimationTest, SecondGaugeRunCompletesTheFirst) {
    angle->Do(renderer, 0, 90, 1.0f);
    runtime.AdvanceSeconds(0.25);
    angle->Do(renderer, 90, 180, 1.0f);
    // Read before any frame has passed, so the end angle was written within the second Do.
    EXPECT_FLOAT_EQ(renderer->GetFloat(AngleAnimation::kAngleName), 90.0f);
}

TEST_F(CountAnimationTest, CountAndGaugeOnOneObjectDoNotCutEachOtherShort) {
    count->Do(1000, 1.0f);
    runtime.AdvanceSeconds(0.25);
    // Kept so that starting the gauge can be shown to leave the number exactly where it was, not
    // merely below its target.
    const int counted = count->num;
    ASSERT_LT(counted, 1000);

    angle->Do(renderer, 0, 90, 1.0f);
    EXPECT_EQ(count->num, counted) << "the gauge must not complete the count";
    runtime.AdvanceSeconds(0.25);
    // This completes the first count, as intended. The gauge is only a quarter of the way through,
    // near 90 * sin(22.5 degrees) = 34.4, and must carry on from there.
    count->Do(2000, 1.0f);
    EXPECT_LT(angle->num, 90.0f) << "the count must not complete the gauge";

    // Long enough for both: the count has a full second left and the gauge 0.75 s.
    runtime.AdvanceSeconds(1.1);
    EXPECT_EQ(count->num, 2000);
    EXPECT_FLOAT_EQ(angle->num, 90.0f);
}

}  // namespace
