/*
 * Covers a pseudo-random generator, relative date texts and push messages that grant items. The
 * random tests fix the seed and mostly compare exact draws. The relative texts are tested on a
 * manual clock, so each depends on the offset given and not on the real time. For push messages,
 * text fields become a Msg, wrong ones are dropped before a handler runs, and granting the item is
 * a separate call that goes through the installed progression callbacks.
 */
#include "engine/core/ManualClock.h"
#include "engine/core/Time.h"
#include "engine/native/PushMessages.h"
#include "framework/DateTimeHelper.h"
#include "framework/MSRandom.h"
#include "framework/ProgressionServices.h"
#include "framework/Push.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace std::chrono;
using Vantrel::DateTimeHelper;
using VTCommon::MSRandom;
using VTCommon::Push;

namespace {

TEST(MSRandomTest, GoldenSequenceFromSeedZero)
{
    MSRandom random(0);
    EXPECT_EQ(random.Next(), 38);
    // The state after one step is 2531011; shifted right by 16 bits it gives the 38 drawn above,
    // as 38 * 65536 = 2490368.
    EXPECT_EQ(random.seed, 2531011);
    const std::vector<int> expected = {7719, 21238, 2437, 8855, 11797, 8365, 32285};
    for (int value : expected) EXPECT_EQ(random.Next(), value);
}

TEST(MSRandomTest, BoundedDraws)
{
    struct Case {
        int min, max, expected;  // first draw from seed 0 is 38
    } cases[] = {
        {5, 5, 43},          // equal bounds: min + r
        {0, 100, 38},
        {-10, -5, -10 + 38 % 5},
        {-7, 3, -7 + 38 % 10},
        {10, 0, 0 + 38 % 10}, // reversed: [max, min)
        {-2147483647 - 1, 2147483647, -2147483647 - 1 + 38},
    };
    // A new generator for each row makes the raw draw 38 each time. Bounds -10 and -5 span 5, and
    // 38 % 5 = 3 gives -7. The last row spans more than an int can hold, so the width must not be
    // computed as a signed int.
    for (const Case& c : cases) {
        MSRandom random(0);
        EXPECT_EQ(random.Next(c.min, c.max), c.expected) << c.min << ".." << c.max;
    }
    MSRandom zero(0);
    EXPECT_EQ(zero.Next(0), 38);
    EXPECT_EQ(zero.Next(100), 7719 % 100);
}

TEST(MSRandomTest, NegativeRangesStayInside)
{
    MSRandom random(-123456789);
    for (int i = 0; i < 2000; ++i) {
        const int v = random.Next(-50, -20);
        ASSERT_GE(v, -50);
        ASSERT_LT(v, -20);
    }
}

class DateTextsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clock_ = std::make_shared<engine::ManualClock>();
        engine::Time::SetClock(clock_);
    }
    void TearDown() override { engine::Time::Reset(); }

    std::shared_ptr<engine::ManualClock> clock_;
};

TEST_F(DateTextsTest, FriendlyTextsAcrossBoundaries)
{
    const auto now = engine::Time::UtcNow();
    struct Case {
        seconds ago;  // negative: in the future
        const char* text;
    } cases[] = {
        {0s, "Right Now!"},
        {1s, "One Second Ago"},
        {59s, "59 Seconds Ago"},
        {-1s, "in one second"},
        {-30s, "in 30 seconds"},
        {60s, "A Minute Ago"},
        {90s, "A Minute Ago"},
        {120s, "2 Minutes Ago"},
        {-(44min + 59s), "In 44 Minutes"},
        {45min, "An Hour Ago"},
        {-(89min), "In An Hour"},
        {90min, "1 Hours Ago"},
        {-(3h + 10s), "In 3 Hours"},
        {23h + 59min, "23 Hours Ago"},
        {24h, "Yesterday"},
        {-(47h), "Tomorrow"},
        {48h, "2 Days Ago"},
        {-(29 * 24h), "In 29 Days"},
        {30 * 24h, "One Month Ago"},
        {60 * 24h, "2 Months Ago"},
        {-(45 * 24h), "In One Month"},
        {360 * 24h, "One Year Ago"},
        {400 * 24h, "One Year Ago"},
        {-(800 * 24h), "In 2 Years"},
    };
    // Subtracting a negative offset moves the date into the future. Amounts are cut, not rounded:
    // 90 minutes is 1.5 hours and reads 1 Hours, and 800 days is 2 years with the rest dropped.
    // Months count as 30 days, so 360 days already is a year.
    for (const Case& c : cases) EXPECT_EQ(DateTimeHelper::GetFriendlyRelativeTime(now - c.ago), c.text) << c.ago.count();
}

TEST_F(DateTextsTest, RelativeDateSpans)
{
    struct Case {
        seconds span;
        const char* text;
    } cases[] = {
        {30s, "Seconds"},
        {60s, "1 Min"},
        {-30min, "30 Min from Now"},
        {150s, "2 Min"},  // 2.5 rounds to even
        {210s, "4 Min"},  // 3.5 rounds to even
        {60min, "1 Hr"},
        {100min, "2 Hrs"},
        {150min, "2 Hrs"},
        {30h, "1 Day"},
        {-(72h), "3 Days from Now"},
        {45 * 24h, "a Month"},
        {100 * 24h, "3 Months"},
        {400 * 24h, "a Year"},
        {1000 * 24h, "2 Years"},
    };
    // A positive span lies in the past and gets no suffix. Minutes and hours are rounded, so 100
    // minutes, 1.67 hours, gives 2 Hrs, while 1000 days, 2.74 years, is cut to 2 Years.
    for (const Case& c : cases) EXPECT_EQ(DateTimeHelper::ToRelativeDate(DateTimeHelper::Span(c.span)), c.text);
    EXPECT_EQ(DateTimeHelper::ToRelativeDate(engine::Time::LocalNow() - 100min), "2 Hrs");
}

TEST(StartOfWeekTest, GoesBackToTheStartDayAtMidnight)
{
    using Day = DateTimeHelper::DayOfWeek;
    const auto wednesday = sys_days(2024y / January / 3) + 15h + 20min;
    const auto monday = sys_days(2024y / January / 1);
    EXPECT_EQ(DateTimeHelper::StartOfWeek(wednesday, Day::Monday), monday);
    EXPECT_EQ(DateTimeHelper::StartOfWeek(monday + 1min, Day::Monday), monday);
    EXPECT_EQ(DateTimeHelper::StartOfWeek(monday, Day::Sunday), sys_days(2023y / December / 31));
    // Wednesday comes just before Thursday, so this goes back the full six days and over the
    // year's end.
    EXPECT_EQ(DateTimeHelper::StartOfWeek(wednesday, Day::Thursday), sys_days(2023y / December / 28));
}

class PushTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both callbacks record what reaches them: gains gets item, count and place as one text
        // such as props_trainx3@, and saves counts the calls.
        Vantrel::ProgressionServices::Install({
            [this](const std::string& item, int count, const std::string& where) {
                gains.push_back(item + "x" + std::to_string(count) + "@" + where);
            },
            [this] { ++saves; return true; },
        });
        Vantrel::ProgressionServices::InstallItemLookup([](const std::string& item) { return item == "props_train"; });
        id_ = Push::AddMessageHandler([this](const Push::Msg& msg) { received.push_back(msg); });
    }
    void TearDown() override
    {
        // The handler and callbacks capture the fixture and must not outlive it, hence the resets.
        Push::Reset();
        engine::PushMessages::Reset();
        Vantrel::ProgressionServices::Reset();
    }

    static std::map<std::string, std::string> Message(std::string item, std::string amount)
    {
        return {{"title", "Gift"}, {"desc", "For you"}, {"item", std::move(item)}, {"amount", std::move(amount)}};
    }

    std::vector<std::string> gains;
    int saves = 0;
    std::vector<Push::Msg> received;
    Push::HandlerId id_ = 0;
};

TEST_F(PushTest, WellFormedMessagesReachHandlersThroughTheDevice)
{
    Push::impl = VTCommon::FIRMImpl::Create();
    ASSERT_TRUE(engine::PushMessages::Deliver(Message("props_train", "3")));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_FALSE(received[0].isWrong);
    EXPECT_EQ(received[0].title, "Gift");
    EXPECT_EQ(received[0].amount, 3);

    // The handler above stored the message without granting it; the exact match on gains shows a
    // single grant, with one save.
    Push::ProcessGainItem(received[0]);
    EXPECT_EQ(gains, std::vector<std::string>{"props_trainx3@"});
    EXPECT_EQ(saves, 1);

    Push::RemoveMessageHandler(id_);
    Push::ProcessMessageData(Message("props_train", "1"));
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(PushTest, WrongMessagesRaiseNoEvent)
{
    const std::map<std::string, std::string> cases[] = {
        Message("props_train", "abc"),
        Message("props_train", "0"),
        Message("props_train", "-4"),
        Message("props_train", "99999999999"),
        Message("props_train", "3x"),
        Message("unknown_item", "3"),
        {{"title", "Gift"}, {"item", "props_train"}, {"amount", "3"}},  // no desc
    };
    // Amounts must be whole positive numbers that fit the integer: abc, 3x, 0, -4 and 99999999999
    // all fail, as do an unknown item and a missing desc.
    for (const auto& dic : cases) Push::ProcessMessageData(dic);
    EXPECT_TRUE(received.empty());
}

TEST_F(PushTest, SwitchAndTopicBackEnds)
{
    EXPECT_EQ(Push::GetNotificationValue(), "0");
    Push::enable = true;
    EXPECT_EQ(Push::GetNotificationValue(), "1");

    VTCommon::FIRMDummyImpl dummy;
    dummy.Subscribe("news");
    dummy.UnSubscribe("news");
    dummy.UnSubscribe("sale");
    // Unsubscribing records false even for sale, which was never subscribed, so the map holds each
    // topic named so far.
    EXPECT_EQ(dummy.topics, (std::map<std::string, bool>{{"news", false}, {"sale", false}}));

    EXPECT_FALSE(engine::PushMessages::Deliver(Message("props_train", "3")));  // no back end attached
}

} // namespace
