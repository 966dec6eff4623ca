// One row the leaderboard panel shows. Ranks and scores are 64-bit, so what the server sends
// is shown as sent. Built by LeaderBoardInnerPanel from the cache's views.
#pragma once

#include <cstdint>
#include <string>

namespace Vantrel {

struct LeaderBoardRowData {
    std::int64_t order = 0;
    int userId = -1;
    std::string userName;
    std::int64_t score = 0;
    std::string countryIso;
    bool isMe = false;
};

} // namespace Vantrel
