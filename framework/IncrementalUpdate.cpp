/*
 * Decides once per feature on which day it starts, then compares that day with today. IsActive
 * stores the day it works out, so later calls reuse it even if the advertiser id or the days
 * argument changes; a missing or unreadable entry is worked out anew.
 */
#include "framework/IncrementalUpdate.h"

#include "engine/storage/Preferences.h"
#include "framework/DateText.h"
#include "framework/PlatformContext.h"
#include "framework/Profile.h"

#include <chrono>

namespace Vantrel {
namespace {

using engine::Preferences;

std::chrono::sys_days DayOf(const CivilTime& time)
{
    return std::chrono::floor<std::chrono::days>(DateText::FromUtc(time));
}

std::chrono::sys_days TodayUtc()
{
    return std::chrono::floor<std::chrono::days>(DateText::Now());
}

bool InstalledToday()
{
    // No install record, or one that does not parse, counts as installed today, which means no
    // delay.
    if (!Preferences::HasKey(PlatformContext::INSTALLED_KEY))
        return true;
    const auto installed = DateText::Parse(Preferences::GetString(PlatformContext::INSTALLED_KEY), DateForm::DateTime);
    return !installed || DayOf(*installed) == TodayUtc();
}

} // namespace

int IncrementalUpdate::GetSeedIdx(int index)
{
    int sum = 0;
    constexpr unsigned char kAsciiLimit = 0x80;
    for (const char c : Profile::ADID()) {
        const auto byte = static_cast<unsigned char>(c);
        sum += byte < kAsciiLimit ? byte : '?'; // ASCII encoding: others become "?"
    }
    // Answered before the modulo, which would otherwise divide by zero.
    if (index == 0)
        return sum;
    if (index == -1)
        return 0;
    // An id of "AB" sums to 65 + 66 = 131; with index 7 that gives 5, and the result for a
    // positive index stays below it.
    return sum % index;
}

bool IncrementalUpdate::IsActive(const std::string& id, int days)
{
    auto start = DateText::Parse(Preferences::GetString(id), DateForm::DateTime);
    if (!start) {
        CivilTime now = DateText::ToLocal(DateText::Now());
        start = InstalledToday() ? now : DateText::AddDays(now, GetSeedIdx(days));
        Preferences::SetString(id, DateText::Format(*start, DateForm::DateTime));
    }
    return DayOf(*start) <= TodayUtc();
}

} // namespace Vantrel
