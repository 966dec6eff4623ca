/*
 * Boots the game in two steps and keeps reminders and attribution in step with the application's
 * life. Awake prepares the platform, the backend client and the saved data; Start relies on that
 * and enters the first scene. The helpers are static and share no fields: what they need comes
 * from the platform context, the settings and the preferences.
 */
#include "shell/Director.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Settings.h"
#include "framework/Alarm.h"
#include "framework/Context.h"
#include "framework/LogAndroidGridge.h"
#include "framework/Platform.h"
#include "framework/PlatformContext.h"
#include "framework/Profile.h"
#include "framework/TLAlarm.h"
#include "puzzle/Data/Root.h"
#include "shell/AdsShellServices.h"
#include "shell/GameplayBootServices.h"
#include "shell/NativeActivityIndicator.h"
#include "shell/OnlineBootServices.h"
#include "shell/Scene.h"
#include "shell/ScreenCatalog.h"
#include "shell/VTSoundHelper.h"

namespace Vantrel {

using engine::Preferences;

namespace {

void Trace(const std::string& line) { LogAndroidGridge::d(true, Director::kTag, line); }

}  // namespace

bool Director::IsFirstRun() {
    // Without a platform context the run counts as not the first, so neither the interstitial
    // pause nor the attribution event applies.
    const PlatformContext* platform = Context::VTPlatform();
    return platform && platform->isFirstRun;
}

void Director::InitDravix() {
    const PlatformContext* platform = Context::VTPlatform();
    const std::string appId = platform ? platform->appID : std::string();
    const std::string suffix = engine::Settings::GetString(kPrivateKeySuffixSetting);
    // The second argument is the app id with the configured suffix appended; without a platform
    // context the app id is empty and only the suffix remains.
    OnlineBootServices::GameBackendInitialize(appId, appId + suffix, engine::Settings::GetString(kBackendUrlSetting));
}

void Director::SelectLevelDataSet() {
    const std::string dataSet = Preferences::GetString(kEditDataSetKey, "");
    // The stored set counts only while cheats are enabled; otherwise the level data keeps its
    // current set.
    if (!Profile::IsEnableCheat() || dataSet.empty()) return;
    // A set that the level data does not know is refused there.
    Data::Root::SetPostfix(dataSet);
}

void Director::LoadRunningGame() {
    std::shared_ptr<Data::InstantSave> record = GameplayBootServices::DeserializeGame();
    if (!record) return;
    // The record is attached to the level data root, so without a root it is dropped.
    if (const auto root = Data::Root::Data()) root->instantSaveData = std::move(record);
}

void Director::Awake() {
    // The screens woke before the Director (built earlier in "Play"); until the first scene
    // change a frame drawn in between would show them all at once.
    ScreenCatalog::HideScreens();
    // The order matters: the data set is chosen before LoadRunningGame asks for the level data
    // root, and the migration runs before the saved game is read.
    Platform::Init();
    InitDravix();
    Trace("director awake");
    SelectLevelDataSet();
    Trace("director level data set");
    GameplayBootServices::InstantSaveMigration();
    Trace("director migration");
    LoadRunningGame();
    Trace("director running game loaded");
}

void Director::StartAds() {
    if (!Profile::IsAdTest()) {
        AdsShellServices::AdStop();
        return;
    }
    AdsShellServices::AdRun(kAdRunMode);
    if (IsFirstRun()) AdsShellServices::SkipInterstitial(kFirstRunInterstitialPause);
}

void Director::Start() {
    Trace("director start");
    VTSoundHelper::SetVolumeBGM(kMusicVolume);
    // Any value other than 1, or no stored value, leads to the play scene.
    const bool editMode = Preferences::GetInt(kEditModeKey, 0) == 1;
    Trace(editMode ? "director edit mode== 1" : "director edit mode != 1");
    Scene::ChangeTo(editMode ? kEditorScene : kPlayScene);
    engine::Time::SetTargetFrameRate(kFrameRate);
    Scene::SetEnableAndroidEscapeEvent(true);
    engine::Input::SetMultiTouchEnabled(false);
    StartAds();
    Alarm::Init();
    NativeActivityIndicator::Stop();
}

void Director::ReportAttribution() {
    if (!IsFirstRun()) return;
    const int played = Preferences::GetInt(kPlayedGameCountKey, 0);
    // With two games played nothing is sent; with three or more the event carries the actual
    // count, not the threshold.
    if (played < kAttributionGameCount) return;
    const std::string count = std::to_string(played);
    AdsShellServices::AttributionEvent(kPlayThreeTimesEvent, {{kPlayCountValue, count}});
    engine::Log::Info("AppsFlyer.EventLog - " + std::string(kPlayThreeTimesEvent) + " : " + kPlayCountValue + "=" + count);
}

void Director::OnApplicationPause(bool paused) {
    // Coming back removes the reminders, so they stay registered only while the player is away.
    if (!paused) {
        TLAlarm::AllUnRegister();
        return;
    }
    TLAlarm::RegisterAlarm();
    ReportAttribution();
}

void Director::OnApplicationQuit() {
    TLAlarm::RegisterAlarm();
    ReportAttribution();
}

}  // namespace Vantrel
