// "ResultPopup": the popup that ends every game, opened by the game controller's end of game
// with a ResultPopupParam. On entry it counts the score up, adds it to the total score at
// once, logs the device in, uploads the score (and the stored best again when the server
// holds less), refreshes today's ranking and reports a running competition; offline it says
// so with a rationed toast. Its only close result is "RETRY" (retry button, shown after
// 1.4 s, or the back key); the retry button also asks for an interstitial. Further buttons
// rate or ask for help, open the games service's leaderboard, share a picture, and open the
// quests and the card collection. What lies above the gameplay is reached through
// ResultPopupServices; the game-server requests run on the popup's "serverTools" child, so
// they end when it closes. Main thread.
#pragma once

#include <any>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/routine/Routine.h"
#include "gameplay/ResultPopupParam.h"
#include "gameplay/ScoreCountAnima.h"
#include "shell/CountAnimation.h"
#include "shell/PopupWndBase.h"
#include "shell/RenderTextureCamera.h"

namespace Vantrel {

class ResultPopupHandler : public PopupWndBase {
public:
    static constexpr const char* kPopupName = ResultPopupParam::kPopupName;
    static constexpr float COUNT_ANIMATION_SEC = 1.4f;
    static constexpr float kTotalCountSeconds = 1.5f;
    static constexpr engine::Vec3 kQuestBannerPosition{0, -5.2f, 0};
    static constexpr const char* kHavingFunKey = "HAVINGFUN_SHOW_COUNT";
    static constexpr const char* kHighscoreKey = "HIGHSCORE_AMOUNT";
    static constexpr const char* kHighscoreLeaderboard = "com.vantrel.ap.zentilor.highscore";
    static constexpr const char* kOfflineToast = "TURN ON network for getting Online competition.";
    static constexpr const char* kRestartInsertEvent = "ad_restart_insert";
    static constexpr const char* kSocialInitFail = "SocialInit Fail";
    static constexpr const char* kLockMessage = "Loading";
    static constexpr const char* kBestPrefix = "Best  ";
    // A competition score below the best opponent's ranks second, otherwise first.
    static constexpr int kRankingFirst = 1;
    static constexpr int kRankingBehind = 2;

    engine::Handle<engine::Camera> cam;
    engine::Handle<engine::SceneObject> curtain;
    engine::Handle<CountAnimation> currentScoreLabel;
    engine::Handle<engine::TextRenderer> highScoreLabel;
    engine::Handle<engine::SceneObject> retryButton;
    engine::Handle<engine::SceneObject> ribbonTitle;
    engine::Handle<engine::SceneObject> button1Rate;
    engine::Handle<engine::SceneObject> button1Help;
    engine::Handle<engine::SceneObject> button2Leaderboard;
    engine::Handle<engine::SceneObject> questBanner;
    engine::Handle<RenderTextureCamera> renderTextureCamera;
    engine::Handle<ScoreCountAnima> totalScoreLabel;
    // Where the game-server requests run.
    engine::Handle<engine::SceneObject> serverTools;

    ResultPopupHandler();

    void OnEnterPopup(const std::any& param) override;
    void OnEscape();

    void OnClickRetry();
    void OnClickRate();
    void OnClickHelp();
    void OnClickLeaderboard();
    void OnClickShare();
    void OnClickQuestBanner();
    void OnClickCardCollectionBtn();

    void ReportLeaderboard();
    void AnimateRetryButton();

    // The text handed to the share sheet for the best-score label's text.
    static std::string ShareMessage(const std::string& bestLabelText);
    // The competition ranking reported for a score against the best opponent's.
    static int CompetitionRanking(int score, int topScore);

    int score() const { return score_; }
    int bestScore() const { return bestScore_; }

private:
    void UpdateData(const ResultPopupParam& param);
    void ShowButtons();
    void WarnIfOffline();
    void OnLogin(bool loggedIn);
    void OnUpload(bool ok, int maxScore);
    void ReportCompetition();
    void OpenLeaderboard();
    engine::Routine CoShowRetryButton();
    engine::Routine CoCountScore(int target);

    int score_ = 0;
    int bestScore_ = 0;
};

}  // namespace Vantrel
