// The device-log tag of the online tools and the wire values of the two leaderboard view
// dimensions: the period (query parameter periodType) and the scope (rankingType).
#pragma once

namespace Vantrel {

struct LeaderBoardContants {
    static constexpr const char* TAG = "leaderboard";

    struct DateType {
        static constexpr const char* TODAY = "daily";
        static constexpr const char* TOTAL = "total";
    };
    struct LocateType {
        static constexpr const char* GLOBAL = "global";
        static constexpr const char* COUNTRY = "country";
    };
};

} // namespace Vantrel
