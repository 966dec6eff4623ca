// One ranking reply turned into leaderboard content: the player's country, the player's own
// score and rank, and the rows of the view that was asked for. Making it fills the cache:
// the country texts that the reply carries, the view's own row (and, for today's ranking,
// the score store's today's best) when it has "my", the view's list when it has "list".
// Without a result nothing changes. Made by LeaderBoardServerTool for every reply.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "online/LeaderBoardCache.h"
#include "online/UserRankEntity.h"

namespace Vantrel {

class GetRankingRespModule {
public:
    // Rows past this many are dropped: a reply cannot make the panel build without end.
    static constexpr std::size_t kMaxRows = 1000;

    GetRankingRespModule(const std::string& dateType, const std::string& locateType,
        const std::optional<nlohmann::json>& result, LeaderBoardCache& cache = LeaderBoardCache::INSTANCE());

    int myScore = 0;
    int myRank = 0;
    std::vector<UserRankEntity> userRankList;
    std::optional<std::string> countryIso;
    std::optional<std::string> countryName;

private:
    void ReadCountry(const nlohmann::json& country, LeaderBoardCache& cache);
    void ReadMine(const nlohmann::json& mine, const std::string& dateType, const std::string& locateType,
        LeaderBoardCache& cache);
    void ReadList(const nlohmann::json& list, const std::string& dateType, const std::string& locateType,
        LeaderBoardCache& cache);
};

} // namespace Vantrel
