/*
 * Keeps each timer as one preference string and measures it against the device's local wall clock.
 * GetDateTime parses what Store wrote, and SecondsFromStoredToNow supplies the difference that
 * GetPassedSeconds and GetRemainSeconds return with opposite signs. Local calendar values go
 * through the UTC conversions as they are, only to become instants that can be subtracted.
 */
#include "framework/VTRegenTimer.h"

#include "engine/storage/Preferences.h"
#include "framework/Debugger.h"

#include <chrono>

namespace Vantrel {
namespace {

using Seconds = std::chrono::duration<double>;

std::string PrefKey(const std::string& key)
{
    return VTRegenTimer::TIMER_KEY + key;
}

// Local wall-clock times are compared as plain calendar values, the way the device shows them.
DateText::Instant AsWallClock(const CivilTime& time)
{
    return DateText::FromUtc(time);
}

DateText::Instant LocalWallClockNow()
{
    const DateText::Instant now = DateText::Now();
    // Adds the part below a second back to the calendar value: at 10:00:05.75 this is 0.75 s on
    // top of 10:00:05.
    const auto fraction = now - std::chrono::floor<std::chrono::seconds>(now);
    return AsWallClock(DateText::ToLocal(now)) + fraction;
}

void ReportMissing(const char* operation, const std::string& key)
{
    Diagnostics::Debugger::LogError(std::string("VTRegenTimer.") + operation + " no readable timer : " + key);
}

} // namespace

void VTRegenTimer::Store(const std::string& key, const CivilTime& time)
{
    engine::Preferences::SetString(PrefKey(key), DateText::Format(time, DateForm::SlashDateTime));
    engine::Preferences::Save();
}

void VTRegenTimer::Add(const std::string& key)
{
    Store(key, DateText::ToLocal(DateText::Now()));
}

void VTRegenTimer::Remove(const std::string& key)
{
    engine::Preferences::DeleteKey(PrefKey(key));
    engine::Preferences::Save();
}

bool VTRegenTimer::HasKey(const std::string& key)
{
    return GetDateTime(key).has_value();
}

// Reading can also write: text that fails to parse loses its key, so even HasKey may change the
// store.
std::optional<CivilTime> VTRegenTimer::GetDateTime(const std::string& key)
{
    const std::string prefKey = PrefKey(key);
    const std::optional<std::string> text = engine::Preferences::FindStringKeepingOther(prefKey);
    if (!text)
        return std::nullopt;
    const auto time = DateText::Parse(*text, DateForm::SlashDateTime);
    if (!time) {
        // Kept aside and forgotten: the timer starts again, and the copy is not overwritten.
        engine::Preferences::KeepUnreadable(prefKey, *text, "not a date-time");
        engine::Preferences::DeleteKey(prefKey);
    }
    return time;
}

double VTRegenTimer::SecondsFromStoredToNow(const std::string& key)
{
    auto stored = GetDateTime(key);
    if (!stored) {
        Add(key);
        // Read back rather than assumed, so a refused write shows up as a missing timer. Stored
        // text has whole seconds, so a new timer may read 0.75 here, which the callers' int casts
        // cut to 0.
        stored = GetDateTime(key);
        if (!stored)
            return 0.0; // the store refused the write: the timer is as new
    }
    return std::chrono::duration_cast<Seconds>(LocalWallClockNow() - AsWallClock(*stored)).count();
}

int VTRegenTimer::GetPassedSeconds(const std::string& key)
{
    return static_cast<int>(SecondsFromStoredToNow(key));
}

int VTRegenTimer::GetRemainSeconds(const std::string& key)
{
    // Positive while the stored point lies ahead, negative once it has passed. With 10:01:30
    // stored and 10:00:00.5 now, the difference is -89.5, so this gives 89 and GetPassedSeconds
    // gives -89.
    return static_cast<int>(-SecondsFromStoredToNow(key));
}

bool VTRegenTimer::AddDays(const std::string& key, int day)
{
    const auto stored = GetDateTime(key);
    if (!stored) {
        ReportMissing("AddDays", key);
        return false;
    }
    Store(key, DateText::AddDays(*stored, day));
    return true;
}

bool VTRegenTimer::AddSeconds(const std::string& key, int sec)
{
    const auto stored = GetDateTime(key);
    if (!stored) {
        ReportMissing("AddSeconds", key);
        return false;
    }
    // Going through an instant carries across minutes and days: 23:59:50 plus 20 becomes 00:00:10
    // of the next day.
    Store(key, DateText::ToUtc(AsWallClock(*stored) + std::chrono::seconds{ sec }));
    return true;
}

} // namespace Vantrel
