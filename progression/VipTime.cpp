#include "progression/VipTime.h"

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "framework/DateText.h"

#include <chrono>
#include <optional>
#include <string>

namespace Vantrel {

namespace {

// The years the clock's instants can hold with room for the zone offset; a stored end outside
// them is damage, and converting it would overflow.
constexpr int kFirstYear = 1970;
constexpr int kLastYear = 2200;

enum class Stored { None, Damaged, End };

struct StoredEnd {
    Stored kind = Stored::None;
    DateText::Instant end{};
};

// The stored end; damaged text is logged and kept aside, and the key goes with it.
StoredEnd ReadEnd()
{
    const std::string stored = engine::Preferences::GetString(VipTime::VIP_EXPIRED_TIME_KEY);
    if (stored.empty())
        return {};
    const auto end = DateText::Parse(stored, DateForm::DateTime);
    if (!end || end->year < kFirstYear || end->year > kLastYear) {
        engine::Preferences::KeepUnreadable(VipTime::VIP_EXPIRED_TIME_KEY, stored,
            end ? "a year out of range" : "not a local date and time");
        engine::Preferences::DeleteKey(VipTime::VIP_EXPIRED_TIME_KEY);
        return { Stored::Damaged, {} };
    }
    return { Stored::End, DateText::FromLocal(*end) };
}

} // namespace

bool VipTime::IsVip()
{
    const StoredEnd stored = ReadEnd();
    if (stored.kind != Stored::End)
        return false;
    if (stored.end - DateText::Now() > std::chrono::seconds::zero())
        return true;
    // Ended: the span is over, and the key goes with it.
    engine::Preferences::DeleteKey(VIP_EXPIRED_TIME_KEY);
    return false;
}

void VipTime::Grant(int hours)
{
    DateText::Instant end = DateText::Now() + std::chrono::hours(hours);
    const StoredEnd stored = ReadEnd();
    if (stored.kind == Stored::End && stored.end > end)
        end = stored.end;
    engine::Preferences::SetString(VIP_EXPIRED_TIME_KEY, DateText::Format(DateText::ToLocal(end), DateForm::DateTime));
    engine::Preferences::Save();
}

} // namespace Vantrel
