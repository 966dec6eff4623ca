/*
 * Keeps a list and an own row for each ranking view and hands them out by pointer. Calls that name
 * a period and a scope go through ViewOf, which picks the pair of members to read or write; the
 * fixed-view calls reach the same members directly, so both ways see the same data. Lists are
 * written through Refill, own rows through OwnRow, which takes the user name from PlayerInfoCache.
 */
#include "online/LeaderBoardCache.h"

#include "engine/core/ProcessState.h"

#include "online/LeaderBoardContants.h"
#include "online/PlayerInfoCache.h"

namespace Vantrel {

LeaderBoardCache& LeaderBoardCache::INSTANCE()
{
    // Made once, under the lock the language puts around a function-local static.
    static LeaderBoardCache instance;
    return instance;
}

// Assigns over the one instance, so a reference from INSTANCE() stays good, but the lists become
// absent again and a RankList pointer taken before the reset must not be used after it. The
// country name and code are cleared too.
void LeaderBoardCache::ResetInstance() { INSTANCE() = LeaderBoardCache(); }

namespace {

// Registered at start-up, never from inside a reset.
[[maybe_unused]] const bool kResets = engine::ProcessState::Register(&LeaderBoardCache::ResetInstance);

} // namespace

LeaderBoardCache::LeaderBoardCache()
    : myGlobalRank_(std::make_shared<UserRankEntity>())
    , myLocalRank_(std::make_shared<UserRankEntity>())
    , myTodayLocalRank_(std::make_shared<UserRankEntity>())
    , myTodayGlobalRank_(std::make_shared<UserRankEntity>())
{
}

// The pointers lead into this cache, so a write through them changes the view itself. Only exact
// matches count: "Daily" with "global" ends in the all-time world pair.
LeaderBoardCache::View LeaderBoardCache::ViewOf(std::string_view dateType, std::string_view locateType)
{
    const bool today = dateType == LeaderBoardContants::DateType::TODAY;
    const bool global = locateType == LeaderBoardContants::LocateType::GLOBAL;
    if (today)
        return global ? View { &todayGlobalList_, &myTodayGlobalRank_ } : View { &todayLocalRankList_, &myTodayLocalRank_ };
    return global ? View { &globalRankList_, &myGlobalRank_ } : View { &localRankList_, &myLocalRank_ };
}

LeaderBoardCache::RankList* LeaderBoardCache::ListOf(std::optional<RankList>& list)
{
    return list ? &*list : nullptr;
}

// Copies into the existing vector once there is one, so a pointer from ListOf outlives a refill,
// while references to its rows may not. An empty list still makes the view present, with no rows.
void LeaderBoardCache::Refill(std::optional<RankList>& target, const RankList* list)
{
    if (!list)
        return;
    if (!target)
        target.emplace();
    // The getters hand out the cache's own list; passed back here, it is already in place.
    if (&*target != list)
        *target = *list;
}

// Makes a new row each time, so a RankRow handed out earlier keeps its old score and rank instead
// of changing under its holder.
LeaderBoardCache::RankRow LeaderBoardCache::OwnRow(int score, int rank)
{
    auto row = std::make_shared<UserRankEntity>();
    row->ranking = rank;
    row->score = score;
    row->username = PlayerInfoCache::INSTANCE().UserName();
    return row;
}

LeaderBoardCache::RankRow LeaderBoardCache::getTargetMyRank(std::string_view dateType, std::string_view locateType)
{
    return *ViewOf(dateType, locateType).own;
}

LeaderBoardCache::RankList* LeaderBoardCache::getTargetUserRanks(std::string_view dateType, std::string_view locateType)
{
    return ListOf(*ViewOf(dateType, locateType).list);
}

void LeaderBoardCache::updateTargetMyRank(std::string_view dateType, std::string_view locateType, int score, int rank)
{
    *ViewOf(dateType, locateType).own = OwnRow(score, rank);
}

void LeaderBoardCache::updateTargetUserRanks(std::string_view dateType, std::string_view locateType, const RankList* list)
{
    Refill(*ViewOf(dateType, locateType).list, list);
}

LeaderBoardCache::RankList* LeaderBoardCache::getGlobalRankList() { return ListOf(globalRankList_); }
LeaderBoardCache::RankList* LeaderBoardCache::getLocalRankList() { return ListOf(localRankList_); }
LeaderBoardCache::RankList* LeaderBoardCache::getTodayGlobalRankList() { return ListOf(todayGlobalList_); }
LeaderBoardCache::RankList* LeaderBoardCache::getTodayLocalRankList() { return ListOf(todayLocalRankList_); }

void LeaderBoardCache::updateMyGlobalRank(int score, int rank) { myGlobalRank_ = OwnRow(score, rank); }
void LeaderBoardCache::updateMyLocalRank(int score, int rank) { myLocalRank_ = OwnRow(score, rank); }
void LeaderBoardCache::updateMyTodayGlobalRank(int score, int rank) { myTodayGlobalRank_ = OwnRow(score, rank); }
void LeaderBoardCache::updateMyTodayLocalRank(int score, int rank) { myTodayLocalRank_ = OwnRow(score, rank); }

void LeaderBoardCache::updateGlobalRankList(const RankList* list) { Refill(globalRankList_, list); }
void LeaderBoardCache::updateLocalRankList(const RankList* list) { Refill(localRankList_, list); }
void LeaderBoardCache::updateTodayGlobalRank(const RankList* list) { Refill(todayGlobalList_, list); }
void LeaderBoardCache::updateTodayLocalRankList(const RankList* list) { Refill(todayLocalRankList_, list); }

} // namespace Vantrel
