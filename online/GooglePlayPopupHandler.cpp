/*
 * Runs the games-service popup: its buttons sign in and out and open the achievements and
 * leaderboard screens, and its reports send stored scores and achievements to the service.
 * Register describes how the popup is built and fills the button fields; on entry SetGooglePlayBtn
 * shows the set that fits the connection and sign-in state, and it runs again after a sign-in
 * attempt or sign-out. Achievement reports read counters from the preferences and keep a mark
 * there for those already accepted, so progress is not sent twice once confirmed.
 */
#include "online/GooglePlayPopupHandler.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObjectHelpers.h"
#include "engine/net/Network.h"
#include "engine/storage/Preferences.h"
#include "framework/Context.h"
#include "online/SocialInfoReporter.h"
#include "shell/AdsShellServices.h"
#include "shell/AppPopupLayout.h"
#include "shell/Scene.h"
#include "shell/ScreenCatalog.h"
#include "shell/VTSoundHelper.h"

namespace Vantrel {
namespace {

// One step of an achievement ladder. Ladders must be sorted by rising threshold, because the
// reports stop at the first step not reached and would miss a lower one placed after it.
struct Rung {
    int threshold;
    const char* word;
};

constexpr Rung kScoreLadder[] = {{500, "rookie"},   {700, "risingstar"},   {1000, "mania"},
                                 {3000, "superstar"}, {5000, "expert"},    {10000, "master"},
                                 {50000, "worldrecord"}, {100000, "godofpuzzle"}};
constexpr Rung kStarLadder[] = {{50, "twinklelittlestar"}, {300, "shootingstar"}, {500, "starcollector"},
                                {1000, "lumora"}, {3000, "starrynight"}};
constexpr Rung kDayLadder[] = {{2, "promising"}, {3, "blocklover"}, {5, "blockholic"}, {7, "dontstopmenow"},
                               {10, "longrun"}};
// Unlike the ladders these are separate flags, so their order does not matter and one can be
// earned without the others.
constexpr std::pair<const char*, const char*> kLineAchievements[] = {{"remove_2line", "beginnersluck"},
                                                                     {"remove_3line", "lucky"},
                                                                     {"remove_4line", "specialist"},
                                                                     {"remove_5line", "champion"},
                                                                     {"remove_6line", "missionimpossible"}};

constexpr const char* kHighscoreKey = "HIGHSCORE_AMOUNT";
constexpr const char* kStarsKey = "TOTAL_GAINED_STAR";
constexpr const char* kReturnDaysKey = "continuous_return_day";

std::string AchievementId(const char* word) { return std::string(GooglePlayPopupHandler::kAchievementPrefix) + word; }

bool SignedIn() {
    const ISocialPlatform* social = Context::SocialPlatformBase();
    return social && social->Authenticated();
}

}  // namespace

// The names tie buttons to methods: those given to AddButton in Register must match these strings
// exactly, and the compiler does not check that.
GooglePlayPopupHandler::GooglePlayPopupHandler() {
    Answer("OnEscape", [this] { OnEscape(); });
    Answer("OnClickClose", [this] { OnClickClose(); });
    Answer("OnClickSignIn", [this] { OnClickSignIn(); });
    Answer("OnClickAchievement", [this] { OnClickAchievement(); });
    Answer("OnClickSignOut", [this] { OnClickSignOut(); });
    Answer("OnClickLeaderboard", [this] { OnClickLeaderboard(); });
}

void GooglePlayPopupHandler::OnEnterPopup(const std::any&) { SetGooglePlayBtn(); }

void GooglePlayPopupHandler::OnEscape() { Scene::ClosePopup(kPopupName, false); }

void GooglePlayPopupHandler::OnClickClose() { Scene::ClosePopup(kPopupName, true); }

// The sign-in button signs in and the achievements button opens the service's achievements
// screen: what a player pressing them expects.
void GooglePlayPopupHandler::OnClickSignIn() {
    VTSoundHelper::Play("button", false, 1.0f);
    ISocialPlatform* social = Context::SocialPlatformBase();
    if (!social) {
        engine::Log::Warning(kSignInFail);
        return;
    }
    // Locked before the request starts, so the unlock in the answer comes after it even if the
    // platform answers at once.
    Scene::Lock(kLockMessage);
    const engine::Handle<GooglePlayPopupHandler> self(this);
    social->Authenticate([self](bool ok) {
        // Unlocking does not depend on the popup, which may be gone when the answer comes; only
        // the button refresh needs it, hence the test of the handle.
        Scene::Unlock();
        if (self) self->SetGooglePlayBtn();
        if (!ok) engine::Log::Warning(kSignInFail);
    });
}

// Both the coloured and the gray achievements button lead here. Without a sign-in only the click
// sound plays; no sign-in is started, unlike with the leaderboard buttons.
void GooglePlayPopupHandler::OnClickAchievement() {
    VTSoundHelper::Play("button", false, 1.0f);
    ISocialPlatform* social = Context::SocialPlatformBase();
    if (social && social->Authenticated()) social->ShowAchievementsUI();
}

void GooglePlayPopupHandler::OnClickSignOut() {
    VTSoundHelper::Play("button", false, 1.0f);
    if (ISocialPlatform* social = Context::SocialPlatformBase()) social->UnAuthenticate();
    SetGooglePlayBtn();
}

void GooglePlayPopupHandler::OnClickLeaderboard() {
    VTSoundHelper::Play("button", false, 1.0f);
    // Logged before the sign-in state is looked at, so clicks count even when the leaderboard does
    // not open.
    AdsShellServices::LogEvent("Leaderboard", {"Click", kPopupName});
    ISocialPlatform* social = Context::SocialPlatformBase();
    if (social && social->Authenticated()) {
        OpenLeaderboard();
        return;
    }
    if (!social) {
        engine::Log::Warning(kSignInFail);
        return;
    }
    Scene::Lock(kLockMessage);
    const engine::Handle<GooglePlayPopupHandler> self(this);
    social->Authenticate([self](bool ok) {
        Scene::Unlock();
        if (self) self->SetGooglePlayBtn();
        if (!ok) {
            engine::Log::Warning(kSignInFail);
            return;
        }
        // The leaderboard opens only if the popup still exists, so a player who has left it is not
        // taken to another screen by a late answer.
        if (self) self->OpenLeaderboard();
        if (ISocialPlatform* again = Context::SocialPlatformBase()) again->Authenticate({});
    });
}

// The stored high score is reported before the screen is asked for, so the service has been sent
// the player's latest score first.
void GooglePlayPopupHandler::OpenLeaderboard() {
    ReportLeaderboard();
    SocialInfoReporter::SyncLeaderBoard();
    if (ISocialPlatform* social = Context::SocialPlatformBase()) social->ShowLeaderboardUI();
}

void GooglePlayPopupHandler::SetGooglePlayBtn() {
    // Both conditions are needed: a player who is signed in but offline sees the sign-in button
    // and the gray ones. The two buttons of a pair share one position in the layout, so exactly
    // one of them must be shown.
    const bool on = engine::Network::IsReachable() && SignedIn();
    engine::SetShown(signOut, on);
    engine::SetShown(achievement, on);
    engine::SetShown(Leaderboard, on);
    engine::SetShown(signIn, !on);
    engine::SetShown(achievementOff, !on);
    engine::SetShown(LeaderboardOff, !on);
}

void GooglePlayPopupHandler::ReportLeaderboard() {
    SocialInfoReporter::ReportDirect(kHighscoreLeaderboard, engine::Preferences::GetInt(kHighscoreKey, 0));
}

void GooglePlayPopupHandler::ReportAchievement() {
    ReportScoreAchievement();
    ReportStarAchievement();
    ReportLineAchievement();
    ReportDayAchievement();
}

// Reports all steps reached, not just the highest: a high score of 1200 gives "rookie",
// "risingstar" and "mania", then stops at 3000. Steps confirmed earlier are filtered out in
// ReportProgress.
void GooglePlayPopupHandler::ReportScoreAchievement() {
    const int count = engine::Preferences::GetInt(kHighscoreKey, 0);
    for (const Rung& rung : kScoreLadder) {
        if (count < rung.threshold) break;
        ReportProgress(AchievementId(rung.word));
    }
}

void GooglePlayPopupHandler::ReportStarAchievement() {
    const int count = engine::Preferences::GetInt(kStarsKey, 0);
    for (const Rung& rung : kStarLadder) {
        // A count equal to the threshold is enough: 300 stars reach "shootingstar", 299 only
        // "twinklelittlestar".
        if (count < rung.threshold) break;
        ReportProgress(AchievementId(rung.word));
    }
}

void GooglePlayPopupHandler::ReportLineAchievement() {
    for (const auto& [key, word] : kLineAchievements) {
        // Only a stored value of exactly 1 counts as earned, so whatever writes these keys must
        // store a flag and not a running total.
        if (engine::Preferences::GetInt(key, 0) == 1) ReportProgress(AchievementId(word));
    }
}

void GooglePlayPopupHandler::ReportDayAchievement() {
    const int count = engine::Preferences::GetInt(kReturnDaysKey, 0);
    for (const Rung& rung : kDayLadder) {
        // Six days in a row report "promising", "blocklover" and "blockholic", and stop at the
        // step for 7.
        if (count < rung.threshold) break;
        ReportProgress(AchievementId(rung.word));
    }
}

// Reports one achievement until the service accepts it. The mark is looked up under the game's own
// key, not the platform's, so it does not depend on which platform is present.
void GooglePlayPopupHandler::ReportProgress(const std::string& key) {
    const std::string mark = kAchievedPrefix + key;
    if (engine::Preferences::GetInt(mark, 0) != 0) return;
    const ISocialPlatform* social = Context::SocialPlatformBase();
    const std::string socialKey = social ? social->GetSocialKey(key) : std::string();
    // The mark is set only on success, so a failed report is tried again the next time the
    // achievements are reported. It is captured by value, and the popup not at all, so the answer
    // may arrive after this call has returned or the popup has closed.
    SocialInfoReporter::ReportProgress(100.0f, socialKey, [mark](bool ok) {
        if (!ok) return;
        engine::Preferences::SetInt(mark, 1);
        // Saved at once so that the mark is not left waiting for some later save.
        engine::Preferences::Save();
    });
}

// Hands the catalog a builder that captures nothing, so it can be run for a new popup at any later
// time. The handler is added first because the buttons are stored in its fields, which
// SetGooglePlayBtn needs when the popup is entered.
void GooglePlayPopupHandler::Register() {
    using Layout = AppPopupLayout;
    constexpr float kLeft = -1.3f;
    constexpr float kRight = 1.3f;
    constexpr float kTopRow = 0.2f;
    constexpr float kTitleY = 1.4f;
    constexpr float kTitlePixels = 40.0f;
    ScreenCatalog::Add(ScreenKind::Popup, kPopupName, [](engine::SceneObject& root) {
        auto* handler = root.AddComponent<GooglePlayPopupHandler>();
        Layout::AddPanel(root);
        Layout::AddText(root, "title", "Games service", {0.0f, kTitleY}, kTitlePixels);
        handler->signIn = Layout::AddButton(root, "signIn", "SIGN IN", {kLeft, kTopRow}, "OnClickSignIn");
        handler->signOut =
            Layout::AddButton(root, "signOut", "SIGN OUT", {kLeft, kTopRow}, "OnClickSignOut", "button_gray");
        handler->Leaderboard =
            Layout::AddButton(root, "Leaderboard", "LEADERBOARD", {kRight, kTopRow}, "OnClickLeaderboard");
        // Same place and same action as the coloured button, so pressing the gray one starts the
        // sign-in that leads to the leaderboard.
        handler->LeaderboardOff = Layout::AddButton(root, "LeaderboardOff", "LEADERBOARD", {kRight, kTopRow},
                                                    "OnClickLeaderboard", "button_gray");
        handler->achievement =
            Layout::AddButton(root, "achievement", "ACHIEVEMENTS", {kLeft, Layout::kButtonRow}, "OnClickAchievement");
        handler->achievementOff = Layout::AddButton(root, "achievementOff", "ACHIEVEMENTS",
                                                    {kLeft, Layout::kButtonRow}, "OnClickAchievement", "button_gray");
        // Not kept in a field, since its visibility does not change with the sign-in state.
        Layout::AddButton(root, "close", "CLOSE", {kRight, Layout::kButtonRow}, "OnClickClose", "button_gray");
    });
}

} // namespace Vantrel
