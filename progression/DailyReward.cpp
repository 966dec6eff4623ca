/*
 * Works out which reward day is due from two kinds of saved state: one claimed flag per day and
 * the time of the last claim. IsRewardDay looks only at the time, while GetRewardDay picks the day
 * from the flags and, in calendar mode, the time as well. MarkTodayReward writes both.
 */
#include "progression/DailyReward.h"

#include <chrono>
#include <optional>

#include "engine/storage/Preferences.h"
#include "framework/DateText.h"

namespace Vantrel {

namespace {

std::optional<DateText::Instant> LastClaim() {
    const auto stored =
        DateText::Parse(engine::Preferences::GetString(DailyReward::DATE_TIME_KEY), DateForm::SlashDateTime);
    // Text that does not parse counts as no claim: a reward is then due, and calendar mode starts
    // at day 1.
    if (!stored) return std::nullopt;
    return DateText::FromLocal(*stored);
}

bool SameDate(const CivilTime& a, const CivilTime& b) { return a.year == b.year && a.month == b.month && a.day == b.day; }

}  // namespace

std::string DailyReward::DayKey(int day) { return DAY_KEY_PREFIX + std::to_string(day); }

void DailyReward::ResetSettings() {
    isRepeatDailyReward = false;
    isProgressive = false;
    timeType = TIME_TYPE::HOUR_24;
    limit = 7;
}

bool DailyReward::IsRewardDay() {
    const std::optional<DateText::Instant> last = LastClaim();
    if (!last) return true;
    const DateText::Instant now = DateText::Now();
    // HOUR_24 needs more than 24 full hours, whereas DAY_1 needs only another local date: a claim
    // at 23:50 is due again at 00:10.
    if (timeType == TIME_TYPE::HOUR_24) return *last + std::chrono::hours(24) < now;
    return !SameDate(DateText::ToLocal(*last), DateText::ToLocal(now));
}

bool DailyReward::HasRecivedReward(int rewardDay) { return engine::Preferences::GetInt(DayKey(rewardDay), 0) > 0; }

void DailyReward::ResetRewardDays() {
    for (int day = 1; day <= limit; ++day) {
        engine::Preferences::SetInt(DayKey(day), 0);
        engine::Preferences::Save();
    }
}

int DailyReward::GetRewardDay() { return isProgressive ? GetProgressiveTypeRewardDay() : GetNotProgressiveTypeRewardDay(); }

int DailyReward::GetProgressiveTypeRewardDay() {
    for (int day = 1; day <= limit; ++day) {
        if (!HasRecivedReward(day)) return day;
    }
    if (!isRepeatDailyReward) return -1;
    // Asking for the day has a side effect: a finished, repeating run has its flags cleared here.
    ResetRewardDays();
    return 1;
}

int DailyReward::GetNotProgressiveTypeRewardDay() {
    const std::optional<DateText::Instant> last = LastClaim();
    int lastDay = 0;
    for (int day = 1; day <= limit; ++day) {
        if (HasRecivedReward(day)) lastDay = day;
    }
    // No claimed day (after a reset) starts the run again, as no record does.
    if (!last || lastDay == 0) return 1;
    const auto elapsed = std::chrono::duration_cast<std::chrono::hours>(DateText::Now() - *last).count();
    // Whole 24-hour steps are added to the highest claimed day: day 3 and 50 hours give 3 + 2 = 5.
    // A negative gap adds none.
    const int days = elapsed > 0 ? static_cast<int>(elapsed / 24) : 0;
    const long long next = static_cast<long long>(lastDay) + days;
    if (next <= limit) return static_cast<int>(next);
    if (!isRepeatDailyReward) return -1;
    ResetRewardDays();
    return 1;
}

void DailyReward::MarkTodayReward() {
    const int day = GetRewardDay();
    // A finished run that does not repeat gives -1, and nothing is written.
    if (day < 1) return;
    engine::Preferences::SetInt(DayKey(day), 1);
    engine::Preferences::SetString(DATE_TIME_KEY,
                                   DateText::Format(DateText::ToLocal(DateText::Now()), DateForm::SlashDateTime));
    engine::Preferences::Save();
}

}  // namespace Vantrel
