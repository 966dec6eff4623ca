// "GooglePlayPopup": the games service's popup. It shows the signed-in look (sign-out,
// achievements, leaderboard) or the signed-out one (sign-in, both greyed), signs in and out,
// reports the best score straight to the leaderboard before re-sending the queue and opening
// the leaderboard screen (signing in first when needed), and holds the game's achievement
// ladders: which achievement is reported done at which stored count. The popup protocol
// drives it; its buttons are bound in its template. Main thread.
#pragma once

#include <any>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "shell/PopupWndBase.h"

namespace Vantrel {

class GooglePlayPopupHandler : public PopupWndBase {
public:
    static constexpr const char* kPopupName = "GooglePlayPopup";
    static constexpr const char* kAchievedPrefix = "is_achieved_";
    static constexpr const char* kAchievementPrefix = "com.vantrel.ap.zentilor.achievement.";
    static constexpr const char* kHighscoreLeaderboard = "com.vantrel.ap.zentilor.highscore";
    static constexpr const char* kSignInFail = "SocialInit Fail";
    static constexpr const char* kLockMessage = "Loading";

    engine::Handle<engine::Camera> cam;
    engine::Handle<engine::SceneObject> curtain;
    engine::Handle<engine::SceneObject> signIn;
    engine::Handle<engine::SceneObject> signOut;
    engine::Handle<engine::SceneObject> achievement;
    engine::Handle<engine::SceneObject> achievementOff;
    engine::Handle<engine::SceneObject> Leaderboard;
    engine::Handle<engine::SceneObject> LeaderboardOff;

    GooglePlayPopupHandler();

    void OnEnterPopup(const std::any& param) override;
    void OnEscape();
    void OnClickClose();
    void OnClickSignIn();
    void OnClickAchievement();
    void OnClickSignOut();
    void OnClickLeaderboard();
    void SetGooglePlayBtn();
    void ReportLeaderboard();
    void ReportAchievement();
    void ReportProgress(const std::string& key);

    // The popup's template (registered with the screen catalogue).
    static void Register();

private:
    void ReportScoreAchievement();
    void ReportStarAchievement();
    void ReportLineAchievement();
    void ReportDayAchievement();
    void OpenLeaderboard();
};

} // namespace Vantrel
