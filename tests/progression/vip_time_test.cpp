/*
 * Runs the stored VIP end through a headless clock and an in-memory preference store. The tests
 * write an end as local wall-clock text, ask IsVip, then look at the store, since asking can
 * itself delete the key or move its text to a second key. Grants, clock steps and a shifted UTC
 * offset go through the same stored text.
 */
#include "engine/core/HeadlessRuntime.h"
#include "engine/storage/Preferences.h"
#include "framework/DateText.h"
#include "progression/VipTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

using engine::Preferences;
using Vantrel::DateForm;
using Vantrel::DateText;
using Vantrel::VipTime;
using namespace std::chrono_literals;

namespace {

class VipTimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Preferences::OpenInMemory();
        // Pins now to a whole second, so text written to the second loses nothing and the boundary
        // cases below are exact.
        runtime.clock().SetUtcNow(DateText::FromUtc({ 2026, 3, 14, 21, 30, 0 }));
    }

    // The local wall-clock text of now + offset, as the reward writes it.
    static std::string LocalText(std::chrono::seconds offset)
    {
        return DateText::Format(DateText::ToLocal(DateText::Now() + offset), DateForm::DateTime);
    }

    engine::HeadlessRuntime runtime;
};

} // namespace

TEST_F(VipTimeTest, StoredEndDecidesAndForgetsWhatIsOver)
{
    // One stored text with the answer and the state of both keys expected after IsVip has been
    // asked.
    struct Case {
        const char* what;
        std::optional<std::string> stored; // none: no key
        bool vip;
        bool keyKept;
        bool keptAside; // damaged text is kept under the unreadable key
    };
    // An end equal to now already counts as over. Text that is no full date and time, or that lies
    // outside the clock's range, leaves the main key and moves to the aside key, while a plainly
    // expired end is dropped without a copy.
    const Case cases[] = {
        { "an hour ahead", LocalText(1h), true, true, false },
        { "one second ago", LocalText(-1s), false, false, false },
        { "now to the second", LocalText(0s), false, false, false },
        { "not a date", std::string("next tuesday"), false, false, true },
        { "a date without its time", std::string("2026-03-15"), false, false, true },
        { "beyond what the clock holds", std::string("9999-12-31 23:59:59"), false, false, true },
        { "before what the clock holds", std::string("0001-01-01 00:00:00"), false, false, true },
        { "empty", std::string(), false, true, false },
        { "no key", std::nullopt, false, false, false },
    };
    const std::string aside = Preferences::UnreadableKeyOf(VipTime::VIP_EXPIRED_TIME_KEY);
    for (const auto& c : cases) {
        Preferences::DeleteAll();
        if (c.stored)
            Preferences::SetString(VipTime::VIP_EXPIRED_TIME_KEY, *c.stored);
        EXPECT_EQ(VipTime::IsVip(), c.vip) << c.what;
        EXPECT_EQ(Preferences::HasKey(VipTime::VIP_EXPIRED_TIME_KEY), c.keyKept) << c.what;
        // The "-" default tells an absent aside key from stored text, and *c.stored is read just
        // for rows that have text.
        EXPECT_EQ(Preferences::GetString(aside, "-"), c.keptAside ? *c.stored : "-") << c.what;
        // The first call may have removed the key, so the second must reach the same answer from
        // the changed store.
        EXPECT_EQ(VipTime::IsVip(), c.vip) << c.what << " (asked again)";
    }
}

TEST_F(VipTimeTest, AGrantOverADamagedEndStartsFromNow)
{
    Preferences::SetString(VipTime::VIP_EXPIRED_TIME_KEY, "9999-12-31 23:59:59");
    // The unreadable far end adds nothing to the grant: two hours count from now.
    VipTime::Grant(2);
    EXPECT_EQ(Preferences::GetString(VipTime::VIP_EXPIRED_TIME_KEY), LocalText(2h));
    EXPECT_TRUE(VipTime::IsVip());
}

TEST_F(VipTimeTest, EndsAtTheFirstCallAtOrAfterTheStoredEnd)
{
    Preferences::SetString(VipTime::VIP_EXPIRED_TIME_KEY, LocalText(3s));
    // Both steps are exact in binary: 2.5 s leaves half a second, and 0.5 s more lands exactly on
    // the stored end.
    runtime.clock().Advance(2.5);
    EXPECT_TRUE(VipTime::IsVip());
    runtime.clock().Advance(0.5);
    EXPECT_FALSE(VipTime::IsVip());
    EXPECT_FALSE(Preferences::HasKey(VipTime::VIP_EXPIRED_TIME_KEY));
}

TEST_F(VipTimeTest, TheStoredEndIsLocalTime)
{
    runtime.clock().SetUtcOffset(9h);
    Preferences::SetString(VipTime::VIP_EXPIRED_TIME_KEY, LocalText(1h));
    EXPECT_TRUE(VipTime::IsVip());

    // The same moment written in UTC reads as eight hours ago on this device.
    const auto utcText = DateText::FormatUtc(DateText::Now() + 1h, DateForm::DateTime);
    // Now is 21:30 UTC, 06:30 local. The UTC text says 22:30 on the 14th, which read at +9h means
    // 13:30 UTC, so the end is long past.
    Preferences::SetString(VipTime::VIP_EXPIRED_TIME_KEY, utcText);
    EXPECT_FALSE(VipTime::IsVip());
}
