/*
 * Checks that DateText writes and reads its fixed date forms exactly, and that its local
 * conversions use the offset of the runtime's clock.
 */
#include "engine/core/HeadlessRuntime.h"
#include "framework/DateText.h"

#include <gtest/gtest.h>

using Vantrel::CivilTime;
using Vantrel::DateForm;
using Vantrel::DateText;

TEST(TimerDateText, FormatsAndParsesEveryFixedForm)
{
    // Single-digit day, hour, minute and second show that fields are padded with zeros.
    const CivilTime t{ 2026, 12, 7, 6, 5, 4 };
    struct Case {
        DateForm form;
        const char* text;
    };
    const Case cases[] = { { DateForm::DateTime, "2026-12-07 06:05:04" }, { DateForm::SlashDateTime, "2026/12/07 06:05:04" },
        { DateForm::IsoUtc, "2026-12-07T06:05:04Z" } };
    for (const auto& c : cases) {
        EXPECT_EQ(DateText::Format(t, c.form), c.text);
        EXPECT_EQ(DateText::Parse(c.text, c.form), t) << c.text;
    }
    EXPECT_EQ(DateText::Format(t, DateForm::Date), "2026-12-07");
    // The Date form carries no time, so parsing gives midnight rather than t.
    EXPECT_EQ(DateText::Parse("2026-12-07", DateForm::Date), (CivilTime{ 2026, 12, 7, 0, 0, 0 }));
}

TEST(TimerDateText, RefusesAnythingButTheExactForm)
{
    // The last literal is split because a hex escape takes in all hex digits that follow, and
    // "026" would become part of it.
    for (const char* text : { "", "2026-12-07", "2026-12-07 6:05:04", "2026-12-07  06:05:04", "2026-12-07 24:00:00",
             "2026-02-29 00:00:00", "2026-04-31 00:00:00", "0000-01-01 00:00:00", "2026-12-07 06:05:60",
             "+026-12-07 06:05:04", "2026-12-07 06:05:04Z", "\xEF\xBC\x92" "026-12-07 06:05:04" })
        EXPECT_FALSE(DateText::Parse(text, DateForm::DateTime)) << text;
    // 2024 is a leap year, so the day refused for 2026 is accepted here.
    EXPECT_TRUE(DateText::Parse("2024-02-29 23:59:59", DateForm::DateTime));
}

TEST(TimerDateText, LocalConversionsFollowTheClockOffset)
{
    engine::HeadlessRuntime runtime;
    runtime.clock().SetUtcOffset(std::chrono::hours{ -5 });
    const auto instant = DateText::FromUtc({ 2026, 1, 1, 3, 0, 0 });
    // 03:00 less five hours falls back across the day, the month and the year.
    EXPECT_EQ(DateText::ToLocal(instant), (CivilTime{ 2025, 12, 31, 22, 0, 0 }));
    EXPECT_EQ(DateText::FromLocal({ 2025, 12, 31, 22, 0, 0 }), instant);
    EXPECT_EQ(DateText::AddDays({ 2026, 2, 28, 20, 7, 0 }, 1), (CivilTime{ 2026, 3, 1, 20, 7, 0 }));
}
