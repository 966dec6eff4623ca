/*
 * Turns the clock into text stamps, stores them in the preferences and compares them when asked.
 * The popup check tests local day stamps for equality, while the toast check subtracts UTC
 * milliseconds.
 */
#include "shell/NetworkHelper.h"

#include <charconv>
#include <chrono>

#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"

namespace Vantrel {

using engine::Preferences;

std::string NetworkHelper::getCurTimeStr() {
    using namespace std::chrono;
    const sys_days today = floor<days>(engine::Time::LocalNow());
    const year_month_day date(today);
    // The difference counts from 0 on 1 January, hence the + 1: 1 February is 31 + 1 = 32.
    const int dayOfYear = static_cast<int>((today - sys_days(date.year() / January / 1)).count()) + 1;
    return std::to_string(static_cast<int>(date.year())) + "_" + std::to_string(dayOfYear);
}

bool NetworkHelper::isNetworkPopupShowToday() {
    // A stamp from any other day, earlier or later, counts as not shown today.
    return Preferences::GetString(KEY_POPUP_LAST_SHOW_TIME, "") == getCurTimeStr();
}

void NetworkHelper::saveNetworkPopShowTime() {
    Preferences::SetString(KEY_POPUP_LAST_SHOW_TIME, getCurTimeStr());
    Preferences::Save();
}

std::int64_t NetworkHelper::NowMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(engine::Time::UtcNow().time_since_epoch()).count();
}

std::string NetworkHelper::getTimeMillisecond() { return std::to_string(NowMilliseconds()); }

std::int64_t NetworkHelper::StoredToastTime() {
    const std::string stored = Preferences::GetString(KEY_TOAST_LAST_SHOW_TIME, "");
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), value);
    // The whole text must be a number: "123x" stops at the x and yields 0, as does a value too
    // large for 64 bits.
    if (error != std::errc() || end != stored.data() + stored.size()) return 0;
    return value;
}

// The comparison is strict, so at exactly 480000 ms the toast is still held back. A stored time of
// 0 lets it through.
bool NetworkHelper::canShowNetworkToast() { return NowMilliseconds() - StoredToastTime() > TOAST_INTERVAL_MS; }

void NetworkHelper::saveNetworkToastTime() {
    Preferences::SetString(KEY_TOAST_LAST_SHOW_TIME, getTimeMillisecond());
    Preferences::Save();
}

}  // namespace Vantrel
