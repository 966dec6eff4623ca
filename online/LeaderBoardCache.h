// The last known content of the four leaderboard views (today or all time, times the world
// or the player's country) for the whole run, filled by every ranking reply whoever asked:
// per view a list of rows, absent until the view's first reply with a list, and the player's
// own row, which exists from the start and is replaced, never emptied. The rows handed out
// are the cache's own; callers may change them. A period other than "daily" counts as
// "total", a scope other than "global" as "country". Not stored. Main thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/UserRankEntity.h"

namespace Vantrel {

class LeaderBoardCache {
public:
    using RankList = std::vector<UserRankEntity>;
    using RankRow = std::shared_ptr<UserRankEntity>;

    // The process-wide cache.
    static LeaderBoardCache& INSTANCE();
    // The process-wide cache back to empty (tests).
    static void ResetInstance();
    LeaderBoardCache();

    RankRow getTargetMyRank(std::string_view dateType, std::string_view locateType);
    // Null before the view's first reply with a list.
    RankList* getTargetUserRanks(std::string_view dateType, std::string_view locateType);
    void updateTargetMyRank(std::string_view dateType, std::string_view locateType, int score, int rank);
    void updateTargetUserRanks(std::string_view dateType, std::string_view locateType, const RankList* list);

    RankList* getGlobalRankList();
    RankList* getLocalRankList();
    RankList* getTodayGlobalRankList();
    RankList* getTodayLocalRankList();
    RankRow getMyGlobalRank() const { return myGlobalRank_; }
    RankRow getMyLocalRank() const { return myLocalRank_; }
    RankRow getMyTodayGlobalRank() const { return myTodayGlobalRank_; }
    RankRow getMyTodayLocalRank() const { return myTodayLocalRank_; }

    void setCountryName(std::string name) { myCountryName_ = std::move(name); }
    const std::string& getCountryName() const { return myCountryName_; }
    void SetCountryIso(std::string iso) { myCountryIso_ = std::move(iso); }
    const std::string& GetMyCountryIso() const { return myCountryIso_; }

    // A new own row {rank, score, the account's user name}.
    void updateMyGlobalRank(int score, int rank);
    void updateMyLocalRank(int score, int rank);
    void updateMyTodayGlobalRank(int score, int rank);
    void updateMyTodayLocalRank(int score, int rank);
    // Null: no change; otherwise the view's list is made when absent and refilled in order.
    void updateGlobalRankList(const RankList* list);
    void updateLocalRankList(const RankList* list);
    void updateTodayGlobalRank(const RankList* list);
    void updateTodayLocalRankList(const RankList* list);

private:
    struct View {
        std::optional<RankList>* list;
        RankRow* own;
    };

    View ViewOf(std::string_view dateType, std::string_view locateType);
    static RankList* ListOf(std::optional<RankList>& list);
    static void Refill(std::optional<RankList>& target, const RankList* list);
    static RankRow OwnRow(int score, int rank);

    std::optional<RankList> globalRankList_;
    std::optional<RankList> localRankList_;
    std::optional<RankList> todayGlobalList_;
    std::optional<RankList> todayLocalRankList_;
    std::string myCountryName_;
    std::string myCountryIso_;
    RankRow myGlobalRank_;
    RankRow myLocalRank_;
    RankRow myTodayLocalRank_;
    RankRow myTodayGlobalRank_;
};

} // namespace Vantrel
