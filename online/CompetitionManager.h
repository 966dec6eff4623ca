// The simulated competitions: the competition of the game in play and the stored list
// ("CompetionData", newest first, at most 10) that the competition popup shows. A matched
// competition becomes current, its opponents are ranked and it is stored at once; the end
// of the player's game adds the player's entry and stores it again under the same id. While
// a game runs, GetCurrentCompetitionScore moves each opponent along a fixed score curve.
// A stored list that cannot be read counts as empty. Used by CompetitionServerTool, the play
// scene and the competition screens; main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/CompetitionBean.h"

namespace Vantrel {

class CompetitionManager {
public:
    static constexpr const char* kStoreKey = "CompetionData";
    static constexpr std::size_t kMaxStored = 10;
    // Competitors past this many are dropped when a competition is read.
    static constexpr std::size_t kMaxCompetitors = 50;
    // A stored list text longer than this is not read.
    static constexpr std::size_t kMaxStoredTextBytes = 1 << 20;
    static constexpr const char* kMyName = "Me";

    static CompetitionManager& INSTANCE();
    CompetitionManager() = default;

    const std::shared_ptr<CompetitionBean>& currentCompetitionBean() const { return current_; }
    void setCurrentCompetitionBean(std::shared_ptr<CompetitionBean> competition) { current_ = std::move(competition); }

    // Read anew at every call: changing what it returns changes nothing stored.
    std::vector<CompetitionBean> GetCompetitionList() const;
    void AddCompetition(const CompetitionBean& competitionBean);
    void RemoveCompetition(std::int64_t competitionId);
    // Drops every stored competition the player did not finish, except the current one.
    void ClearErrorCompetition();

    void StartCompetition(CompetitionBean competitionBean);
    // The current competition, finished and stored; null when there is none.
    std::shared_ptr<CompetitionBean> EndCompetition(int score);
    CompetitionPlayerBean GetMeCompetitionPlayerBean(const CompetitionBean& competitionBean) const;

    // The competitor's simulated score at second `currentSecond` of the competition.
    static int GetCurrentCompetitionScore(const CompetitionPlayerBean& competitionPlayerBean, int currentSecond);

    // A competition from the server's JSON text; none when it cannot be read.
    static std::optional<CompetitionBean> ParseCompetition(const std::string& text);
    // The competitions of a stored text; empty when it cannot be read.
    static std::vector<CompetitionBean> ParseList(const std::string& text);
    static std::string SerializeList(const std::vector<CompetitionBean>& list);
    // Whole seconds from a start time ("yyyy-MM-dd HH:mm:ss", local) to now; 0 when unreadable.
    static int SecondsSince(const std::string& startTime);

private:
    void StoreList(const std::vector<CompetitionBean>& list) const;
    CompetitionPlayerBean MakeMyEntry(const CompetitionBean& competitionBean, int score) const;
    static void DropExtraCompetitors(CompetitionBean& competition);

    std::shared_ptr<CompetitionBean> current_;
};

} // namespace Vantrel
