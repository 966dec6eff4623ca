// "PausePopup", opened by the play scene's pause button: the music, sound-effect and reminder
// switches, the app's version, the player's scores of today's and the all-time ranking, and
// the buttons resume, restart (then an interstitial when one is ready), quests, daily
// check-in and the targeting-ads consent page. With the cheat flag a data-set label switches
// the level data and enters the play scene again, which resumes the stored game with the new
// data. Restart is announced through OnRestart, which the game controller answers with a new
// game. The popup never returns a result. What lies above the gameplay goes through
// PausePopupServices. Main thread.
#pragma once

#include <any>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/routine/Routine.h"
#include "puzzle/board/BlockEvent.h"
#include "shell/PopupWndBase.h"
#include "shell/ToggleButton.h"

namespace Vantrel {

class PausePopupHandler : public PopupWndBase {
public:
    static constexpr const char* kPopupName = "PausePopup";
    static constexpr const char* kTodayScoreText = "PauseTodayScoreText";
    static constexpr const char* kTotalScoreText = "PauseTotalScoreText";
    static constexpr const char* kEnableNoticeKey = "Setting.enableNotice";
    static constexpr const char* kDataSetKey = "DataSet";
    static constexpr const char* kSetPrefix = "SET : ";
    static constexpr const char* kButtonSound = "button";
    static constexpr const char* kMusic = "bgm";
    static constexpr const char* kRestartInsertEvent = "ad_restart_insert";
    static constexpr const char* kAnimateBannerMessage = "AnimateBanner";
    static constexpr float kQuestBannerDelay = 0.25f;

    // Raised by restart; the game controller listens.
    static inline puzzle::BlockEvent<> OnRestart;

    // Wired by the popup's template.
    engine::Handle<engine::Camera> cam;
    engine::Handle<engine::SceneObject> curtain;
    engine::Handle<engine::TextRenderer> setText;
    engine::Handle<ToggleButton> bgmToggle;
    engine::Handle<ToggleButton> sfxToggle;
    engine::Handle<ToggleButton> noticeToggle;
    engine::Handle<engine::TextRenderer> version;
    // The quests button; told "AnimateBanner" shortly after the popup opens.
    engine::Handle<engine::SceneObject> questBanner;

    PausePopupHandler();

    void OnEnterPopup(const std::any& param) override;
    void OnEscape();

    void OnToggleBGM(const ToggleButton& toggle);
    void OnToggleSFX(const ToggleButton& toggle);
    void OnToggleNotice(const ToggleButton& toggle);
    void OnClickGooglePlay();
    void OnClickResume();
    void OnClickRestart();
    void OnClickQuestBanner();
    void OnClickCheckin();
    void OnClickPrivacyNotice();
    void OnClickSetLable();
    void OnClickSetLable2(const std::string& set);

    // The set after `postfix` in the cheat's cycle A to G; any other postfix gives the default.
    static std::string NextDataSet(const std::string& postfix);
    // Fills today's best and the best (never below the stored best score).
    void UpdateScore();

private:
    // Loads the set's level data and the stored running game, then enters the play scene again.
    bool SwitchDataSet(const std::string& set);
    static void EnterPlaySceneAgain();
    static void Close();
    engine::Routine CoAnimateQuestBanner();
};

}  // namespace Vantrel
