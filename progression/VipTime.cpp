#include "progression/VipTime.h"

#include "engine/storage/Preferences.h"
#include "framework/DateText.h"

#include <chrono>
#include <string>

namespace Vantrel {

bool VipTime::IsVip()
{
    const std::string stored = engine::Preferences::GetString(VIP_EXPIRED_TIME_KEY);
    if (stored.empty())
        return false;
    const auto end = DateText::Parse(stored, DateForm::DateTime);
    // Ended, or unreadable: either way the span is over, and the key goes with it.
    if (end && DateText::FromLocal(*end) - DateText::Now() > std::chrono::seconds::zero())
        return true;
    engine::Preferences::DeleteKey(VIP_EXPIRED_TIME_KEY);
    return false;
}

void VipTime::Grant(int hours)
{
    DateText::Instant end = DateText::Now() + std::chrono::hours(hours);
    const auto stored = DateText::Parse(engine::Preferences::GetString(VIP_EXPIRED_TIME_KEY), DateForm::DateTime);
    if (stored && DateText::FromLocal(*stored) > end)
        end = DateText::FromLocal(*stored);
    engine::Preferences::SetString(VIP_EXPIRED_TIME_KEY, DateText::Format(DateText::ToLocal(end), DateForm::DateTime));
    engine::Preferences::Save();
}

} // namespace Vantrel
