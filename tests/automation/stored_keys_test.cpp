// Every key the game stores, damaged or at its extremes, through a whole run as the launcher
// makes one: the boot, a move, the quest popup, a pause and the exit. The sanitizer build runs
// these with the unit tests, so an overflow or an out-of-range conversion on the way fails them.
#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "../gameplay/session_fixture.h"
#include "app/GameWiring.h"
#include "engine/audio/Audio.h"
#include "engine/core/FrameLoop.h"
#include "engine/native/DesktopNative.h"
#include "engine/storage/Settings.h"
#include "gameplay/ResultPopupServices.h"
#include "shell/Boot.h"

namespace {

using playscenetest::GameSessionTest;
using Value = std::variant<int, float, std::string>;

// Every key a run stores (the last test finds one a run stores that is missing here).
const char* const kStoredKeys[] = {
    "ACHIEVED_AMOUNT", "ACHIEVED_ROTATE_COUNT", "ACHIEVED_STAR_COUNT", "ACHIEVED_WATCH_VIDEO_COUNT",
    "AccumSessionCount", "AccumSessionTime", "AdDateTime", "AdTodayCount", "Alarm", "AutoSocialAuth",
    "CompetionData", "CurrentVersion", "DailySessionCount", "DailySessionCountDate", "DailySessionDate",
    "DailySessionTime", "DataSet", "DeviceUniqueId", "EDIT_DATA_SET", "EDIT_MODE", "FirebaseAnalytics.LastStage",
    "FirebaseAnalytics.cielp", "GAMEMODE", "HAVINGFUN_SHOW_COUNT", "HIGHSCORE_AMOUNT", "IS_FIRST_QUEST",
    "InstallTime", "InstallVersion", "InstantSaveMigration", "InterstitialZone", "MyFacebookId",
    "OSTREL.LastStage", "OSTREL.cielp", "OSTRELLogQueue", "PLAYED_GAME_COUNT",
    "REWARD_VIDEO_MAGIC_BLOCK_SHOW_COUNT", "REWARD_VIDEO_SHOW_COUNT", "ROTATE_CHARGE_KEY", "ROTATE_GAUGE_KEY",
    "SHOW_CONTINUE_B", "Setting.enableNotice", "Sound.enableBGM", "Sound.enableSFX", "Sound.volumeBGM",
    "Sound.volumeMaster", "Sound.volumeSFX", "TOTAL_GAINED_STAR", "Targeting_Ads_Agreed", "Tavlor_Save",
    "Tavlor_Save_Previous_0", "Tavlor_Save_Previous_1", "Tavlor_Save_Previous_2", "UUID", "VT_ALARM_Daily1_1",
    "VT_ALARM_Daily1_2", "VT_ALARM_Daily1_3", "VT_ALARM_Daily1_4", "VT_ALARM_Daily1_5", "VT_ALARM_Daily2_1",
    "VT_ALARM_Daily2_14", "VT_ALARM_Daily2_21", "VT_ALARM_Daily2_3", "VT_ALARM_Daily2_5", "VT_ALARM_Daily2_7",
    "VT_TIMER_PLAY_TIME_SEC", "VT_TermsAgree", "VantrelDailyRewardDateTime", "VipExpiredTime", "best_score",
    "boottime", "card_exchange_infos", "check_in_data", "check_in_popup_last_show_time",
    "continuous_return_day", "has_edit_username", "installed", "isFirstRewarded", "isReturned3Days",
    "isUsedMagicBlock", "is_show_magicblock_video", "lastPlayed", "last_return_date", "player_country",
    "player_username", "today_best_score", "total_score", "wallet_balance", "wallet_inventory",
};
// Set by the run itself before anything reads them, as the launcher's --set options do.
const std::set<std::string> kPresetKeys = {"GDPR_Agreed", "FINISH_TUTORIAL", "Profile.userLv"};

// Keys whose text the game writes afresh at each start (or each start of a day, or of a stage)
// whatever they held: none of them keeps anything of the player's.
const std::map<std::string, const char*> kRewrittenEachStart = {
    {"CurrentVersion", "the running version"},
    {"DailySessionCountDate", "today's date, only compared with today"},
    {"DailySessionDate", "today's date, only compared with today"},
    {"check_in_popup_last_show_time", "the day the check-in popup showed, only compared with today"},
    {"FirebaseAnalytics.LastStage", "the name of the stage started last"},
    {"OSTREL.LastStage", "the name of the stage started last"},
    {"OSTREL.cielp", "the time into the open stage, written at each pause"},
    {"OSTRELLogQueue", "report lines waiting to be sent: any text is one, sent and then removed"},
    {"InterstitialZone", "a copy of the packed interstitial zones"},
    {"VT_TIMER_PLAY_TIME_SEC", "the play clock, started afresh with each game"},
};

constexpr int kSettleFrames = 120;
constexpr int kMaxMoveFrames = 240;

class StoredKeysTest : public GameSessionTest {
protected:
    StoredKeysTest() { engine::Log::SetEcho(false); }
    ~StoredKeysTest() override { engine::Audio::Shutdown(); }

    // As app/main.cpp runs the game headless, with a move and the quest popup on the way.
    void Run(int column, int row) {
        engine::Preferences::SetInt("GDPR_Agreed", 1);
        engine::Preferences::SetInt(Vantrel::PlaySceneHandler::kFinishTutorialKey, 1);
        engine::Preferences::Save();
        engine::Settings::Load();
        engine::Audio::Init(true);
        engine::DesktopNative::Install();
        App::InstallSubsystems();
        Vantrel::Boot::Start();
        runtime.StepFrames(kSettleFrames);
        ASSERT_NE(Controller(), nullptr);
        DismissPopups();
        const int filled = FilledCount();
        DragToCell(*Seat(0), Board(), column, row);
        for (int frame = 0; frame < kMaxMoveFrames && FilledCount() == filled; ++frame) runtime.StepFrames(1);
        EXPECT_NE(FilledCount(), filled) << "the move was made";
        runtime.AdvanceSeconds(2.0);
        Vantrel::ResultPopupServices::OpenQuests();
        runtime.AdvanceSeconds(kPastTransition);
        DismissPopups();
        engine::FrameLoop::SetPaused(true);
        engine::FrameLoop::Quit();
        engine::World::Reset();
        engine::Preferences::Save();
    }

    // What the file holds, key by key, as text, once the run has let go of it.
    std::map<std::string, std::string> Stored() const {
        engine::Preferences::Close();
        std::map<std::string, std::string> rows;
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(prefsFile_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, value FROM preferences", -1, &select, nullptr);
        while (select && sqlite3_step(select) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
            rows[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))] = text ? text : "";
        }
        sqlite3_finalize(select);
        sqlite3_close(db);
        return rows;
    }

    static void Seed(const Value& value) {
        for (const char* key : kStoredKeys) {
            std::visit(
                [key](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<V, int>) engine::Preferences::SetInt(key, v);
                    else if constexpr (std::is_same_v<V, float>) engine::Preferences::SetFloat(key, v);
                    else engine::Preferences::SetString(key, v);
                },
                value);
        }
    }
};

struct Extreme {
    const char* name;
    Value value;
};

void PrintTo(const Extreme& extreme, std::ostream* out) { *out << extreme.name; }

class StoredKeysAtExtremesTest : public StoredKeysTest, public ::testing::WithParamInterface<Extreme> {};

// A running game whose every count is at its largest, resumed and played on.
TEST_P(StoredKeysAtExtremesTest, ARunWithEveryKeyAtItsExtremeMakesItsMoveAndExits) {
    Seed(GetParam().value);
    Data::InstantSave game = CraftedGame();
    constexpr int kLargest = std::numeric_limits<int>::max();
    game.saveCurrentScore = kLargest;
    game.saveDrawedBlockCount = kLargest;
    game.savePlayedSec = kLargest;
    game.placedBlockCount = kLargest;
    Vantrel::SaveInstantData::SerializeGame(game);
    ASSERT_NO_FATAL_FAILURE(Run(playscenetest::kGapColumn, 0));
    EXPECT_EQ(Controller(), nullptr) << "the run ended";
}

INSTANTIATE_TEST_SUITE_P(
    Values, StoredKeysAtExtremesTest,
    ::testing::Values(Extreme{"LargestInt", std::numeric_limits<int>::max()},
                      Extreme{"SmallestInt", std::numeric_limits<int>::min()},
                      Extreme{"LargestFloat", std::numeric_limits<float>::max()},
                      Extreme{"SmallestFloat", -std::numeric_limits<float>::max()},
                      Extreme{"NotANumber", std::numeric_limits<float>::quiet_NaN()}),
    [](const ::testing::TestParamInfo<Extreme>& info) { return std::string(info.param.name); });

// A text the game cannot read, in every key: after a whole run each one is still there, under
// its key or kept aside under the key with "_unreadable" added.
TEST_F(StoredKeysTest, ATextInEveryKeyIsKeptThroughARun) {
    const std::string damaged = "damaged \xff text";
    Seed(damaged);
    ASSERT_NO_FATAL_FAILURE(Run(3, 3));
    const auto stored = Stored();
    for (const char* key : kStoredKeys) {
        if (kRewrittenEachStart.contains(key)) continue;
        const auto under = stored.find(key);
        const auto aside = stored.find(std::string(key) + "_unreadable");
        const bool kept = (under != stored.end() && under->second == damaged)
                          || (aside != stored.end() && aside->second == damaged);
        EXPECT_TRUE(kept) << key << " holds '" << (under == stored.end() ? "(nothing)" : under->second) << "'";
    }
}

TEST_F(StoredKeysTest, TheTableHoldsEveryKeyARunStores) {
    ASSERT_NO_FATAL_FAILURE(Run(3, 3));
    const std::set<std::string> known(std::begin(kStoredKeys), std::end(kStoredKeys));
    const auto stored = Stored();
    EXPECT_GT(stored.size(), kPresetKeys.size());
    for (const auto& [key, value] : stored) {
        if (!key.ends_with("_unreadable") && !kPresetKeys.contains(key)) {
            EXPECT_TRUE(known.contains(key)) << key;
        }
    }
}

}  // namespace
