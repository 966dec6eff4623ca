// One row of a leaderboard view: rank, score, user name and country code. A row not yet
// filled by the server ranks 999 with score 0. Kept by LeaderBoardCache.
#pragma once

#include <string>

namespace Vantrel {

struct UserRankEntity {
    static constexpr int kUnranked = 999;

    int ranking = kUnranked;
    int score = 0;
    std::string username;
    std::string countryIso;
};

} // namespace Vantrel
