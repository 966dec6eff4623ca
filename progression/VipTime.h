// VIP time: hours without ads that the player earns as a reward. The reward stores the local
// date and time at which the span ends under "VipExpiredTime"; that value is the only state.
// IsVip is the one test everybody asks (the ad bridge before every ad, the reward popup); it
// reads the store on every call and forgets an end that has passed or cannot be read (that
// text is logged and kept under the preference store's unreadable key).
// Grant is the "no_ad" reward's writer. Callable from any thread (the preference store is).
#pragma once

namespace Vantrel {

class VipTime {
public:
    // Local "yyyy-MM-dd HH:mm:ss".
    static constexpr const char* VIP_EXPIRED_TIME_KEY = "VipExpiredTime";

    static bool IsVip();
    // Hours from now, unless a stored end lies later: a grant never shortens VIP time. The
    // new end is saved at once.
    static void Grant(int hours);
};

} // namespace Vantrel
