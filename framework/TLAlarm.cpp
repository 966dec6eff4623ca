/*
 * Plans the reminder notifications from the age of the install. RegisterAlarm clears the old plan
 * and then runs one or both series, which share the cached day count, the random generator and the
 * fire time calculation. Each series checks the notice setting itself, so clearing takes place
 * even when notices are off.
 */
#include "framework/TLAlarm.h"

#include "engine/core/ProcessState.h"
#include "engine/storage/Preferences.h"
#include "framework/Alarm.h"
#include "framework/InfoUtils.h"
#include "framework/Profile.h"

#include <cctype>
#include <chrono>
#include <optional>
#include <random>
#include <vector>

namespace Vantrel {
namespace {

constexpr int kFirstDaysLimit = 5;
constexpr int kLongTermShiftDays = 7;
const int kFirstDays[] = { 1, 2, 3, 4, 5 };
const int kShortTermDays[] = { 1, 3, 5 };
const int kLongTermDays[] = { 7, 14, 21 };

// Each message table needs at least as many texts as its series has days, because every draw
// removes one and an empty list has no valid range to draw from.
const char* const kFirstDaysMessages[] = {
    "Hurry back! It's time to score high!",
    "Come back and catch the stars! \u2B50\u2B50\u2B50",
    "Play now! \u2B50Stars\u2B50 await you!",
    "What's your best score? Let's beat now!",
    "Ready to score high? Play N-O-W! \u2728",
};
const char* const kShortTermMessages[] = {
    "Time to catch the stars! \u2B50",
    "Don't forget to catch the stars for today! \u2B50",
    "Let's crush blocks! \u2728",
    "Anytime is the right time to make the best record!",
    "Do you want to beat the best score?",
};
const char* const kLongTermMessages[] = {
    "Come back again! \u2B50Stars\u2B50 await you!",
    "You don't want to renew the high score? :-(",
    "Stars are missing you! Come back and score high with the stars! \u2B50",
};

// Needs maxExclusive above min; the distribution's upper bound is inclusive, hence the minus one:
// (0, 16) draws 0 to 15.
int RandomRange(int min, int maxExclusive)
{
    static std::mt19937 generator{ std::random_device{}() };
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(generator);
}

// Draws one message of the working copy and removes it, so a series never repeats one.
std::string TakeRandomMessage(std::vector<std::string>& messages)
{
    const int pick = RandomRange(0, static_cast<int>(messages.size()));
    std::string message = messages[pick];
    messages.erase(messages.begin() + pick);
    return message;
}

template <size_t N>
std::vector<std::string> WorkingCopy(const char* const (&messages)[N])
{
    return std::vector<std::string>(std::begin(messages), std::end(messages));
}

} // namespace

std::optional<int>& TLAlarm::CachedDaysSinceInstall()
{
    static std::optional<int> days;
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&TLAlarm::Reset);
    return days;
}

int TLAlarm::DaysSinceInstall()
{
    auto& days = CachedDaysSinceInstall();
    if (!days) {
        // The cast drops the started day, so 47 hours after the install counts as 1.
        days = static_cast<int>(
            std::chrono::duration_cast<std::chrono::days>(DateText::Now() - Profile::InstallTime()).count());
    }
    return *days;
}

void TLAlarm::Reset()
{
    CachedDaysSinceInstall().reset();
}

bool TLAlarm::NoticeEnabled()
{
    return engine::Preferences::GetInt(ENABLE_NOTICE_KEY, 1) != 0;
}

std::string TLAlarm::Title()
{
    std::string title = InfoUtils().GetProductName();
    // toupper is undefined for negative values, so each char goes through unsigned char first.
    for (char& c : title)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return title;
}

void TLAlarm::RegisterAlarm()
{
    // Clearing first keeps an entry of an earlier plan, such as a Daily1_5 that the new plan no
    // longer includes, from staying scheduled.
    AllUnRegister();
    if (DaysSinceInstall() <= kFirstDaysLimit)
        Register1();
    Register2();
}

void TLAlarm::AllUnRegister()
{
    Alarm::AllUnregister();
}

void TLAlarm::Register1()
{
    if (!NoticeEnabled())
        return;
    auto messages = WorkingCopy(kFirstDaysMessages);
    // The series shrinks as the install ages, so it never reaches past the fifth day: day 0 plans
    // five reminders, day 3 plans two (install days 4 and 5), and a count of zero or less skips
    // the loop.
    const int count = std::min(kFirstDaysLimit - DaysSinceInstall(), static_cast<int>(std::size(kFirstDays)));
    for (int i = 0; i < count; ++i) {
        const int day = kFirstDays[i];
        Alarm::Register("Daily1_" + std::to_string(day), Title(), TakeRandomMessage(messages),
            GetFireTickAfterDays(day), false);
    }
}

void TLAlarm::Register2()
{
    if (!NoticeEnabled())
        return;
    const int days = DaysSinceInstall();
    // Counts the first week from the install, not from today: on day 2 the shift is 5, so the
    // entry for day 1 fires in 6 days, on install day 8. From day 7 on nothing is shifted.
    const int shift = days <= kLongTermShiftDays ? kLongTermShiftDays - days : 0;
    auto plan = [shift](const int day, std::vector<std::string>& messages) {
        // The identifier uses the unshifted day. Both tables share this prefix, so their day
        // numbers must stay distinct.
        Alarm::Register("Daily2_" + std::to_string(day), Title(), TakeRandomMessage(messages),
            GetFireTickAfterDays(day + shift), false);
    };
    auto shortTerm = WorkingCopy(kShortTermMessages);
    for (const int day : kShortTermDays)
        plan(day, shortTerm);
    auto longTerm = WorkingCopy(kLongTermMessages);
    for (const int day : kLongTermDays)
        plan(day, longTerm);
}

DateText::Instant TLAlarm::GetFireTickAfterDays(int days)
{
    // The date moves on the local calendar and the time of day is then overwritten, so the hour of
    // the call does not matter: at 23:10 with days 1 the result is tomorrow evening.
    CivilTime fire = DateText::AddDays(DateText::ToLocal(DateText::Now()), days);
    fire.hour = DAILY_ALARM_HOUR;
    fire.minute = RandomRange(0, FIRE_MINUTE_RANGE);
    fire.second = 0;
    return DateText::FromLocal(fire);
}

void TLAlarm::Unregister()
{
    Alarm::Unregister("TLAlarm");
    engine::Preferences::SetString("ALARM_FIRE_DATE", "");
    engine::Preferences::Save();
}

} // namespace Vantrel
