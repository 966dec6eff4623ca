/*
 * Keeps the competition in play as a shared object in memory and the stored list as one JSON text
 * in the preferences. Every change to the list reads the whole text, edits the copy and writes it
 * back, so the two sides meet only through competition_id. StartCompetition makes a competition
 * current and stores it; EndCompetition works on that current one and replaces its stored copy.
 * The simulated scores need no state: they follow from the competitor and the second alone.
 */
#include "online/CompetitionManager.h"

#include "engine/core/ProcessState.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>

#include "engine/storage/Preferences.h"
#include "framework/DateText.h"
#include "framework/Debugger.h"
#include "online/GameplayHooks.h"
#include "online/PlayerInfoCache.h"
#include "online/ReplyFields.h"
#include "puzzle/JsonReader.h"
#include "puzzle/JsonWriter.h"

namespace Vantrel {
namespace {

// The stored form: {"target": [competition, ...]}.
struct StoredCompetitions {
    std::vector<CompetitionBean> target;

    static const puzzle::JsonFields<StoredCompetitions>& Fields()
    {
        static const puzzle::JsonFields<StoredCompetitions> fields("Serialization", {
            { "target", &StoredCompetitions::target },
        });
        return fields;
    }
};

// How the three best opponents climb before they head for their final score: so many
// points a second up to the knee second.
struct Climb {
    int ranking;
    std::int64_t pointsPerSecond;
    std::int64_t kneeSecond;
};

// At the knee the best opponent stands at 5 * 120 = 600 points, the second at 4 * 60 = 240 and the
// third at 3 * 60 = 180.
constexpr Climb kClimbs[] = {
    { 1, 5, 120 },
    { 2, 4, 60 },
    { 3, 3, 60 },
};

// Server values reach this arithmetic, so it runs in 64 bits with a guarded divisor.
std::int64_t Divide(std::int64_t numerator, std::int64_t divisor)
{
    return divisor == 0 ? 0 : numerator / divisor;
}

// Turns an exception from the reader into a logged warning and an empty result, so callers need
// only test the optional.
template <class T>
std::optional<T> ReadJson(const std::string& text, const char* what)
{
    try {
        return puzzle::JsonReader::Deserialize<T>(text);
    } catch (const std::exception& error) {
        Diagnostics::Debugger::LogWarning(std::string("CompetitionManager: cannot read ") + what + ": " + error.what());
        return std::nullopt;
    }
}

} // namespace

CompetitionManager& CompetitionManager::INSTANCE()
{
    // Made once, under the lock the language puts around a function-local static.
    static CompetitionManager instance;
    // The static flag makes the registration happen once. The reset assigns a new manager into the
    // same object, so references from INSTANCE() stay valid and only the current competition is
    // let go.
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register([] { instance = CompetitionManager(); });
    return instance;
}

// Keeps the first entries in list order, whatever their scores. The player's entry is stored at
// the front, so it survives: with 50 opponents behind it, reading the 51 entries back drops the
// last opponent.
void CompetitionManager::DropExtraCompetitors(CompetitionBean& competition)
{
    if (competition.list.size() > kMaxCompetitors)
        competition.list.resize(kMaxCompetitors);
}

std::optional<CompetitionBean> CompetitionManager::ParseCompetition(const std::string& text)
{
    std::optional<CompetitionBean> competition = ReadJson<CompetitionBean>(text, "a matched competition");
    if (competition)
        DropExtraCompetitors(*competition);
    return competition;
}

std::vector<CompetitionBean> CompetitionManager::ParseList(const std::string& text)
{
    // An empty text means nothing is stored rather than something damaged, so it gives no warning.
    if (text.empty())
        return {};
    // Checked before parsing, so an oversized text costs no parse and no memory for its entries.
    if (text.size() > kMaxStoredTextBytes) {
        Diagnostics::Debugger::LogWarning("CompetitionManager: the stored competitions are too large; starting empty");
        return {};
    }
    std::optional<StoredCompetitions> stored = ReadJson<StoredCompetitions>(text, "the stored competitions");
    if (!stored)
        return {};
    std::vector<CompetitionBean> list = std::move(stored->target);
    // The newest come first, so cutting the tail drops the oldest.
    if (list.size() > kMaxStored)
        list.resize(kMaxStored);
    for (CompetitionBean& competition : list)
        DropExtraCompetitors(competition);
    return list;
}

std::string CompetitionManager::SerializeList(const std::vector<CompetitionBean>& list)
{
    puzzle::JsonWriterSettings compact;
    compact.prettyPrint = false;
    return puzzle::JsonWriter::Serialize(StoredCompetitions { list }, compact);
}

std::vector<CompetitionBean> CompetitionManager::GetCompetitionList() const
{
    return ParseList(engine::Preferences::GetString(kStoreKey));
}

// Replaces the whole stored text, so callers must pass the complete list, not just the changed
// entry.
void CompetitionManager::StoreList(const std::vector<CompetitionBean>& list) const
{
    engine::Preferences::SetString(kStoreKey, SerializeList(list));
    engine::Preferences::Save();
}

// Ids are not compared here: adding an id that is already stored gives two entries, the newer in
// front.
void CompetitionManager::AddCompetition(const CompetitionBean& competitionBean)
{
    std::vector<CompetitionBean> list = GetCompetitionList();
    list.insert(list.begin(), competitionBean);
    if (list.size() > kMaxStored)
        list.resize(kMaxStored);
    StoreList(list);
}

void CompetitionManager::RemoveCompetition(std::int64_t competitionId)
{
    std::vector<CompetitionBean> list = GetCompetitionList();
    // Searches from the back, so of several entries with this id the oldest goes.
    const auto last = std::find_if(list.rbegin(), list.rend(),
        [competitionId](const CompetitionBean& competition) { return competition.competition_id == competitionId; });
    if (last != list.rend())
        list.erase(std::next(last).base());
    StoreList(list);
}

void CompetitionManager::ClearErrorCompetition()
{
    std::vector<CompetitionBean> list = GetCompetitionList();
    std::erase_if(list, [this](const CompetitionBean& competition) {
        // The competition in play is also unfinished until EndCompetition runs, so without this
        // test its stored copy would go too.
        const bool isCurrent = current_ && current_->competition_id == competition.competition_id;
        return !competition.is_me_finished && !isCurrent;
    });
    StoreList(list);
}

void CompetitionManager::StartCompetition(CompetitionBean competitionBean)
{
    // A new object is made rather than the old one overwritten, so whoever still holds the
    // previous competition keeps it unchanged.
    current_ = std::make_shared<CompetitionBean>(std::move(competitionBean));
    CompetitionBean& competition = *current_;
    // From here to the loop, whatever the reply held for these fields is replaced: the start comes
    // from this device's clock, and the two maxima grow from 0 over the opponents.
    competition.start_time = DateText::Format(DateText::ToLocal(DateText::Now()), DateForm::DateTime);
    competition.top_score = 0;
    competition.is_me_finished = false;
    competition.max_play_time = 0;
    for (const CompetitionPlayerBean& competitor : competition.list) {
        competition.top_score = std::max(competition.top_score, competitor.score);
        competition.max_play_time = std::max(competition.max_play_time, competitor.play_time);
    }

    // Sorts indexes, not competitors, so the list keeps its order and only `ranking` changes.
    // Scores 300, 900, 300 sort to indexes 1, 0, 2 and get rankings 2, 1, 3; the stable sort
    // leaves ties in list order.
    std::vector<std::size_t> byScore(competition.list.size());
    std::iota(byScore.begin(), byScore.end(), 0);
    std::stable_sort(byScore.begin(), byScore.end(), [&competition](std::size_t a, std::size_t b) {
        return competition.list[a].CompareTo(competition.list[b]) > 0;
    });
    for (std::size_t place = 0; place < byScore.size(); ++place)
        competition.list[byScore[place]].ranking = static_cast<int>(place + 1);

    // Stored last, because AddCompetition saves a copy that must already hold the start time, the
    // maxima and the rankings.
    AddCompetition(competition);
}

int CompetitionManager::SecondsSince(const std::string& startTime)
{
    const std::optional<CivilTime> start = DateText::Parse(startTime, DateForm::DateTime);
    if (!start)
        return 0;
    // The parsed local time is turned back into the kind of time Now() gives before subtracting. A
    // start later than the present clock gives a negative result.
    const std::chrono::duration<double> elapsed = DateText::Now() - DateText::FromLocal(*start);
    // Rounds to the nearest second, so 59.6 seconds count as 60.
    return ReplyFields::ClampToInt32(std::llround(elapsed.count()));
}

// play_time is the time up to now, so GetCurrentCompetitionScore returns this entry's score
// unscaled from that second on. Ranking 0 matches none of the climbs.
CompetitionPlayerBean CompetitionManager::MakeMyEntry(const CompetitionBean& competitionBean, int score) const
{
    PlayerInfoCache& account = PlayerInfoCache::INSTANCE();
    CompetitionPlayerBean me;
    me.sid = account.Sid();
    me.username = kMyName;
    me.score = score;
    me.play_time = SecondsSince(competitionBean.start_time);
    me.country = account.Country();
    me.is_me = true;
    me.ranking = 0;
    return me;
}

CompetitionPlayerBean CompetitionManager::GetMeCompetitionPlayerBean(const CompetitionBean& competitionBean) const
{
    return MakeMyEntry(competitionBean, GameplayHooks::CurrentScore().value_or(0));
}

// Meant to run once per game, since each call inserts an entry for the player. The current
// competition stays set afterwards and is the same object that is returned.
std::shared_ptr<CompetitionBean> CompetitionManager::EndCompetition(int score)
{
    if (!current_)
        return nullptr;
    CompetitionBean& competition = *current_;
    competition.is_me_finished = true;
    // The entry takes the game's own score; the caller's equals it at the end of a game and
    // stands in while no game reports one.
    const CompetitionPlayerBean me = MakeMyEntry(competition, GameplayHooks::CurrentScore().value_or(score));
    // Opponents may need longer than the player: if the player ends at 90 seconds and the slowest
    // opponent at 300, the popup still shows the competition as running until 300.
    competition.max_play_time = std::max(competition.max_play_time, me.play_time);
    competition.list.insert(competition.list.begin(), me);

    std::vector<CompetitionBean> list = GetCompetitionList();
    const auto stored = std::find_if(list.begin(), list.end(),
        [&competition](const CompetitionBean& entry) { return entry.competition_id == competition.competition_id; });
    // The entry may have been removed or pushed out by newer ones; the list is then written back
    // as it was, and the result lives only in the returned object.
    if (stored != list.end())
        *stored = competition;
    StoreList(list);
    return current_;
}

// Example for ranking 1 with a final score of 1200 in 300 seconds: second 60 gives 5 * 60 = 300,
// second 120 gives 600, and second 210 gives 600 + 90 * 600 / 180 = 900.
int CompetitionManager::GetCurrentCompetitionScore(const CompetitionPlayerBean& competitionPlayerBean, int currentSecond)
{
    const std::int64_t s = currentSecond;
    const std::int64_t finalScore = competitionPlayerBean.score;
    const std::int64_t playTime = competitionPlayerBean.play_time;
    // Comes first so that the final score is exact from the end on. It also means that past a knee
    // the play time is at least two seconds beyond it, so the divisor there is positive.
    if (s >= playTime)
        return competitionPlayerBean.score;
    for (const Climb& climb : kClimbs) {
        if (competitionPlayerBean.ranking != climb.ranking)
            continue;
        if (s <= climb.kneeSecond)
            return ReplyFields::ClampToInt32(climb.pointsPerSecond * s);
        const std::int64_t kneeScore = climb.pointsPerSecond * climb.kneeSecond;
        return ReplyFields::ClampToInt32(
            kneeScore + Divide((s - climb.kneeSecond) * (finalScore - kneeScore), playTime - climb.kneeSecond));
    }
    // The other rankings rise in a straight line: 900 points in 300 seconds show 300 at second
    // 100. Multiplying first keeps the integer division from losing the fraction. A play time of 0
    // gets here only with a negative second, and Divide then gives 0.
    return ReplyFields::ClampToInt32(Divide(finalScore * s, playTime));
}

} // namespace Vantrel
