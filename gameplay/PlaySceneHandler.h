// The handler of "PlayScene", the one screen of the game. The scene manager drives it by the
// scene protocol; on entry it wires the score labels and the cheat play-info panel to the game
// controller, then starts a fresh game, resumes the stored one or, on a first start, the
// first-game tutorial after the transition. It answers the controller's two save requests
// ("SaveGame" after a new game, "SaveGameForHistory" after a move) by filling the running-game
// record and storing it, discards the running game when a game ends or the scene is left, and
// owns the scene's buttons, the back key, the daily check-in step and the competition strip
// with its runner icons. What lies above the gameplay goes through PlaySceneServices.
#pragma once

#include <limits>

#include <any>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Routines.h"
#include "puzzle/Data/InstantSave.h"
#include "puzzle/board/BlockEvent.h"
#include "shell/CountAnimation.h"
#include "shell/GameSceneBase.h"

namespace Vantrel {

class Tavlor;

class PlaySceneHandler : public GameSceneBase {
public:
    // The armed booster; the values are those of the booster stacks.
    enum class PropsType : int { None = -1, Train = 0, Barrel = 1, Color = 2, Refresh = 3 };

    static constexpr const char* kSceneName = "PlayScene";
    static constexpr const char* kLogTag = "kvz";
    static constexpr const char* kEditorParam = "editor";
    static constexpr const char* kFinishTutorialKey = "FINISH_TUTORIAL";
    static constexpr const char* kLastReturnDateKey = "last_return_date";
    static constexpr const char* kContinuousReturnDayKey = "continuous_return_day";
    static constexpr int kMaxReturnDays = std::numeric_limits<int>::max();
    static constexpr const char* kTotalGainedStarKey = "TOTAL_GAINED_STAR";
    static constexpr const char* kMusic = "bgm";
    static constexpr const char* kButtonSound = "button";
    static constexpr int kBoardSide = 8;
    static constexpr int kSkippedTutorialStep = 5;
    static constexpr float kScoreCountSeconds = 0.3f;
    static constexpr float kMusicFadeSeconds = 0.5f;
    static constexpr float kResumeSceneChangeTime = 1.0f;
    static constexpr float kStripHiddenScaleY = 1.1f;
    static constexpr float kStripShownScaleY = 1.55f;
    static constexpr const char* kCompetitionIconTemplate = "Competition/CompetitionIcon";
    // A runner at the top score stands this far along the track.
    static constexpr int kRunnerTrackEnd = 1000;
    static constexpr float kIconMoveSeconds = 1.0f;
    static inline int PLAYER_COUNT = 5;

    static inline PropsType curPropsType = PropsType::None;
    // Raised with "PlayScene" at the end of every entry.
    static inline puzzle::BlockEvent<const std::string&> OnEnter;

    // Scene parts, set by the scene's builder (any may be missing).
    engine::Handle<engine::Camera> cam;
    engine::Handle<engine::SceneObject> curtain;
    engine::Handle<Tavlor> tavlor;
    engine::Handle<CountAnimation> currentScoreLabel;
    engine::Handle<engine::TextRenderer> highscoreLabel;
    engine::Handle<engine::SceneObject> bestScoreUI;
    engine::Handle<engine::SceneObject> form;
    engine::Handle<engine::SceneObject> playInfo;
    engine::Handle<engine::SceneObject> leaderBoardPopup;
    engine::Handle<engine::SceneObject> bannerAnchor;
    engine::Handle<engine::TextRenderer> playTime;
    engine::Handle<engine::TextRenderer> difficulty;
    engine::Handle<engine::TextRenderer> setNumber;
    engine::Handle<engine::TextRenderer> fillrate;
    engine::Handle<engine::TextRenderer> rotate;
    engine::Handle<engine::TextRenderer> dataSet;
    engine::Handle<engine::SceneObject> propsBar;
    engine::Handle<engine::SceneObject> propsMaskContainer;
    engine::Handle<engine::SceneObject> topBgObject;
    engine::Handle<engine::SceneObject> competitionObject;

    bool isPopupOpen = false;
    bool isToCompetition = true;
    int competitionSecond = 0;
    // The strip's runner icons, PLAYER_COUNT of them once made; the last is the player's.
    std::vector<engine::Handle<engine::SceneObject>> competitionObjects;

    PlaySceneHandler();

    // Scene protocol.
    void OnEnterScene(const std::any& param) override;
    void OnLeaveScene() override;
    void OnDidEnterScene();
    void OnEscape();

    // The controller's save requests.
    void SaveGame();
    void SaveGameForHistory(bool ignored);

    static bool HasSavedGame(const Data::InstantSave& save);
    void LoadSavedGame();
    void SetDefaultSaveData();
    // The next leave keeps the running-game record: the scene is entered again to resume it.
    static void KeepRunningGameAtNextLeave() { keepRunningGameAtNextLeave_ = true; }
    static bool isInPropsMaskStatus();
    bool isInTutorial() const;
    engine::SceneObject* getPropsBarBehaviourScript() const { return propsBar.get(); }
    void AlignBestScoreUI();
    // The trophy's label: the stored best score.
    void ShowBestScore();
    void UpdateUIPosByBannerHieght();
    // The banner's height plus offsetMilli millimetres, in world units of the camera that
    // draws `go`; 0 without such a camera.
    float GetBannerHeightInWorld(engine::SceneObject& go, float offsetMilli) const;

    // Buttons.
    void OnClickPause();
    void OnClickLeaderboard();
    void OnClickCollect();
    void OnClickCompetition();
    void OnClickPlayInfo();
    void onClickCup() {}
    void OnClickCheat() {}
    void onHorRemovePropsClick() { processPropsClick(PropsType::Train); }
    void onVerRemovePropsClick() { processPropsClick(PropsType::Barrel); }
    void onSameColorRemovePropsClick() { processPropsClick(PropsType::Color); }
    void onBlockContainerRefreshPropsClick() { processPropsClick(PropsType::Refresh); }

    void checkToShowCheckInPopup();
    void HideCompetitionStrip();
    void ShowCompetitionStrip();
    void MakeCompetitionIcons();
    // One step of the runners: a second more of the competition, every icon moved.
    void MoveCompetitionIcons();
    bool IsMovingCompetitionIcons() const;
    // How far along the track a runner with that score stands (0 when the top score is 0).
    static int RunnerX(int score, int topScore);

    // The return-day counter run when the component starts, against `today` (year, month, day).
    static void CountReturnDay(int year, unsigned month, unsigned day);
    static int StoredReturnDays();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // A scene torn down without being left (quit, tests) must not leave listeners behind.
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    void StartGameOnEntry(const std::any& param);
    engine::Routine CoStartTutorial();
    void OnNewGame();
    void OnEndGame();
    void OnTutorialSkip();
    void CountScoreTo(int score);
    void ShowNewGameScore(int score);
    void ShowScenePopup(const char* popupName);
    void processPropsClick(PropsType type);
    engine::Routine CoMoveCompetitionIcons();
    void PlaceRunner(std::size_t index, int score, int topScore);
    static engine::SceneObject* MakeCompetitionIcon(engine::SceneObject* parent);
    static Data::InstantSave& Record();

    static inline bool keepRunningGameAtNextLeave_ = false;

    std::vector<int> tavlorTokens_;
    std::vector<int> boardTokens_;
    int tutorialSkipToken_ = 0;
    int walletToken_ = 0;
    bool subscribed_ = false;
    engine::RoutineId iconMover_ = 0;
};

}  // namespace Vantrel
