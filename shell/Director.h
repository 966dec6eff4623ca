// The start-up of the engine scene "Play". When created it hides the screens built before it
// (none shows until opened) and starts the framework, the game-backend client and the saved
// data (level-data set, running-game migration and the running game); when it starts it
// enters the first scene ("EditorScene" when the preference "EDIT_MODE" is 1, else
// "PlayScene"), sets the frame rate, turns the back key on and multi-touch off, runs or stops
// the ad scheduler, loads the reminders and stops the native activity indicator. On pause and
// quit it plans the reminders and, during the first run after three games, reports the
// attribution event "af_play_3times_over".
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Vantrel {

class Director : public engine::Component {
public:
    static constexpr const char* kTag = "kvz";
    static constexpr const char* kEditModeKey = "EDIT_MODE";
    static constexpr const char* kEditDataSetKey = "EDIT_DATA_SET";
    static constexpr const char* kPlayedGameCountKey = "PLAYED_GAME_COUNT";
    static constexpr const char* kEditorScene = "EditorScene";
    static constexpr const char* kPlayScene = "PlayScene";
    static constexpr const char* kPlayThreeTimesEvent = "af_play_3times_over";
    static constexpr const char* kPlayCountValue = "af_play_count";
    static constexpr int kAttributionGameCount = 3;
    static constexpr float kMusicVolume = 0.5f;
    static constexpr int kFrameRate = 60;
    static constexpr int kAdRunMode = 273;
    static constexpr float kFirstRunInterstitialPause = 180.0f;
    // Settings of the game-backend client; the signing key's suffix lives only in the settings.
    static constexpr const char* kBackendUrlSetting = "gameBackend.apiUrl";
    static constexpr const char* kPrivateKeySuffixSetting = "gameBackend.privateKeySuffix";

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Initialises the game-backend client with the app id and the private key built from it.
    static void InitDravix();

private:
    static bool IsFirstRun();
    static void SelectLevelDataSet();
    static void LoadRunningGame();
    static void StartAds();
    static void ReportAttribution();
};

}  // namespace Vantrel
