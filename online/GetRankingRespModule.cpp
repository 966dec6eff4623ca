/*
 * Reads a ranking reply in the constructor and passes its parts to the cache as it goes, keeping
 * the same values in its own fields for the caller. The three parts are independent: a reply with
 * only "list" updates the rows and leaves country and own rank as they were. The date and place
 * types pick the cache entry that own rank and rows go to, so they must be those of the request
 * that was answered.
 */
#include "online/GetRankingRespModule.h"

#include "framework/LogAndroidGridge.h"
#include "online/GameplayHooks.h"
#include "online/LeaderBoardContants.h"
#include "online/ReplyFields.h"

namespace Vantrel {

GetRankingRespModule::GetRankingRespModule(const std::string& dateType, const std::string& locateType,
    const std::optional<nlohmann::json>& result, LeaderBoardCache& cache)
{
    if (!result)
        return;
    if (const nlohmann::json* country = ReplyFields::Member(*result, "country"))
        ReadCountry(*country, cache);
    if (const nlohmann::json* mine = ReplyFields::Member(*result, "my"))
        ReadMine(*mine, dateType, locateType, cache);
    if (const nlohmann::json* list = ReplyFields::Member(*result, "list"); list && list->is_array())
        ReadList(*list, dateType, locateType, cache);
}

void GetRankingRespModule::ReadCountry(const nlohmann::json& country, LeaderBoardCache& cache)
{
    countryIso = ReplyFields::Text(country, "code");
    countryName = ReplyFields::Text(country, "name");
    // Name and code are stored separately and only when present, so a reply with one of them
    // leaves the other cached text in place.
    if (countryName)
        cache.setCountryName(*countryName);
    if (countryIso)
        cache.SetCountryIso(*countryIso);
}

void GetRankingRespModule::ReadMine(const nlohmann::json& mine, const std::string& dateType,
    const std::string& locateType, LeaderBoardCache& cache)
{
    myScore = ReplyFields::Int32(mine, "max_score");
    myRank = ReplyFields::Int32(mine, "ranking");
    LogAndroidGridge::d(true, LeaderBoardContants::TAG,
        "update my rank " + dateType + "/" + locateType + ": score " + std::to_string(myScore) + ", rank "
            + std::to_string(myRank));
    cache.updateTargetMyRank(dateType, locateType, myScore, myRank);
    // Only the date type is tested, so today's ranking for any place type sets the score, and the
    // last such reply wins.
    if (dateType == LeaderBoardContants::DateType::TODAY)
        GameplayHooks::UpdateTodayBestScore(myScore);
}

void GetRankingRespModule::ReadList(const nlohmann::json& list, const std::string& dateType,
    const std::string& locateType, LeaderBoardCache& cache)
{
    for (const nlohmann::json& item : list) {
        // Tested before a row is added, so a list of 1200 items ends at exactly 1000 rows, the
        // first ones in the reply's order.
        if (userRankList.size() == kMaxRows)
            break;
        UserRankEntity row;
        // A missing text becomes "" and the row is kept, so rows still match the reply's items one
        // to one.
        row.username = ReplyFields::Text(item, "username").value_or("");
        row.score = ReplyFields::Int32(item, "score");
        row.ranking = ReplyFields::Int32(item, "ranking");
        row.countryIso = ReplyFields::Text(item, "country").value_or("");
        userRankList.push_back(std::move(row));
    }
    LogAndroidGridge::d(true, LeaderBoardContants::TAG, "rank list count " + std::to_string(userRankList.size()));
    // An empty array still gets here and hands over an empty list, unlike a reply without "list".
    // The pointer is to this object's member and is good only while the object lives.
    cache.updateTargetUserRanks(dateType, locateType, &userRankList);
}

} // namespace Vantrel
