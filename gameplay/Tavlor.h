// Tavlor is the game controller of the play scene: it owns one game from its first hand to the
// end of game. It keeps the game state, the score, the rotate gauge, the play time, the set
// number and fill rate; starts new, resumed and tutorial games; lifts, drags and places the
// pieces of the hand (listening to the pieces' static input events); clears lines, scores,
// deals the next hand with the difficulty table of the moment, and asks the play scene to
// store the running game ("SaveGame", "SaveGameForHistory"). The play scene holds it and
// follows it through its static events. Calls into subsystems above it go through
// TavlorServices.
#pragma once

#include <any>
#include <bit>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TextRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Routines.h"
#include "puzzle/Data/GameData.h"
#include "puzzle/Data/InstantSave.h"
#include "puzzle/board/BlockEvent.h"
#include "puzzle/board/Board.h"
#include "puzzle/board/BoardTile.h"
#include "puzzle/board/Block.h"
#include "puzzle/board/BlockManager.h"
#include "puzzle/board/ITutorialStep.h"

namespace Vantrel {

class HandManager;

class Tavlor : public engine::Component {
public:
    enum class GAME_STATE : int { PLAY = 0, OVER = 1, CONTINUE = 2 };
    enum class MOUSE_STATE : int { NONE = 0, DOWN = 1, DRAG = 2, UP = 3 };

    using Plan = puzzle::Board::Plan;
    using TavlorStateEvent = puzzle::BlockEvent<>;
    using TavlorScoreEvent = puzzle::BlockEvent<int>;
    using TavlorTutorialEvent = puzzle::BlockEvent<>;

    static constexpr float BLOCK_MOVE_MIN_DISTANCE = 0.3f;
    static constexpr int SHOW_VIDEO_TIME = 30;
    static constexpr int CLEAR_BOARD_SCORE = 200;
    static constexpr const char* HAVINGFUN_SHOW_COUNT_KEY = "HAVINGFUN_SHOW_COUNT";
    static constexpr const char* REWARD_VIDEO_SHOW_COUNT_KEY = "REWARD_VIDEO_SHOW_COUNT";
    static constexpr const char* REWARD_VIDEO_MAGIC_BLOCK_SHOW_COUNT_KEY = "REWARD_VIDEO_MAGIC_BLOCK_SHOW_COUNT";
    static constexpr const char* ROTATE_GAUGE_KEY = "ROTATE_GAUGE_KEY";
    static constexpr const char* ROTATE_CHARGE_KEY = "ROTATE_CHARGE_KEY";
    static constexpr const char* HIGHSCORE_KEY = "HIGHSCORE_AMOUNT";
    static constexpr const char* ACHIEVED_AMOUNT_KEY = "ACHIEVED_AMOUNT";
    static constexpr const char* PLAYED_GAME_COUNT_KEY = "PLAYED_GAME_COUNT";
    static constexpr const char* FINISH_TUTORIAL_KEY = "FINISH_TUTORIAL";
    static constexpr const char* SAVE_GAME_MESSAGE = "SaveGame";
    static constexpr const char* SAVE_HISTORY_MESSAGE = "SaveGameForHistory";
    static constexpr const char* PLAY_TIME_TIMER = "PLAY_TIME_SEC";
    static constexpr const char* SHOW_CONTINUE_B_KEY = "SHOW_CONTINUE_B";
    static constexpr const char* TOTAL_GAINED_STAR_KEY = "TOTAL_GAINED_STAR";
    static constexpr const char* ACHIEVED_STAR_COUNT_KEY = "ACHIEVED_STAR_COUNT";
    static constexpr const char* ACHIEVED_ROTATE_COUNT_KEY = "ACHIEVED_ROTATE_COUNT";
    static constexpr const char* ANIMATE_BEST_SCORE = "AnimateBestScore";
    static constexpr const char* CLICK_VIDEO_MESSAGE = "OnClickVideo";

    // Plain static callbacks (listeners combine and remove them).
    static inline std::function<void(float)> OnTimeChanged;
    static inline std::function<void(const std::string&)> OnDifficultyChanged;
    static inline std::function<void(int)> OnSetNumberChanged;
    static inline std::function<void(int)> OnFillrateChanged;
    static inline std::function<void(int, int)> OnRotateCountChanged;
    static inline std::function<void(int)> OnGetPoints;
    static inline std::function<void(int)> OnCollectStars;
    static inline std::function<void(int)> OnUseRotates;
    // Events with add and remove.
    static inline TavlorStateEvent OnNewGame;
    static inline TavlorStateEvent OnEndGame;
    static inline TavlorScoreEvent OnUpdateScore;
    static inline TavlorScoreEvent OnUpdateHighScore;
    static inline TavlorTutorialEvent OnGetRemoveableLines;

    // Scene parts (any may be missing).
    engine::Handle<engine::Camera> cam;
    engine::Handle<puzzle::Board> board;
    engine::Handle<engine::SceneObject> boardBG;
    engine::Handle<puzzle::BlockManager> blockManager;
    engine::Handle<engine::SceneObject> scoreFeedbackContainer;
    bool isTutorialMode = false;
    engine::Handle<puzzle::ITutorialStep> tutorial1;
    engine::Handle<puzzle::ITutorialStep> tutorial2;
    // The gauge ring: its "_Angle" value (0 to 100) is the drawn fill.
    engine::Handle<engine::MeshRenderer> progress;
    engine::Handle<engine::TextRenderer> chargeCount;
    engine::Handle<engine::SceneObject> badge;
    engine::Handle<engine::SceneObject> rotateVideoButton;
    engine::Handle<engine::SceneObject> rotateButton;
    engine::Handle<engine::SceneObject> newBestImage;
    engine::Handle<engine::SceneObject> rotateButtonActive;
    engine::Handle<engine::SceneObject> rotateButtonInactive;
    engine::Handle<engine::SceneObject> rotateCurtain;
    engine::Handle<engine::ParticleEmitter> charging;
    engine::Handle<engine::ParticleEmitter> fullCharging;
    engine::Handle<engine::SceneObject> readyLooping;
    // The new-best trophy of the end of game.
    engine::Handle<engine::SceneObject> trophy;
    engine::Handle<engine::SceneObject> trophyBG;
    engine::Handle<engine::SceneObject> trophyNode;
    engine::Handle<engine::Renderer> ribbonTitle;
    engine::Handle<engine::Renderer> newText;
    engine::Handle<engine::SceneObject> rewardFloating;

    Tavlor();

    // Game starts.
    void NewGame(int width, int height);
    void NewGame(int width, int height, const Plan& plan);
    void NewGameForSave(int width, int height, const Plan& plan, const std::vector<std::vector<int>>& blockManageState,
                        int score, int drawedBlockCount, int playedSec, int LastSeed);
    void NewGameForTutorial(int width, int height, int stepIdx);
    void Init();
    void OnRestart();
    void SetupTutorialPlans();
    const std::vector<Plan>& TutorialPlans() const { return tutorialPlans; }
    static const Plan& MissionPlan(int number);

    // Input of the pieces.
    void OnMouseDownEvent(puzzle::Block* block);
    void OnMouseDragEvent();
    void OnMouseUpEvent();
    puzzle::Board::TileList CheckTargetBoardTile(const puzzle::Block& b) const;
    void ResetSelectedBlockWithSound(bool playSound);
    void SetEnableNonSelectedBlocksCollider(bool active);
    void CompleteAllBlocksAllTweens();
    void AnimateSelcetedBlockScale(const engine::Vec3& scale, float animatSec);
    // Whether a placement routine runs (several may, one waiting for its stars).
    bool IsPlacing() const { return runningPlacements > 0; }

    // Scoring and the rotate gauge.
    static int GetScorePerRemovedLine(int count);
    void UpdateScore(int amount, float dur);
    bool IsNewBestScore();
    void UpdateHighScore();
    void SaveRemoveAchievement(int removedLineCount);
    void OnArrivedStarPoint();
    void OnRotateMode();
    void SetupGaugeCount();
    void SetBadge(int count);
    void SetEnbaleRotateButton(bool isActive);
    void TrackingQuest(const std::string& questType);
    void ShowRotateVideoButton();
    void OnClickVideo();
    void GainRewardRotate();
    void SetIsPossibleVideo();
    // Online: locks the scene and shows a rewarded video; callback(true) when it is earned.
    // Offline: the network alert instead.
    void ShowVideoAdRotate(const std::string& name, std::function<void(bool)> callback,
                           const std::string& earnedEvent = {});
    void AnimateButtonEffect();
    // The fill the gauge ring is heading for, 0 to 100.
    int GaugeAngle() const { return gaugeAngle; }

    // Score effects over the board.
    void AnimateBestScore();
    void ShowNewBest();
    void AnimateScoreFeedback(int score);
    void AnimateScoreFeedback();
    void AnimateWordEffect(int removedLineCount);
    void AnimateWordEffect();

    // Difficulty, fits and the magic block.
    const puzzle::BlockManager::DifficultyTable* GetDifficulty(int placedBlockCount);
    int GetPlaceableBlockCount();
    int CheckCanPlaceCurrentBlocksOnBoard(const puzzle::Block& b);
    // The fit pass over the whole hand: for each seat the number of places its piece fits
    // now (0 for an empty seat), every seat asked; the first piece that fits leaves its hint
    // in HintIndices. Returns the number of pieces that fit.
    int FitHand(std::vector<int>& fits);
    bool GetPlaceableByRotate();
    void checkAllBlocksCanPlace();
    void AddHintBlock(int boardTileIndex, const std::vector<int>& blockIndices);
    void ShowHintBlock();
    int CheckFillrateOnBoard() const;
    int GetEmptyTileOnBoard() const;
    const std::vector<int>& HintIndices() const;
    bool IsPossibleMagicBlock() const;
    bool IsPossibleRotateVideo() const { return IsPossibleMagicBlock(); }
    bool IsUsedMagicBlock();
    void SetIsUsedMagicBlock(bool value);
    void OnClickVideoMagicBlock(puzzle::Block* block);
    void GainRewardMagicBlock(puzzle::Block* block);
    void StopMagicBlockTutorial();
    HandManager* MagicBlockHand() const;
    puzzle::TLConst::BLOCK_TYPE MagicBlockType() const { return magicBlockType; }

    // Continue offer and end of game.
    bool IsPossibleContinue() const;
    bool IsPossibleContinueB() const;
    void ShowVideoAd();
    void GainRewardContinue();
    void AnimateContinueBScore();
    void EndGame();
    void ProcessResultPopupCallBack(const std::any& parm);
    void ReportOSTRELLog();
    void ReportLeaderboard();
    // Always false; on the way it sets the result popup's having-fun flag.
    bool CheckCanShowHavingFunPopup();
    // The B bonus for a stored best; the "LevelQuality" figure of a score against the best.
    static int ContinueBBonus(int storedBest);
    static int LevelQuality(int score, int storedBest);

    // Properties.
    GAME_STATE GameState() const { return gameState; }
    void SetGameState(GAME_STATE value) { gameState = value; }
    MOUSE_STATE CurrentMouseState() const { return currentMouseState; }
    puzzle::ITutorialStep* Tutorial() const { return tutorial.get(); }
    bool DidAchieveHighscore() const { return didAchieveHighscore; }
    void SetDidAchieveHighscore(bool value) { didAchieveHighscore = value; }
    int GaugeCount() const { return gaugeCount; }
    void SetGaugeCount(int value);
    int RotateChargeCount() const { return rotateChargeCount; }
    void SetRotateChargeCount(int value);
    bool IsRotateEnable() const { return isRotateEnable; }
    float PlayTime() const { return playTime; }
    void SetPlayTime(float value);
    const std::string& CurrentDifficulty() const { return currentDifficulty; }
    void SetCurrentDifficulty(const std::string& value);
    int SetNumber() const { return setNumber; }
    void SetSetNumber(int value);
    int Fillrate() const { return fillrate; }
    void SetFillrate(int value);
    int UsedRotateCount() const { return usedRotateCount; }
    int GainedStarCount() const { return gainedStarCount; }
    int CurrentScore() const { return currentScore; }
    int GameCount() const { return gameCount; }
    static int GetStageLevel();
    puzzle::Block* SelectedBlock() const { return selectedBlock.get(); }
    // The live controller's score, for readers above the gameplay (none: no game in play).
    static const Tavlor* Live() { return live; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    // What a placement changed, made in the frame of its release; its looks follow.
    struct PlacedMove {
        puzzle::Board::Lines lines;
        int count = 0; // placed pieces after this one
        bool magic = false;
        std::optional<engine::Sequence> refill;
        int LineCount() const { return std::popcount(lines.rows) + std::popcount(lines.columns); }
    };

    engine::Routine coPlaceBlock(puzzle::Board::TileList targetTiles);
    PlacedMove MakeMove(puzzle::Block& piece, const puzzle::Board::TileList& targets);
    void ShowMove(puzzle::Block& piece, const puzzle::Board::TileList& targets, const PlacedMove& move);
    void ShowMoveEffects(puzzle::Block& piece, int lines);
    // Placements share the scene lock: it is lifted when the last one lets go.
    void HoldPlacementLock();
    void ReleasePlacementLock(bool& held);
    engine::Routine coNextStep();
    // Gives back the points labels still floating over the board.
    void DismissScoreFeedback();
    engine::Routine CoBoardClear();
    engine::Routine CoVideoTimer();
    engine::Routine CoShowVideoButton(engine::Handle<puzzle::Block> block, float time);
    engine::Routine coNoPieceFits();
    engine::Routine coShowVideoAd();
    engine::Routine coDelayedContinueBScore();
    engine::Routine coAnimateShake();
    engine::Routine coProcessEndGame();
    engine::Routine coShowEndGameEffect();
    engine::Routine coShowTrophy();
    engine::Routine coPlaySoundApplause();
    void OpenContinuePopup();
    void OnContinuePopupClosed(const std::any& result);
    void OnResultPopupClosed(const std::any& result);
    void StoreEndOfGameTotals();
    void ReportLevelQuality();
    void SetTrophyParts(bool shown);
    void StartNamedRoutine(const char* name, std::function<engine::Routine()> make);
    void PlaceTiles(puzzle::Block& piece, const puzzle::Board::TileList& targets);
    void SpendArmedRotation();
    void ScoreMove(const puzzle::Block& piece, int lines);
    void StartGameCommon();
    void StartNewGame(int width, int height, const Plan* plan);
    void RefreshGauge();
    void RebuildBoard(int width, int height, const Plan* plan);
    void SetPlayTimeTimer(int playedSec);
    void CheckAttributionD3();
    void GrantAttribution(const std::string& type);
    void CheckBanner();
    static puzzle::TLConst::BLOCK_TYPE MagicBlockTypeOf(bool hasSquare, bool hasRewardSquare);
    // One seat's count of places, the first fit of the pass kept for the hint.
    int FitSeat(const puzzle::BoardMask& mask, int boardWidth, const puzzle::Block& piece, int& placeable);
    void TintPiece(puzzle::Block& piece, float alpha) const { piece.SetTilesColor(engine::Color(1.0f, 1.0f, 1.0f, alpha)); }
    // Starts the magic-block offer the post-move pass makes for the piece in a seat.
    void OfferMagicBlock(std::size_t seat, const engine::Handle<puzzle::Block>& piece);
    // "isUsedMagicBlock" as stored, read again only once the store has changed.
    int StoredUsedMagicBlock();
    void SendToPlayScene(const char* message, bool withFlag);
    // Puts the rotate toggle's state (look only) and its collider.
    void SetRotateToggle(bool on, bool colliderEnabled);
    void StartMagicBlockTutorial(const puzzle::Block& block);
    engine::Vec3 EffectOrigin() const;
    template <class Effect>
    Effect* LendEffect(const char* templateName) const;
    void SetSelectedPos(const engine::Vec3& pos);
    engine::Vec2 PointerWorld() const;
    static ::Data::InstantSave& Record();
    static bool IsLent(const engine::Handle<puzzle::Block>& piece);
    // The piece when it is lent to the hand, else null: one look through the handle, for the
    // passes that run after every move.
    static puzzle::Block* LentPiece(const engine::Handle<puzzle::Block>& piece)
    {
        puzzle::Block* held = piece.get();
        return held != nullptr && held->State == VTRecycler::RECYCLE_STATE::OCCUPIED ? held : nullptr;
    }
    int FitsOn(const puzzle::Board& target, const puzzle::Block& b);

    engine::Handle<puzzle::Block> selectedBlock;
    engine::Vec3 selectedBlockOriginPos{};
    engine::Vec3 selectVelocity{};
    engine::Vec2 touchBeginPos{};
    MOUSE_STATE currentMouseState = MOUSE_STATE::NONE;
    std::vector<Plan> tutorialPlans;
    // The first fit of the last pass is kept as its anchor and shape and laid out as board
    // cells only when asked for: the pass runs after every move and the hint is seldom shown.
    struct PendingHint {
        puzzle::BoardMask::Bits shape = 0;
        int anchor = kNoHint;
        int boardWidth = 0;
    };
    static constexpr int kNoHint = -1;
    void ClearHint();
    void LayOutHint() const;
    mutable PendingHint pendingHint;
    mutable std::vector<int> hintIndices;
    // The post-move pass's fits and lent pieces for a hand of more seats than the usual
    // three, kept between passes so that the pass allocates nothing.
    std::vector<int> handFits;
    std::vector<puzzle::Block*> lentPieces;
    // The offer the post-move pass last started for each seat. A pass run again in the same
    // frame finds it waiting (or already ended) and starts no second one: that one would wake
    // in the same frame, look at the same things and show the same button.
    struct MagicOffer {
        int pieceId = 0;
        std::int64_t frame = -1;
        engine::RoutineId routine = 0;
        bool endedAtStart = false;
    };
    std::vector<MagicOffer> magicOffers;
    std::optional<std::uint64_t> usedMagicBlockReadAt;
    int usedMagicBlockStored = 0;
    puzzle::Board::TileList prevTargetTiles;
    Plan tutorialPlan;
    int currentScore = 0;
    int videoTimer = SHOW_VIDEO_TIME;
    int lastSetNumberUsedMagicBlock = 0;
    bool isRotateEnable = false;
    bool isPossibleVideo = false;
    bool isRewardedRotate = false;
    GAME_STATE gameState = GAME_STATE::PLAY;
    engine::Handle<puzzle::ITutorialStep> tutorial;
    bool didAchieveHighscore = false;
    int gaugeCount = 0;
    int rotateChargeCount = 0;
    float elapsedTime = 0.0f;
    float playTime = 0.0f;
    std::string currentDifficulty = "normal";
    int setNumber = 1;
    int fillrate = 0;
    int usedRotateCount = 0;
    int gainedStarCount = 0;
    bool isNewUserFirstPlay = false;
    int gameCount = 0;
    int gaugeAngle = 0;
    engine::Handle<HandManager> handManager;
    int runningPlacements = 0;
    int lockingPlacements = 0;
    // The placed piece whose score and word effects are being shown.
    engine::Handle<puzzle::Block> effectPiece;
    puzzle::TLConst::BLOCK_TYPE magicBlockType = puzzle::TLConst::BLOCK_TYPE::T9_1;
    std::vector<int> tokens;
    static inline const Tavlor* live = nullptr;
};

} // namespace Vantrel
