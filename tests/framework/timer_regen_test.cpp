/*
 * Checks VTRegenTimer, which keeps a point in time per key as local wall-clock text in Preferences
 * and reports the seconds since or until it. The fixture opens an in-memory store and sets the
 * runtime's clock to a fixed instant, so tests move time by hand and can compare exact seconds and
 * stored text.
 */
#include "engine/core/HeadlessRuntime.h"
#include "engine/storage/Preferences.h"
#include "framework/DateText.h"
#include "framework/VTRegenTimer.h"

#include <gtest/gtest.h>

using engine::Preferences;
using Vantrel::CivilTime;
using Vantrel::DateForm;
using Vantrel::DateText;
using Vantrel::VTRegenTimer;

namespace {

class RegenTimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Preferences::OpenInMemory();
        SetUtc({ 2026, 3, 14, 12, 0, 0 }, 0.0);
    }

    void SetUtc(const CivilTime& time, double fraction)
    {
        // CivilTime holds whole seconds, so a fraction is added to the instant separately.
        const auto base = DateText::FromUtc(time);
        runtime.clock().SetUtcNow(base + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                             std::chrono::duration<double>(fraction)));
    }

    void Advance(double seconds) { runtime.clock().Advance(seconds); }

    engine::HeadlessRuntime runtime;
};

} // namespace

TEST_F(RegenTimerTest, AFreshTimerReadsZeroThenCountsUp)
{
    EXPECT_FALSE(VTRegenTimer::HasKey("PLAY_TIME_SEC"));
    // Reading creates the missing entry at the current time, whereas HasKey just before did not.
    EXPECT_EQ(VTRegenTimer::GetPassedSeconds("PLAY_TIME_SEC"), 0);
    EXPECT_TRUE(VTRegenTimer::HasKey("PLAY_TIME_SEC"));
    Advance(90.0);
    EXPECT_EQ(VTRegenTimer::GetPassedSeconds("PLAY_TIME_SEC"), 90);
    // The remaining time is the passed time with its sign turned, so it is negative once the point
    // lies in the past.
    EXPECT_EQ(VTRegenTimer::GetRemainSeconds("PLAY_TIME_SEC"), -90);
}

TEST_F(RegenTimerTest, StoresLocalWallClockTextWithFixedSeparators)
{
    runtime.clock().SetUtcOffset(std::chrono::hours{ 9 });
    VTRegenTimer::Add("t");
    // 12:00 UTC plus nine hours is 21:00 local time.
    EXPECT_EQ(Preferences::GetString("VT_TIMER_t"), "2026/03/14 21:00:00");
    EXPECT_EQ(VTRegenTimer::GetDateTime("t"), (CivilTime{ 2026, 3, 14, 21, 0, 0 }));
}

TEST_F(RegenTimerTest, WholeStoredSecondsCountAcrossASecondBoundary)
{
    SetUtc({ 2026, 3, 14, 12, 0, 0 }, 0.9);
    VTRegenTimer::Add("t");
    SetUtc({ 2026, 3, 14, 12, 0, 1 }, 0.1);
    // The stored text lost its .9 and reads 12:00:00, so at 12:00:01.1 the difference is 1.1 s and
    // counts as 1, although just 0.2 s went by.
    EXPECT_EQ(VTRegenTimer::GetPassedSeconds("t"), 1);
    // Remaining time truncates toward zero as well: -1.1 s reads -1.
    EXPECT_EQ(VTRegenTimer::GetRemainSeconds("t"), -1);
}

TEST_F(RegenTimerTest, MovingTheStoredPoint)
{
    VTRegenTimer::Add("t");
    ASSERT_TRUE(VTRegenTimer::AddSeconds("t", -30));
    EXPECT_EQ(VTRegenTimer::GetPassedSeconds("t"), 30);
    ASSERT_TRUE(VTRegenTimer::AddDays("t", 1));
    // The point moved from 11:59:30 today to the same time tomorrow, 86370 s ahead of noon.
    EXPECT_EQ(VTRegenTimer::GetRemainSeconds("t"), 86400 - 30);
    ASSERT_TRUE(VTRegenTimer::AddDays("t", -2));
    // Two days back from 15 March gives 13 March; the time of day is kept.
    EXPECT_EQ(Preferences::GetString("VT_TIMER_t"), "2026/03/13 11:59:30");
}

TEST_F(RegenTimerTest, MissingOrDamagedTimersAreAbsentAndDamagedOnesKeptAside)
{
    EXPECT_FALSE(VTRegenTimer::AddSeconds("none", 5));
    EXPECT_FALSE(VTRegenTimer::AddDays("none", 1));
    // The failed moves must not create an entry.
    EXPECT_FALSE(Preferences::HasKey("VT_TIMER_none"));

    for (const char* damaged : { "", "garbage", "2026-03-14 12:00:00", "2026/13/01 00:00:00", "2026/02/30 10:00:00",
             "2026/03/14 12:00:00 extra", "14.03.2026 12:00:00" }) {
        // Each round overwrites the value kept aside, so the copy checked below belongs to this
        // round.
        Preferences::SetString("VT_TIMER_d", damaged);
        EXPECT_FALSE(VTRegenTimer::HasKey("d")) << damaged;
        EXPECT_FALSE(VTRegenTimer::GetDateTime("d")) << damaged;
        EXPECT_FALSE(VTRegenTimer::AddSeconds("d", 1)) << damaged;
        // The unreadable text has been moved to the "_unreadable" key, and the refused calls wrote
        // nothing in its place.
        EXPECT_FALSE(Preferences::HasKey("VT_TIMER_d")) << damaged;
        EXPECT_EQ(Preferences::GetString("VT_TIMER_d_unreadable"), damaged);
    }
    // Reading a damaged timer starts it afresh, like a missing one.
    EXPECT_EQ(VTRegenTimer::GetPassedSeconds("d"), 0);
    EXPECT_TRUE(VTRegenTimer::HasKey("d"));
}

TEST_F(RegenTimerTest, ChangingTheZoneShiftsTimers)
{
    VTRegenTimer::Add("t");
    runtime.clock().SetUtcOffset(std::chrono::hours{ 1 });
    // The stored text still says 12:00:00 while the local clock now shows 13:00:00, hence one
    // hour.
    EXPECT_EQ(VTRegenTimer::GetPassedSeconds("t"), 3600);
}

TEST_F(RegenTimerTest, RemoveDeletesTheEntry)
{
    VTRegenTimer::Add("t");
    VTRegenTimer::Remove("t");
    EXPECT_FALSE(Preferences::HasKey("VT_TIMER_t"));
}
