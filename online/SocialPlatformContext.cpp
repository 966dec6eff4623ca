/*
 * Acts as the game's social platform: it signs the player in and out, opens the service's screens
 * and maps the game's ids to games-service keys. Activate publishes the component through Context
 * and, on the supported platform, configures the service and repeats an earlier sign-in.
 * Authenticate remembers its outcome in a preference, which decides whether the next Activate
 * signs in by itself. The public tables are the source for key lookups, while the description and
 * board lists are copies built on first use.
 */
#include "online/SocialPlatformContext.h"

#include <cstdio>
#include <memory>

#include "engine/core/Log.h"
#include "engine/native/GamesService.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Settings.h"
#include "framework/Context.h"
#include "framework/Debugger.h"
#include "framework/Platform.h"
#include "framework/TaskManager.h"
#include "shell/AdsShellServices.h"

namespace Vantrel {
namespace {

constexpr const char* kIdPrefix = "com.vantrel.ap.zentilor.";
constexpr const char* kAchievementPrefix = "com.vantrel.ap.zentilor.achievement.";
// The order here becomes the order of the achievement table, and so of the re-send pass and the
// description list.
constexpr const char* kAchievementWords[] = {
    "rookie", "risingstar", "mania", "superstar", "expert", "master", "worldrecord", "godofpuzzle",
    "twinklelittlestar", "shootingstar", "starcollector", "lumora", "starrynight",
    "beginnersluck", "lucky", "specialist", "champion", "missionimpossible",
    "promising", "blocklover", "blockholic", "dontstopmenow", "longrun"};

const char* BoolText(bool value) { return value ? "True" : "False"; }

double SignInTimeoutSeconds() {
    const double seconds =
        engine::Settings::GetDouble(SocialPlatformContext::kTimeoutSetting, SocialPlatformContext::kDefaultTimeoutSeconds);
    // Zero, a negative setting or one that is not a number falls back to the default, so a sign-in
    // always has a positive time limit.
    return seconds > 0.0 ? seconds : SocialPlatformContext::kDefaultTimeoutSeconds;
}

}  // namespace

SocialPlatformContext::SocialPlatformContext() {
    // A new app version needs nothing of the games service.
    Answer("OnAppVersionChanged", [] {});
}

// Off until a sign-in has succeeded once, as a missing entry reads as 0.
bool SocialPlatformContext::AutoSocialAuth() { return engine::Preferences::GetInt(kAutoSocialAuthKey, 0) == 1; }

void SocialPlatformContext::SetAutoSocialAuth(bool value) { engine::Preferences::SetInt(kAutoSocialAuthKey, value ? 1 : 0); }

std::vector<SocialPlatformContext::SeLeaderboard> SocialPlatformContext::DefaultLeaderboards() {
    const std::string id = std::string(kIdPrefix) + "highscore";
    // The desktop games service keys its boards by the game's own ids.
    return {SeLeaderboard{id, "", "High score", "", "", id}};
}

std::vector<SocialPlatformContext::SeAchievementDescription> SocialPlatformContext::DefaultAchievements() {
    std::vector<SeAchievementDescription> table;
    for (const char* word : kAchievementWords) {
        // The word is the last part of the id, so "lucky" gives an id ending in
        // "achievement.lucky". Changing a word changes the id, and entries queued under the old
        // key would no longer be found.
        const std::string id = std::string(kAchievementPrefix) + word;
        table.push_back(SeAchievementDescription{id, word, "", "", false, 0, "", id});
    }
    return table;
}

void SocialPlatformContext::Activate() {
    Diagnostics::Debugger::Log("SocialPlatformContext.Awake");
    // Published on every platform, even an unsupported one, so that key lookups work there while
    // Authenticated stays false.
    Context::SetSocialPlatformBase(this);
    configured_ = platform == PlatformID::GooglePlayGames;
    if (!configured_) return;
    // Must come before either SignIn call; the other platforms return above without touching the
    // service.
    engine::GamesService::Current().Configure({GpgsEnableSavedGames});
    if (!AutoSocialAuth()) return;
    // Captures nothing, so a late answer does not depend on this component. A failure switches
    // automatic sign-in off until Authenticate succeeds again.
    engine::GamesService::Current().SignIn(true, [](bool ok) {
        Diagnostics::Debugger::Log(std::string("SocialPlatformContext.Authenticate on Activate : ") + BoolText(ok));
        SetAutoSocialAuth(ok);
    });
}

void SocialPlatformContext::OnDestroy() {
    // Cleared only if this object is still the registered one, so destroying an old component does
    // not remove its successor.
    if (Context::SocialPlatformBase() == this) Context::SetSocialPlatformBase(nullptr);
}

bool SocialPlatformContext::Authenticated() const { return configured_ && engine::GamesService::Current().IsSignedIn(); }

// Starts a sign-in and a timer that share one finish function, and calls back once with the
// outcome. On an unsupported platform the callback gets false before this method returns.
void SocialPlatformContext::Authenticate(std::function<void(bool ok)> callback) {
    Platform::SetRecoverPoint(kRecoverPoint);
    // Whichever comes first, the answer or the time-out, is the one the caller gets.
    auto answered = std::make_shared<bool>(false);
    // May run after the component is gone, so it holds a handle that is tested before use, not a
    // bare pointer. The shared flag lives as long as either the timer or the service keeps a copy.
    auto finish = [answered, callback, self = engine::Handle<SocialPlatformContext>(this)](bool ok) {
        // Drops the second answer. If the time-out has already reported false, a late true from
        // the service changes neither the caller's result nor the stored preference.
        if (*answered) return;
        *answered = true;
        Diagnostics::Debugger::Log(std::string("SocialPlatformContext.Authenticate : ") + BoolText(ok));
        // Stored before the callback, which can therefore read the new value.
        SetAutoSocialAuth(ok);
        Platform::SafeCallback(callback, ok);
        if (ok) {
            // The statistics wait until after the caller's callback, and are skipped if the
            // component has been destroyed meanwhile.
            TaskManager::DoNextFrame([self] { if (self) self->SendPlayerStatData(); }, 1);
        }
    };
    if (!configured_) {
        finish(false);
        return;
    }
    TaskManager::DoSecondsAfter([finish, answered] {
        // The timer is not cancelled by an answer, so it checks here first; otherwise each
        // successful sign-in would later log a false warning.
        if (*answered) return;
        engine::Log::Warning("SocialPlatformContext.Authenticate : no answer; given up");
        finish(false);
    }, static_cast<float>(SignInTimeoutSeconds()));
    engine::GamesService::Current().SignIn(false, finish);
}

void SocialPlatformContext::UnAuthenticate() {
    // Without this the next Activate would sign the player straight back in.
    SetAutoSocialAuth(false);
    engine::GamesService::Current().SignOut();
}

void SocialPlatformContext::ShowLeaderboardUI() {
    Platform::SetRecoverPoint(kRecoverPoint);
    engine::GamesService::Current().ShowLeaderboards();
}

void SocialPlatformContext::ShowAchievementsUI() {
    Platform::SetRecoverPoint(kRecoverPoint);
    engine::GamesService::Current().ShowAchievements();
}

std::string SocialPlatformContext::GetSocialKey(const std::string& key) const { return ToGooglePlayGamesKey(key); }

// Searches the achievements first, so an id present in both tables gets the achievement's key. An
// unknown id gives an empty string.
std::string SocialPlatformContext::ToGooglePlayGamesKey(const std::string& id) const {
    for (const auto& a : achievements)
        if (a.id == id) return a.googleKey;
    for (const auto& l : leaderboards)
        if (l.id == id) return l.googleKey;
    return {};
}

// The reverse lookup, with the same search order and the same empty result for an unknown key.
std::string SocialPlatformContext::ToGooglePlayGamesID(const std::string& key) const {
    for (const auto& a : achievements)
        if (a.googleKey == key) return a.id;
    for (const auto& l : leaderboards)
        if (l.googleKey == key) return l.id;
    return {};
}

std::vector<std::string> SocialPlatformContext::LeaderboardIds() const {
    std::vector<std::string> ids;
    for (const auto& l : leaderboards) ids.push_back(l.id);
    return ids;
}

std::vector<std::string> SocialPlatformContext::AchievementIds() const {
    std::vector<std::string> ids;
    for (const auto& a : achievements) ids.push_back(a.id);
    return ids;
}

// Asks the service for the player's statistics and logs them as one event when the answer arrives;
// nothing is sent if they cannot be read.
void SocialPlatformContext::SendPlayerStatData() {
    engine::GamesService& service = engine::GamesService::Current();
    service.LoadPlayerStats([](int status, const engine::GamesService::PlayerStats& stats) {
        // A positive status is an error. Zero or below still needs the valid mark before the
        // numbers are used.
        if (status > 0 || !stats.valid) {
            engine::Log::Info("SocialPlatformContext.SendPlayerStatData : Fail");
            return;
        }
        char text[256];
        // Seven values joined by bars, for example "12.5|0.25|3|0|40|0.5|0". The arguments must
        // keep the order and types of the format; text too long for the buffer is cut but still
        // terminated.
        std::snprintf(text, sizeof text, "%g|%g|%d|%d|%d|%g|%g", stats.averageSessionLength,
                      stats.churnProbability, stats.daysSinceLastPlayed, stats.numberOfPurchases,
                      stats.numberOfSessions, stats.sessionPercentile, stats.spendPercentile);
        // The service is fetched anew because the reference above is not captured and this runs
        // later.
        AdsShellServices::LogEvent(kPlayerStatEvent, {engine::GamesService::Current().PlayerId(), text});
        engine::Log::Info(std::string("SocialPlatformContext.SendPlayerStatData : ") + text);
    });
}

// Copies the table on the first call and returns that same list from then on, so changes made to
// the achievements afterwards do not show. The reference is good only while the component lives.
const std::vector<SocialPlatformContext::AchievementDescription>& SocialPlatformContext::GetAchievementDescription() {
    if (!_achievements) {
        _achievements = std::make_unique<std::vector<AchievementDescription>>();
        for (const auto& a : achievements)
            _achievements->push_back({a.id, a.title, a.icon, a.achievedDesc, a.unAchievedDesc, a.hidden, a.points});
    }
    return *_achievements;
}

// Builds the list if needed, then returns a pointer into it, or null for an unknown id. The caller
// does not own the entry.
const SocialPlatformContext::AchievementDescription* SocialPlatformContext::GetAchievementDescription(
    const std::string& id) {
    for (const auto& a : GetAchievementDescription())
        if (a.id == id) return &a;
    return nullptr;
}

// Builds the list that the three board searches below depend on, so it has to be called before
// them. Later changes to the leaderboards table are not picked up.
const std::vector<SocialPlatformContext::Leaderboard>& SocialPlatformContext::GetLeaderboards() {
    if (!_leaderboards) {
        _leaderboards = std::make_unique<std::vector<Leaderboard>>();
        for (const auto& l : leaderboards) _leaderboards->push_back({l.id, l.title});
    }
    return *_leaderboards;
}

// Before GetLeaderboards has built the list the searches find nothing.
const SocialPlatformContext::Leaderboard* SocialPlatformContext::GetBoardByID(const std::string& lbid) const {
    if (!_leaderboards) return nullptr;
    for (const auto& l : *_leaderboards)
        if (l.id == lbid) return &l;
    return nullptr;
}

// Returns 0 for the first board and also when nothing is found; GetBoardByID tells the two apart
// by returning null.
std::int32_t SocialPlatformContext::GetBoardIndexByID(const std::string& lbid) const {
    if (!_leaderboards) return 0;
    for (std::size_t i = 0; i < _leaderboards->size(); ++i)
        if ((*_leaderboards)[i].id == lbid) return static_cast<std::int32_t>(i);
    return 0;
}

const SocialPlatformContext::Leaderboard* SocialPlatformContext::GetBoardByIndex(std::int32_t index) const {
    // The negative test must precede the cast, which would turn -1 into a huge index. With one
    // board only index 0 is accepted.
    if (!_leaderboards || index < 0 || static_cast<std::size_t>(index) >= _leaderboards->size()) return nullptr;
    return &(*_leaderboards)[static_cast<std::size_t>(index)];
}

}  // namespace Vantrel
