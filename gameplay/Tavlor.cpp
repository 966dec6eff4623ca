#include "gameplay/Tavlor.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Time.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/routine/Routines.h"
#include "engine/routine/Waits.h"
#include "engine/storage/Preferences.h"
#include "engine/tween/Tweens.h"
#include "framework/Debugger.h"
#include "framework/LogAndroidGridge.h"
#include "framework/Profile.h"
#include "framework/SceneNodeExt2.h"
#include "framework/TaskManager.h"
#include "framework/VTPool.h"
#include "framework/VTRegenTimer.h"
#include "gameplay/HandManager.h"
#include "gameplay/NewBestScore.h"
#include "gameplay/PlaySceneHandler.h"
#include "gameplay/RotateToggle.h"
#include "gameplay/ScoreFeedback.h"
#include "gameplay/ScoreUtil.h"
#include "gameplay/TavlorRules.h"
#include "gameplay/TavlorServices.h"
#include "gameplay/TutorialManager.h"
#include "gameplay/WordEffect.h"
#include "puzzle/Data/Root.h"
#include "puzzle/TLHelper.h"
#include "puzzle/VTTool.h"
#include "shell/AngleAnimation.h"
#include "shell/NetworkAlertPopHandler.h"
#include "shell/Scene.h"
#include "shell/VTSoundHelper.h"

namespace Vantrel {

using puzzle::Block;
using puzzle::BoardTile;
using puzzle::TLConst;

namespace {

constexpr int SEED_RANGE = 64000;
constexpr float LIFT_HEIGHT = 3.0f;
constexpr float LIFT_DEPTH = 3.2f;
constexpr float DRAG_SMOOTH_TIME = 0.01f;
constexpr float LIFTED_TILE_SCALE = 0.94f;
constexpr float DIM_ALPHA = 0.5f;
constexpr float SCORE_DUR = 0.3f;
constexpr float BEST_DELAY = 0.2f;
constexpr int BOUNCE_EMPTY_CELLS = 25;
constexpr int ROTATE_VIDEO_PIECE = 6;
constexpr int MAGIC_WINDOW_SETS = 32;
constexpr float MAGIC_OFFER_DELAY = 2.0f;
constexpr float MAGIC_RESEAT_DELAY = 0.5f;
constexpr float SHAKE_TIME = 0.5f;
constexpr float BOARD_CLEAR_SWEEP_DELAY = 0.6f;
constexpr float BOARD_CLEAR_SCORE_DELAY = 0.2f;
constexpr float TUTORIAL_NEXT_WAIT = 1.0f;
constexpr float VIDEO_RETRY_SECONDS = 5.0f;
constexpr int MIN_SETS_FOR_ROTATE_VIDEO = 2;
constexpr int MAX_MAGIC_POPUP_COUNT = 2;
constexpr int ADS_FROM_PIECE = 3;
constexpr int BANNER_MIN_ASPECT = 2;
constexpr float WIDE_ASPECT = 0.6f;
constexpr int TUTORIAL_BOARD_SCORE = 100;
constexpr float GAUGE_FILL_SECONDS = 0.5f;
constexpr float SCORE_FEEDBACK_SCALE = 1.5f;
constexpr float WORD_SCALE = 1.3f;
constexpr float PERFECT_WORD_SCALE = 1.0f;
constexpr float NEW_BEST_SCALE = 2.0f;
constexpr float NEW_BEST_BADGE_SECONDS = 0.5f;
constexpr float WORD_ABOVE_PIECE = 1.0f;
const engine::Vec3 NEW_BEST_AT{0.0f, 6.0f, 0.0f};
const engine::Vec3 PERFECT_SCORE_AT{0.0f, 1.0f, 0.0f};
const engine::Vec3 PERFECT_WORD_AT{0.0f, 2.5f, 0.0f};
// Where the magic-block lesson puts its parts, from the controller and the target's centre.
const engine::Vec3 LESSON_BACKDROP_SHIFT{0.0f, 0.0f, -3.0f};
const engine::Vec3 LESSON_MASK_SHIFT{0.0f, 0.0f, -3.0f};
const engine::Vec3 LESSON_OUTLINE_SHIFT{-1.48f, -1.48f, -4.0f};
constexpr std::size_t LESSON_CENTRE_CELL = 4;
constexpr const char* AD_LOG_TAG = "adlog";
constexpr int NETWORK_ALERT_VIDEO_MODE = 2;

const std::vector<int> DISABLED_CELL{2, 0, 0, 0};

// A plan where every cell is DISABLE; the tutorial boards open a few cells of it.
Tavlor::Plan DisabledPlan() { return Tavlor::Plan(64, DISABLED_CELL); }

void SetCell(Tavlor::Plan& plan, int column, int row, int shape, bool star = false)
{
    plan[static_cast<std::size_t>(column + 8 * row)] = {1, shape, 1, star ? 1 : 0};
}

void SetEmpty(Tavlor::Plan& plan, int column, int row) { plan[static_cast<std::size_t>(column + 8 * row)] = {1, 0, 0, 0}; }

Tavlor::Plan BuildMission1()
{
    Tavlor::Plan p = DisabledPlan();
    for (int c = 0; c <= 4; ++c) {
        SetCell(p, c, 4, 14);
    }
    SetEmpty(p, 5, 4);
    SetCell(p, 6, 4, 12);
    SetCell(p, 7, 4, 12);
    return p;
}

Tavlor::Plan BuildMission2()
{
    Tavlor::Plan p = DisabledPlan();
    for (int c = 0; c <= 4; ++c) {
        SetCell(p, c, 3, 9);
    }
    SetCell(p, 5, 3, 9, true);
    SetEmpty(p, 6, 3);
    SetCell(p, 7, 3, 9, true);
    for (int c = 0; c <= 3; ++c) {
        SetCell(p, c, 4, 0);
    }
    SetCell(p, 4, 4, 0, true);
    SetCell(p, 5, 4, 0);
    SetEmpty(p, 6, 4);
    SetCell(p, 7, 4, 0);
    return p;
}

Tavlor::Plan BuildMission3()
{
    Tavlor::Plan p = DisabledPlan();
    for (int c = 3; c <= 5; ++c) {
        for (int r = 0; r <= 2; ++r) {
            SetCell(p, c, r, 17);
        }
        SetEmpty(p, c, 3);
        SetCell(p, c, 4, 2, true);
        SetCell(p, c, 7, 7);
    }
    for (int r = 5; r <= 6; ++r) {
        SetCell(p, 3, r, 11);
        SetCell(p, 4, r, 11);
        SetCell(p, 5, r, 7);
    }
    return p;
}

Tavlor::Plan BuildMission4()
{
    Tavlor::Plan p = DisabledPlan();
    for (int c = 3; c <= 4; ++c) {
        SetCell(p, c, 0, 9);
        SetCell(p, c, 1, 9);
        SetCell(p, c, 2, 17);
        SetCell(p, c, 5, 17);
        SetCell(p, c, 6, 9);
        SetCell(p, c, 7, 9);
    }
    for (int r = 3; r <= 4; ++r) {
        SetCell(p, 0, r, 9);
        SetCell(p, 1, r, 9);
        SetCell(p, 2, r, 17);
        SetCell(p, 6, r, 9);
        SetCell(p, 7, r, 9);
    }
    SetEmpty(p, 3, 3);
    SetEmpty(p, 4, 3);
    SetCell(p, 5, 3, 3);
    SetEmpty(p, 3, 4);
    SetCell(p, 4, 4, 3);
    SetCell(p, 5, 4, 3);
    return p;
}

// A critically damped step towards target (the drag's smoothing), velocity kept by the caller.
engine::Vec3 SmoothStep(engine::Vec3 current, engine::Vec3 target, engine::Vec3& velocity, float smoothTime, float dt)
{
    const float omega = 2.0f / std::max(smoothTime, 0.0001f);
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const engine::Vec3 change = current - target;
    const engine::Vec3 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * decay;
    engine::Vec3 result = target + (change + temp) * decay;
    // Never overshoot the target.
    const engine::Vec3 toTarget = target - current;
    const engine::Vec3 toResult = result - target;
    if (toTarget.x * toResult.x + toTarget.y * toResult.y + toTarget.z * toResult.z > 0.0f) {
        result = target;
        velocity = engine::Vec3{};
    }
    return result;
}

} // namespace

// ---- construction and lifecycle ----

Tavlor::Tavlor()
{
    Answer(ANIMATE_BEST_SCORE, [this] { AnimateBestScore(); });
    Answer(CLICK_VIDEO_MESSAGE, [this] { OnClickVideo(); });
}

const Tavlor::Plan& Tavlor::MissionPlan(int number)
{
    static const Plan plans[] = {BuildMission1(), BuildMission2(), BuildMission3(), BuildMission4()};
    return plans[std::clamp(number, 1, 4) - 1];
}

void Tavlor::SetupTutorialPlans()
{
    for (int number : {1, 2, 3, 4, 1}) {
        tutorialPlans.push_back(MissionPlan(number));
    }
}

void Tavlor::Awake()
{
    engine::Camera* camera = cam ? cam.get() : Scene::SceneCamera();
    const engine::Vec2 size = camera ? camera->viewSize() : engine::Vec2{9.0f, 16.0f};
    const bool wide = size.y > 0.0f && size.x / size.y > WIDE_ASPECT;
    tutorial = wide ? tutorial1 : tutorial2;
    if (boardBG) {
        boardBG->transform().SetLocalPosition(wide ? engine::Vec3{0.0f, 5.11f, 0.0f} : engine::Vec3{0.0f, 5.35f, 0.0f});
        boardBG->transform().SetLocalScale(wide ? engine::Vec3{1.0f, 1.0f, 1.0f} : engine::Vec3{1.045f, 1.045f, 1.0f});
    }
    TLConst::TILE_GAP = wide ? 1.45f : 1.52f;
    TLConst::TILE_SCALE = wide ? 1.27f : 1.33f;
    gameCount = 0;
    live = this;
    engine::Routines::Register(this, "CoBoardClear", [this](const std::any&) { return CoBoardClear(); });
    engine::Routines::Register(this, "CoVideoTimer", [this](const std::any&) { return CoVideoTimer(); });
}

void Tavlor::OnEnable()
{
    tokens = {
        Block::OnMouseDownEvent.Add([this](Block* b) { OnMouseDownEvent(b); }),
        Block::OnMouseDragEvent.Add([this] { OnMouseDragEvent(); }),
        Block::OnMouseUpEvent.Add([this] { OnMouseUpEvent(); }),
        puzzle::Board::OnArrivedStarPoint.Add([this] { OnArrivedStarPoint(); }),
        puzzle::BlockManager::OnRotateMode.Add([this] { OnRotateMode(); }),
    };
}

void Tavlor::OnDisable()
{
    if (tokens.size() == 5) {
        Block::OnMouseDownEvent.Remove(tokens[0]);
        Block::OnMouseDragEvent.Remove(tokens[1]);
        Block::OnMouseUpEvent.Remove(tokens[2]);
        puzzle::Board::OnArrivedStarPoint.Remove(tokens[3]);
        puzzle::BlockManager::OnRotateMode.Remove(tokens[4]);
    }
    tokens.clear();
}

void Tavlor::OnDestroy()
{
    if (live == this) {
        live = nullptr;
    }
}

void Tavlor::Update()
{
    elapsedTime += engine::Time::deltaTime();
    SetPlayTime(elapsedTime);
}

void Tavlor::OnApplicationPause(bool paused)
{
    if (paused && selectedBlock && currentMouseState != MOUSE_STATE::UP) {
        SetEnableNonSelectedBlocksCollider(true);
        ResetSelectedBlockWithSound(false);
    }
}

// ---- properties ----

void Tavlor::SetGaugeCount(int value)
{
    gaugeCount = value;
    engine::Preferences::SetInt(ROTATE_GAUGE_KEY, value);
}

void Tavlor::SetRotateChargeCount(int value)
{
    rotateChargeCount = std::max(value, 0);
    engine::Preferences::SetInt(ROTATE_CHARGE_KEY, rotateChargeCount);
}

void Tavlor::SetPlayTime(float value)
{
    if (std::floor(value) == std::floor(playTime)) {
        return;
    }
    playTime = value;
    if (OnTimeChanged) {
        OnTimeChanged(value);
    }
}

void Tavlor::SetCurrentDifficulty(const std::string& value)
{
    if (value == currentDifficulty) {
        return;
    }
    currentDifficulty = value;
    if (OnDifficultyChanged) {
        OnDifficultyChanged(value);
    }
}

void Tavlor::SetSetNumber(int value)
{
    if (value == setNumber) {
        return;
    }
    setNumber = value;
    if (OnSetNumberChanged) {
        OnSetNumberChanged(value);
    }
}

void Tavlor::SetFillrate(int value)
{
    if (value == fillrate) {
        return;
    }
    fillrate = value;
    if (OnFillrateChanged) {
        OnFillrateChanged(value);
    }
}

// ---- helpers ----

::Data::InstantSave& Tavlor::Record()
{
    const std::shared_ptr<::Data::Root> root = ::Data::Root::Data();
    if (root && !root->instantSaveData) {
        root->instantSaveData = std::make_shared<::Data::InstantSave>();
    }
    if (root) {
        return *root->instantSaveData;
    }
    // No level data loaded (a bare test scene): the record lives here.
    static ::Data::InstantSave standalone;
    return standalone;
}

bool Tavlor::IsLent(const engine::Handle<Block>& piece)
{
    return piece && piece->State == VTRecycler::RECYCLE_STATE::OCCUPIED;
}

void Tavlor::SetActive(const engine::Handle<engine::SceneObject>& object, bool active) const
{
    if (object) {
        object->SetActive(active);
    }
}

void Tavlor::SetRotateToggle(bool on, bool colliderEnabled)
{
    if (!rotateButton) {
        return;
    }
    if (auto* toggle = rotateButton->GetComponent<RotateToggle>()) {
        toggle->SetIsOn(on);
    }
    if (auto* collider = rotateButton->GetComponent<engine::BoxCollider>()) {
        collider->SetEnabled(colliderEnabled);
    }
}

// The placed piece's position, or the container's when no piece is held (a board clear).
engine::Vec3 Tavlor::EffectOrigin() const
{
    if (selectedBlock) {
        return selectedBlock->transform().position();
    }
    return scoreFeedbackContainer ? scoreFeedbackContainer->transform().position() : engine::Vec3{};
}

template <class Effect>
Effect* Tavlor::LendEffect(const char* templateName) const
{
    if (!scoreFeedbackContainer) {
        return nullptr;
    }
    return VTPool::GetItem<Effect>(templateName, scoreFeedbackContainer.get());
}

void Tavlor::TintPiece(Block& piece, float alpha) const { piece.SetTilesColor(engine::Color(1.0f, 1.0f, 1.0f, alpha)); }

void Tavlor::SendToPlayScene(const char* message, bool withFlag)
{
    const std::any param = withFlag ? std::any(false) : std::any{};
    Scene::SendMessage<PlaySceneHandler>(message, param, engine::SendOptions::RequireReceiver);
}

engine::Vec2 Tavlor::PointerWorld() const
{
    const engine::Vec2 screen = engine::Input::pointerPosition();
    engine::Camera* camera = cam ? cam.get() : Scene::SceneCamera();
    if (!camera) {
        return screen;
    }
    const engine::Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    return {world.x, world.y};
}

// ---- game starts ----

void Tavlor::Init()
{
    gameState = GAME_STATE::PLAY;
    if (engine::Preferences::HasKey(FINISH_TUTORIAL_KEY)) {
        currentScore = 0;
    } else {
        engine::Preferences::SetInt(FINISH_TUTORIAL_KEY, 1);
    }
    ::Data::InstantSave& record = Record();
    record.savefirstSeed = VTCommon::VTTool::Rand(0, SEED_RANGE);
    VTCommon::VTTool::SetSeed(record.savefirstSeed);
    engine::Preferences::SetInt("SHOW_CONTINUE_B", 0);
    record.placedBlockCount = 0;
    record.didContinued = false;
    SetIsUsedMagicBlock(false);
    SetDidAchieveHighscore(false);
    SetCurrentDifficulty("normal");
    elapsedTime = 0.0f;
    playTime = 0.0f;
    SetSetNumber(1);
    SetFillrate(0);
    usedRotateCount = 0;
    gainedStarCount = 0;
    SetGaugeCount(0);
    SetRotateChargeCount(0);
    videoTimer = SHOW_VIDEO_TIME;
    isPlacing = false;
    isRewardedRotate = false;
    SetEnbaleRotateButton(true);
    SetActive(newBestImage, false);
    engine::Preferences::SetInt("is_show_magicblock_video", 0);
    TavlorServices::ExpireTimedRewards();
}

void Tavlor::RefreshGauge()
{
    if (OnRotateCountChanged) {
        OnRotateCountChanged(usedRotateCount, gainedStarCount);
    }
    SetupGaugeCount();
    SetBadge(rotateChargeCount);
    SetActive(readyLooping, isRotateEnable);
}

void Tavlor::RebuildBoard(int width, int height, const Plan* plan)
{
    if (!board) {
        return;
    }
    board->AbandonAllTiles();
    const std::shared_ptr<::Data::Root> root = ::Data::Root::Data();
    const bool cheatBoard = !plan && Profile::IsEnableCheat() && root && root->gameData && !root->gameData->board.empty();
    if (plan) {
        board->GenerateBoard(width, height, *plan);
    } else if (cheatBoard) {
        board->GenerateBoardFromData(width, height, root->gameData->board);
    } else {
        board->GenerateBoard(width, height);
    }
}

void Tavlor::StartGameCommon()
{
    gameCount += 1;
    CheckBanner();
    TavlorServices::StatsEvent("game_start_new");
}

void Tavlor::NewGame(int width, int height)
{
    StartGameCommon();
    VTSoundHelper::Play("start");
    engine::Tweens::CompleteAll();
    StartNewGame(width, height, nullptr);
}

void Tavlor::NewGame(int width, int height, const Plan& plan)
{
    StartGameCommon();
    StartNewGame(width, height, &plan);
}

void Tavlor::StartNewGame(int width, int height, const Plan* plan)
{
    if (board) {
        board->HideHintBlock();
    }
    engine::Routines::StopAll(this);
    StopMagicBlockTutorial();
    TavlorServices::StartStage("Normal");
    CheckAttributionD3();
    Init();
    SetPlayTimeTimer(0);
    RefreshGauge();
    RebuildBoard(width, height, plan);
    if (blockManager) {
        blockManager->TurnOn();
    }
    for (const char* key : {"Tavlor_Save_Previous_2", "Tavlor_Save_Previous_1", "Tavlor_Save_Previous_0"}) {
        engine::Preferences::DeleteKey(key);
    }
    SendToPlayScene(SAVE_GAME_MESSAGE, false);
    OnNewGame.Invoke();
    GetPlaceableBlockCount();
    SetIsPossibleVideo();
    TavlorServices::ResetBoosterBounce();
}

void Tavlor::NewGameForSave(int width, int height, const Plan& plan, const std::vector<std::vector<int>>& blockManageState,
                            int score, int drawedBlockCount, int playedSec, int LastSeed)
{
    StartGameCommon();
    VTCommon::VTTool::SetSeed(LastSeed);
    TavlorServices::StartStage("Normal");
    CheckAttributionD3();
    gameState = GAME_STATE::PLAY;
    currentScore = score;
    SetCurrentDifficulty("normal");
    elapsedTime = static_cast<float>(playedSec);
    SetPlayTimeTimer(playedSec);
    const ::Data::InstantSave& record = Record();
    SetSetNumber(record.setNumber);
    SetFillrate(record.occupied);
    usedRotateCount = record.rotateCount;
    gainedStarCount = record.starCount;
    SetGaugeCount(engine::Preferences::GetInt(ROTATE_GAUGE_KEY, 0));
    SetRotateChargeCount(engine::Preferences::GetInt(ROTATE_CHARGE_KEY, 0));
    isPlacing = false;
    RefreshGauge();
    if (blockManager) {
        blockManager->TurnOnForSave(blockManageState);
    }
    RebuildBoard(width, height, &plan);
    Block::drawCount = drawedBlockCount;
    OnNewGame.Invoke();
    bool someFit = GetPlaceableBlockCount() > 0;
    if (!someFit && isRotateEnable) {
        someFit = GetPlaceableByRotate();
    }
    if (!someFit && !isTutorialMode) {
        EndGame();
    }
    SetIsPossibleVideo();
    TavlorServices::ResetBoosterBounce();
}

void Tavlor::NewGameForTutorial(int width, int height, int stepIdx)
{
    isNewUserFirstPlay = true;
    gameState = GAME_STATE::PLAY;
    isPlacing = false;
    Record().placedBlockCount = 0;
    SendToPlayScene(SAVE_GAME_MESSAGE, false);
    if (stepIdx >= 0 && stepIdx < static_cast<int>(tutorialPlans.size())) {
        tutorialPlan = tutorialPlans[static_cast<std::size_t>(stepIdx)];
        RebuildBoard(width, height, &tutorialPlan);
    } else {
        Diagnostics::Debugger::LogWarning("Tavlor: no tutorial board for step " + std::to_string(stepIdx));
        RebuildBoard(width, height, nullptr);
    }
    if (blockManager) {
        blockManager->TurnOnForTutorial(stepIdx);
    }
    GetPlaceableBlockCount();
    SetActive(rotateVideoButton, false);
    if (auto* page = dynamic_cast<TutorialManager*>(tutorial.get())) {
        page->SetActiveStep();
    }
    ScoreUtil::INSTANCE().IncreaseTotalScore(TUTORIAL_BOARD_SCORE);
    OnNewGame.Invoke();
    TavlorServices::ResetBoosterBounce();
}

void Tavlor::OnRestart()
{
    if (blockManager) {
        blockManager->StopIndicator();
    }
    StopMagicBlockTutorial();
    NewGame(board ? board->Width() : puzzle::Board::DEFAULT_SIDE, board ? board->Height() : puzzle::Board::DEFAULT_SIDE);
}

engine::Routine Tavlor::coNextStep()
{
    if (auto* page = dynamic_cast<TutorialManager*>(tutorial.get())) {
        page->SetActiveBoardMask();
    }
    const int stepIdx = tutorial ? tutorial->CurrentStep() : 0;
    co_await engine::NextFrame{};
    engine::WaitUntil starsLanded([this] { return !board || board->StarAnimCount() == 0; });
    co_await starsLanded;
    co_await engine::WaitSeconds{TUTORIAL_NEXT_WAIT};
    if (stepIdx < static_cast<int>(tutorialPlans.size())) {
        NewGameForTutorial(puzzle::Board::DEFAULT_SIDE, puzzle::Board::DEFAULT_SIDE, stepIdx);
    } else {
        isTutorialMode = false;
        if (auto* shown = dynamic_cast<TutorialManager*>(tutorial.get())) {
            shown->SetActiveStep();
        }
        NewGame(puzzle::Board::DEFAULT_SIDE, puzzle::Board::DEFAULT_SIDE);
    }
}

void Tavlor::CheckBanner()
{
    const engine::Vec2 pixels = VTCommon::VTTool::GetScreenPixelSize();
    const int w = static_cast<int>(pixels.x);
    const int h = static_cast<int>(pixels.y);
    if (w > 0 && h / w >= BANNER_MIN_ASPECT && !(isNewUserFirstPlay && gameCount < 2)) {
        TavlorServices::LoadBannerAd();
    }
}

// A resumed game's timer reads as started the played seconds ago; nothing reads it back.
void Tavlor::SetPlayTimeTimer(int playedSec)
{
    VTRegenTimer::Add(PLAY_TIME_TIMER);
    if (playedSec > 0) {
        VTRegenTimer::AddSeconds(PLAY_TIME_TIMER, -playedSec);
    }
}

void Tavlor::CheckAttributionD3() { TavlorServices::Attribution("d3_returned", "af_d3_returned", "1"); }

void Tavlor::GrantAttribution(const std::string& type)
{
    if (engine::Preferences::GetInt("isFirstRewarded", 0) != 0) {
        return;
    }
    engine::Preferences::SetInt("isFirstRewarded", 1);
    TavlorServices::Attribution("af_video_received", "af_video_type", type);
}

// ---- moving a piece ----

void Tavlor::OnMouseDownEvent(Block* block)
{
    currentMouseState = MOUSE_STATE::DOWN;
    if (!block) {
        return;
    }
    selectedBlock = block;
    touchBeginPos = PointerWorld();
    selectedBlockOriginPos = block->transform().position();
    if (blockManager) {
        blockManager->StopIndicator();
    }
}

void Tavlor::SetSelectedPos(const engine::Vec3& pos) { selectedBlock->transform().SetPosition(pos); }

void Tavlor::OnMouseDragEvent()
{
    Block* piece = selectedBlock.get();
    if (!piece || piece->IsSnapping()) {
        return;
    }
    const engine::Vec2 pointer = PointerWorld();
    const float distance = engine::Vec2::Distance(touchBeginPos, pointer);
    const bool rotateMode = blockManager && blockManager->IsRotateMode();
    const bool magicMode = blockManager && blockManager->IsMagicBlockMode();
    if (distance < BLOCK_MOVE_MIN_DISTANCE && (rotateMode || piece->IsEnabledVideoButton())) {
        return;
    }
    if (piece->IsEnabledVideoButton()) {
        piece->SetIsEnabledVideoButton(false);
    }
    if (currentMouseState == MOUSE_STATE::DOWN) {
        piece->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        piece->SetEnableCollider(false);
        if (!magicMode) {
            SetEnableNonSelectedBlocksCollider(false);
        }
        piece->ActiveTilesDropShadow(true);
        engine::Tweens::Complete(engine::TweenId(*piece));
        piece->AnimateTileScale(TLConst::TILE_SCALE * LIFTED_TILE_SCALE);
    }
    const engine::Vec3 target{pointer.x, pointer.y + LIFT_HEIGHT, selectedBlockOriginPos.z - LIFT_DEPTH};
    SetSelectedPos(SmoothStep(piece->transform().position(), target, selectVelocity, DRAG_SMOOTH_TIME,
                              std::max(engine::Time::deltaTime(), 1.0f / 60.0f)));
    if (board) {
        board->HideAllShadows();
        puzzle::Board::TileList targets = CheckTargetBoardTile(*piece);
        if (!targets.empty()) {
            for (const auto& tile : targets) {
                tile->ShowShadow(*piece);
            }
            prevTargetTiles = std::move(targets);
        }
        if (!magicMode) {
            board->SetHighlightRemoveableLines(*piece);
        }
    }
    currentMouseState = MOUSE_STATE::DRAG;
}

puzzle::Board::TileList Tavlor::CheckTargetBoardTile(const Block& b) const
{
    // The cell under each piece cell, found from the grid's geometry: the board lays its
    // cells out on a regular lattice, so the nearest lattice point within half a gap is it.
    puzzle::Board::TileList result;
    if (!board || b.Tiles().empty() || board->Tiles().empty()) {
        return result;
    }
    const bool magicMode = blockManager && blockManager->IsMagicBlockMode();
    BoardTile* origin = board->TileAt(0, 0);
    BoardTile* right = board->TileAt(1, 0);
    BoardTile* up = board->TileAt(0, 1);
    if (!origin || !right || !up) {
        return result;
    }
    const engine::Vec3 o = origin->transform().position();
    const float gapX = right->transform().position().x - o.x;
    const float gapY = up->transform().position().y - o.y;
    if (std::fabs(gapX) < 1e-4f || std::fabs(gapY) < 1e-4f) {
        return result;
    }
    for (const auto& cell : b.Tiles()) {
        if (!cell) {
            return {};
        }
        const engine::Vec3 p = cell->transform().position();
        const float fx = (p.x - o.x) / gapX;
        const float fy = (p.y - o.y) / gapY;
        const int column = static_cast<int>(std::lround(fx));
        const int row = static_cast<int>(std::lround(fy));
        if (std::fabs(fx - static_cast<float>(column)) > 0.5f || std::fabs(fy - static_cast<float>(row)) > 0.5f) {
            return {};
        }
        BoardTile* tile = board->TileAt(column, row);
        if (!tile) {
            return {};
        }
        if (!magicMode) {
            if (!tile->Enable() || tile->HasBlock() || !tile->CanPlaceBlock()) {
                return {};
            }
            tile->SetHasStar(cell->HasStar());
        }
        result.emplace_back(tile);
    }
    return result;
}

void Tavlor::OnMouseUpEvent()
{
    Block* piece = selectedBlock.get();
    if (!piece) {
        return;
    }
    if (currentMouseState == MOUSE_STATE::DRAG) {
        const bool popupBlocks = Scene::IsPopupOpen() && !isTutorialMode;
        if (piece->IsSnapping()) {
            return;
        }
        puzzle::Board::TileList targets;
        // A release over a popup, or while an earlier placement still runs, places nothing:
        // the piece goes back to its seat so no two placements ever overlap.
        if (!popupBlocks && !isPlacing) {
            targets = CheckTargetBoardTile(*piece);
        }
        SetEnableNonSelectedBlocksCollider(true);
        if (!targets.empty()) {
            isPlacing = true;
            engine::Routines::Start(this, coPlaceBlock(std::move(targets)));
        } else {
            ResetSelectedBlockWithSound(false);
        }
        if (board) {
            board->ClearHighlightRemoveableLines();
        }
        currentMouseState = MOUSE_STATE::UP;
        return;
    }
    if (blockManager && blockManager->IsRotateMode()) {
        engine::Handle<Block> handle(piece);
        piece->Rotate([this, handle](Block*) {
            if (!handle) {
                return;
            }
            TintPiece(*handle, CheckCanPlaceCurrentBlocksOnBoard(*handle) <= 0 ? DIM_ALPHA : 1.0f);
            if (currentMouseState == MOUSE_STATE::UP && blockManager) {
                blockManager->StartIndicator();
            }
        });
    }
    if (piece->IsEnabledVideoButton()) {
        OnClickVideoMagicBlock(piece);
    }
    currentMouseState = MOUSE_STATE::UP;
}

void Tavlor::ResetSelectedBlockWithSound(bool /*playSound*/)
{
    Block* piece = selectedBlock.get();
    if (!piece) {
        return;
    }
    const bool magicMode = blockManager && blockManager->IsMagicBlockMode();
    const bool rotateMode = blockManager && blockManager->IsRotateMode();
    float alpha = 1.0f;
    if (!magicMode && CheckCanPlaceCurrentBlocksOnBoard(*piece) <= 0) {
        if (!rotateMode && piece->Type() == magicBlockType && !IsUsedMagicBlock()) {
            engine::Routines::Start(this, CoShowVideoButton(engine::Handle<Block>(piece), MAGIC_RESEAT_DELAY));
        }
        alpha = DIM_ALPHA;
    }
    TintPiece(*piece, alpha);
    piece->SnapTo(selectedBlockOriginPos, false);
    piece->transform().SetLocalScale(TLConst::BLOCK_GEN_SIZE);
    piece->ActiveTilesDropShadow(false);
    piece->AnimateTileScale(1.0f);
    selectedBlock = engine::Handle<Block>();
    if (board) {
        board->HideAllShadows();
    }
    if (rotateMode && blockManager) {
        blockManager->StartIndicator();
    }
}

void Tavlor::SetEnableNonSelectedBlocksCollider(bool active)
{
    if (!blockManager || blockManager->IsMagicBlockMode()) {
        return;
    }
    for (const auto& piece : blockManager->Blocks()) {
        if (piece && piece.get() != selectedBlock.get()) {
            piece->SetEnableCollider(active);
        }
    }
}

// ---- placing a piece ----

void Tavlor::PlaceTiles(Block& piece, const puzzle::Board::TileList& targets)
{
    const bool magicMode = blockManager && blockManager->IsMagicBlockMode();
    if (!magicMode) {
        for (const auto& tile : targets) {
            if (tile) {
                tile->PlaceBlock(&piece);
            }
        }
        return;
    }
    if (cam) {
        VTCommon::SceneNodeExt2::Shake(*cam->sceneObject(), SHAKE_TIME, {0.5f, 0.5f});
    }
    VTSoundHelper::Play("remove");
    if (board) {
        board->RemoveByMagicBlock(targets);
    }
    blockManager->SetIsMagicBlockMode(false);
    piece.SetIsMagicBlock(false);
    SetEnableNonSelectedBlocksCollider(true);
    SetEnbaleRotateButton(true);
    ShowRotateVideoButton();
    SetIsUsedMagicBlock(true);
    StopMagicBlockTutorial();
}

void Tavlor::SpendArmedRotation()
{
    if (!blockManager || !blockManager->IsRotateMode()) {
        return;
    }
    if (isRewardedRotate) {
        isRewardedRotate = false;
    } else {
        SetGaugeCount(gaugeCount - puzzle::TLHelper::RotateChargeCount());
    }
    SetupGaugeCount();
    SetRotateChargeCount(rotateChargeCount - 1);
    SetBadge(rotateChargeCount);
    blockManager->SetIsRotateMode(false);
    SetRotateToggle(false, true);
    blockManager->StopIndicator();
    AnimateButtonEffect();
}

void Tavlor::ScoreMove(const Block& piece, int lines)
{
    VTSoundHelper::Play(lines == 0 ? "put" : "remove");
    SaveRemoveAchievement(lines);
    UpdateScore(static_cast<int>(piece.Tiles().size()), SCORE_DUR);
    if (lines >= 1) {
        const int bonus = GetScorePerRemovedLine(lines);
        AnimateScoreFeedback(bonus);
        UpdateScore(bonus, SCORE_DUR);
    }
    if (lines >= 2) {
        AnimateWordEffect(lines);
    }
    if (lines >= 3) {
        TavlorServices::Vibrate();
    }
}

engine::Routine Tavlor::coPlaceBlock(puzzle::Board::TileList targetTiles)
{
    Scene::Lock();
    engine::Handle<Block> piece = selectedBlock;
    if (!piece || targetTiles.empty() || !targetTiles.front() || piece->Tiles().empty()) {
        isPlacing = false;
        Scene::Unlock();
        co_return;
    }
    const engine::Vec3 offset = targetTiles.front()->transform().position() - piece->Tiles().front()->transform().position();
    piece->SnapTo(piece->transform().position() + offset, true);
    // Named waits: g++ 12 destroys the captures of a temporary awaitable twice.
    engine::WaitUntil snapped([piece] { return !piece || !piece->IsSnapping(); });
    co_await snapped;
    if (!piece) {
        isPlacing = false;
        Scene::Unlock();
        co_return;
    }
    PlaceTiles(*piece, targetTiles);
    SpendArmedRotation();
    if (board) {
        board->HideAllShadows();
        board->HideHintBlock();
    }
    piece->ActiveTilesDropShadow(false);
    piece->AnimateTileScale(1.0f);
    if (isTutorialMode) {
        OnGetRemoveableLines.Invoke();
        engine::Routines::Start(this, coNextStep());
    }
    const std::vector<int> cleared = board ? board->CheckAndRemoveEachLines() : std::vector<int>{};
    const int lines = cleared.empty() ? 0 : cleared.front();
    ScoreMove(*piece, lines);
    piece->Abandon();
    selectedBlock = engine::Handle<Block>();
    SetFillrate(CheckFillrateOnBoard());
    if (!isTutorialMode && fillrate == 0) {
        engine::Routines::StartByName(this, "CoBoardClear");
    }
    TrackingQuest("point");
    if (!isTutorialMode && lines >= 3) {
        TavlorServices::ShowFloatingReward(lines);
    }
    ::Data::InstantSave& record = Record();
    record.placedBlockCount += 1;
    const int count = record.placedBlockCount;
    if (count >= ADS_FROM_PIECE && !isTutorialMode) {
        TavlorServices::PreloadAds();
    }
    if (count % TavlorRules::PIECES_PER_SET == 0) {
        SetSetNumber(TavlorRules::SetNumberFor(count));
        if (blockManager) {
            engine::Sequence refill = blockManager->UpdateList(GetDifficulty(count));
            engine::WaitUntil refilled([refill] { return !refill.IsActive() || refill.IsComplete(); });
            co_await refilled;
        }
    }
    if (count == ROTATE_VIDEO_PIECE) {
        ShowRotateVideoButton();
    }
    SendToPlayScene(SAVE_HISTORY_MESSAGE, true);
    const int fitting = GetPlaceableBlockCount();
    bool someFit = fitting > 0;
    if (board && board->StarAnimCount() > 0) {
        Scene::Unlock();
        engine::WaitUntil starsLanded([this] { return !board || board->StarAnimCount() == 0; });
        co_await starsLanded;
    }
    if (isRotateEnable && fitting <= 0) {
        someFit = GetPlaceableByRotate();
    }
    if (!someFit && !isTutorialMode) {
        engine::Routine noMove = coNoPieceFits();
        co_await noMove;
    }
    isPlacing = false;
    Scene::Unlock();
    const int empty = GetEmptyTileOnBoard();
    if (empty <= BOUNCE_EMPTY_CELLS) {
        TavlorServices::TryBoosterBounce(empty);
    }
}

// ---- scoring and the rotate gauge ----

int Tavlor::GetScorePerRemovedLine(int count) { return TavlorRules::LineBonus(count); }

void Tavlor::UpdateScore(int amount, float dur)
{
    currentScore = TavlorRules::AddScore(currentScore, amount);
    if (IsNewBestScore()) {
        const engine::Handle<Tavlor> self(this);
        TaskManager::DoSecondsAfter(
            [self] {
                if (self) {
                    self->sceneObject()->SendMessage(ANIMATE_BEST_SCORE);
                }
            },
            dur + BEST_DELAY);
    }
    OnUpdateScore.Invoke(currentScore);
}

bool Tavlor::IsNewBestScore()
{
    if (isTutorialMode || didAchieveHighscore) {
        return false;
    }
    if (currentScore <= engine::Preferences::GetInt(HIGHSCORE_KEY, 0)) {
        return false;
    }
    SetDidAchieveHighscore(true);
    return engine::Preferences::GetInt(PLAYED_GAME_COUNT_KEY, 0) >= 1;
}

void Tavlor::UpdateHighScore()
{
    if (engine::Preferences::GetInt(PLAYED_GAME_COUNT_KEY, 0) >= 2 && !didAchieveHighscore) {
        return;
    }
    engine::Preferences::SetInt(HIGHSCORE_KEY, currentScore);
    engine::Preferences::SetInt(ACHIEVED_AMOUNT_KEY, currentScore);
    engine::Preferences::Save();
    OnUpdateHighScore.Invoke(currentScore);
}

void Tavlor::SaveRemoveAchievement(int removedLineCount)
{
    constexpr int MIN_LINES = 2;
    constexpr int MAX_LINES = 6;
    if (isTutorialMode || removedLineCount < MIN_LINES || removedLineCount > MAX_LINES) {
        return;
    }
    const std::string key = "remove_" + std::to_string(removedLineCount) + "line";
    if (engine::Preferences::GetInt(key, 0) == 0) {
        engine::Preferences::SetInt(key, 1);
    }
}

engine::Routine Tavlor::CoBoardClear()
{
    if (cam) {
        VTCommon::SceneNodeExt2::Shake(*cam->sceneObject(), SHAKE_TIME, {0.5f, 0.5f});
    }
    co_await engine::WaitSeconds{BOARD_CLEAR_SWEEP_DELAY};
    if (board) {
        engine::Routines::Start(board.get(), board->coTileClearEffect());
    }
    co_await engine::WaitSeconds{BOARD_CLEAR_SCORE_DELAY};
    UpdateScore(CLEAR_BOARD_SCORE, SCORE_DUR);
    AnimateScoreFeedback();
    AnimateWordEffect();
}

void Tavlor::AnimateBestScore()
{
    VTSoundHelper::Play("newbest");
    NewBestScore* effect = LendEffect<NewBestScore>(NewBestScore::kTemplateName);
    if (!effect) {
        return;
    }
    effect->transform().SetLocalPosition(NEW_BEST_AT);
    effect->Show(NEW_BEST_SCALE, *this);
}

void Tavlor::ShowNewBest()
{
    if (!newBestImage) {
        return;
    }
    newBestImage->SetActive(true);
    newBestImage->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    engine::Tween::Scale(*newBestImage, 1.0f, NEW_BEST_BADGE_SECONDS).SetEase(engine::Ease::InOutBack);
}

void Tavlor::AnimateScoreFeedback(int score)
{
    ScoreFeedback* effect = LendEffect<ScoreFeedback>(ScoreFeedback::kTemplateName);
    if (!effect) {
        return;
    }
    effect->transform().SetPosition(EffectOrigin());
    effect->Show(score, SCORE_FEEDBACK_SCALE);
}

void Tavlor::AnimateScoreFeedback()
{
    ScoreFeedback* effect = LendEffect<ScoreFeedback>(ScoreFeedback::kTemplateName);
    if (!effect) {
        return;
    }
    effect->transform().SetLocalPosition(PERFECT_SCORE_AT);
    effect->ShowPerfect(CLEAR_BOARD_SCORE, SCORE_FEEDBACK_SCALE);
}

void Tavlor::AnimateWordEffect(int removedLineCount)
{
    WordEffect* effect = LendEffect<WordEffect>(WordEffect::kTemplateName);
    if (!effect) {
        return;
    }
    effect->transform().SetPosition(EffectOrigin() + engine::Vec3{0.0f, WORD_ABOVE_PIECE, 0.0f});
    effect->Show(removedLineCount, WORD_SCALE);
}

void Tavlor::AnimateWordEffect()
{
    WordEffect* effect = LendEffect<WordEffect>(WordEffect::kTemplateName);
    if (!effect) {
        return;
    }
    effect->transform().SetLocalPosition(PERFECT_WORD_AT);
    effect->ShowPerfect(PERFECT_WORD_SCALE);
}

void Tavlor::OnArrivedStarPoint()
{
    VTSoundHelper::Play(TavlorRules::StarSound(gaugeCount));
    if (charging) {
        charging->Play();
    }
    SetGaugeCount(gaugeCount + 1);
    SetRotateChargeCount(TavlorRules::ChargesFor(gaugeCount));
    if (gaugeCount % TavlorRules::STARS_PER_CHARGE == 0) {
        VTSoundHelper::Play("combo_hit_bonus");
    }
    isRotateEnable = gaugeCount >= puzzle::TLHelper::RotateChargeCount();
    gainedStarCount += 1;
    SetupGaugeCount();
    SetBadge(rotateChargeCount);
    if (OnRotateCountChanged) {
        OnRotateCountChanged(usedRotateCount, gainedStarCount);
    }
}

void Tavlor::SetupGaugeCount()
{
    const int end = TavlorRules::GaugeFill(gaugeCount);
    float start = progress ? progress->GetFloat(AngleAnimation::kAngleName) : static_cast<float>(gaugeAngle);
    if (end == TavlorRules::GAUGE_FULL && fullCharging) {
        fullCharging->Play();
    }
    // The ring restarts from empty when the new fill lies below the drawn one.
    if (start > static_cast<float>(end)) {
        start = 0.0f;
    }
    gaugeAngle = end;
    if (engine::MeshRenderer* ring = progress.get()) {
        auto* angle = ring->sceneObject()->GetComponent<AngleAnimation>();
        if (!angle) {
            angle = ring->sceneObject()->AddComponent<AngleAnimation>();
        }
        angle->Do(ring, start, static_cast<float>(end), GAUGE_FILL_SECONDS);
    }
    if (gaugeCount < puzzle::TLHelper::RotateChargeCount()) {
        isRotateEnable = false;
        SetActive(rotateButton, false);
        SetActive(rotateButtonInactive, true);
    } else {
        SetActive(rotateButton, true);
        isRotateEnable = true;
        AnimateButtonEffect();
        SetActive(rotateButtonInactive, false);
    }
    TrackingQuest("star");
}

void Tavlor::AnimateButtonEffect() { SetActive(readyLooping, isRotateEnable); }

void Tavlor::SetBadge(int count)
{
    if (chargeCount) {
        chargeCount->SetText(std::to_string(count));
    }
    const int perCharge = puzzle::TLHelper::RotateChargeCount();
    if (gaugeCount < perCharge) {
        SetActive(badge, false);
        if (videoTimer >= SHOW_VIDEO_TIME) {
            ShowRotateVideoButton();
        } else {
            SetActive(rotateVideoButton, false);
        }
        return;
    }
    SetActive(badge, gaugeCount != perCharge);
    SetActive(rotateVideoButton, false);
}

void Tavlor::SetEnbaleRotateButton(bool isActive)
{
    if (rotateButtonActive) {
        if (auto* collider = rotateButtonActive->GetComponent<engine::BoxCollider>()) {
            collider->SetEnabled(isActive);
        }
    }
    SetActive(rotateCurtain, !isActive);
}

void Tavlor::OnRotateMode()
{
    if (fullCharging) {
        fullCharging->Play();
    }
    VTSoundHelper::Play("charge_02");
    usedRotateCount += 1;
    if (OnRotateCountChanged) {
        OnRotateCountChanged(usedRotateCount, gainedStarCount);
    }
    TrackingQuest("rotate");
    SetActive(readyLooping, false);
    SetIsPossibleVideo();
    if (videoTimer >= SHOW_VIDEO_TIME) {
        ShowRotateVideoButton();
    }
    if (blockManager) {
        blockManager->DisableVideoButton();
    }
}

void Tavlor::TrackingQuest(const std::string& questType)
{
    if (questType == "point") {
        if (OnGetPoints) {
            OnGetPoints(currentScore);
        }
    } else if (questType == "star") {
        if (OnCollectStars) {
            OnCollectStars(TavlorRules::AddScore(engine::Preferences::GetInt("ACHIEVED_STAR_COUNT", 0), gainedStarCount));
        }
    } else if (questType == "rotate") {
        if (OnUseRotates) {
            OnUseRotates(TavlorRules::AddScore(engine::Preferences::GetInt("ACHIEVED_ROTATE_COUNT", 0), usedRotateCount));
        }
    }
}

void Tavlor::ShowRotateVideoButton()
{
    const bool magicMode = blockManager && blockManager->IsMagicBlockMode();
    if (isTutorialMode || videoTimer < SHOW_VIDEO_TIME || magicMode || gaugeCount >= puzzle::TLHelper::RotateChargeCount()) {
        return;
    }
    if (setNumber <= MIN_SETS_FOR_ROTATE_VIDEO) {
        SetActive(rotateVideoButton, false);
        return;
    }
    if (!TavlorServices::CanShowRewardAd()) {
        return;
    }
    if (rotateVideoButton && !rotateVideoButton->activeSelf()) {
        rotateVideoButton->SetActive(true);
        VTCommon::SceneNodeExt2::Bounce(*rotateVideoButton, 0.5f, 3, 1.5f, "rotateVideoButton", {});
    }
    TavlorServices::LogEvent("VideoAds", "Show", "Rotate");
}

void Tavlor::SetIsPossibleVideo() { isPossibleVideo = TavlorServices::IsOnline() && TavlorServices::CanShowRewardAd(); }

void Tavlor::OnClickVideo()
{
    if (!IsPossibleMagicBlock()) {
        SetActive(rotateVideoButton, false);
        Scene::ShowPopup("WarningPopup");
        return;
    }
    const bool magicMode = blockManager && blockManager->IsMagicBlockMode();
    if ((board && board->StarAnimCount() > 0) || magicMode || gameState != GAME_STATE::PLAY) {
        return;
    }
    const auto watch = [this] {
        const engine::Handle<Tavlor> self(this);
        ShowVideoAdRotate(
            "Rotate",
            [self](bool earned) {
                if (self && earned) {
                    self->GainRewardRotate();
                }
            },
            "ad_rotate_reward_earned");
    };
    if (engine::Preferences::GetInt(REWARD_VIDEO_SHOW_COUNT_KEY, 0) > 0) {
        watch();
        return;
    }
    Scene::ShowPopup("RewardPopup", {}, [this, watch](const std::any& result) {
        const bool* accepted = std::any_cast<bool>(&result);
        if (!accepted || !*accepted) {
            return;
        }
        if (!IsPossibleMagicBlock()) {
            SetActive(rotateVideoButton, false);
            Scene::ShowPopup("WarningPopup");
            return;
        }
        engine::Preferences::SetInt(REWARD_VIDEO_SHOW_COUNT_KEY, 1);
        engine::Preferences::Save();
        watch();
    });
}

// The name says which offer asked; the ad layer does not need it.
void Tavlor::ShowVideoAdRotate(const std::string& /*name*/, std::function<void(bool)> callback,
                               const std::string& earnedEvent)
{
    if (!TavlorServices::IsOnline()) {
        NetworkAlertPopHandler::mode = NETWORK_ALERT_VIDEO_MODE;
        Scene::ShowPopup("NetworkAlertPopup");
        return;
    }
    Scene::Lock();
    LogAndroidGridge::d(true, AD_LOG_TAG, "showVideoAd");
    TavlorServices::ShowRewardAd(
        [callback = std::move(callback)] {
            LogAndroidGridge::d(true, AD_LOG_TAG, "onEarned");
            if (callback) {
                callback(true);
            }
            LogAndroidGridge::d(true, AD_LOG_TAG, "callback");
        },
        [] {
            LogAndroidGridge::d(true, AD_LOG_TAG, "adClose");
            Scene::Unlock();
        },
        earnedEvent);
}

void Tavlor::GainRewardRotate()
{
    isRewardedRotate = true;
    SetActive(rotateButton, true);
    SetRotateToggle(true, false);
    SetActive(rotateButtonInactive, false);
    if (blockManager) {
        blockManager->SetIsRotateMode(true);
        blockManager->StartIndicator();
        blockManager->StartIndicatorRing();
    }
    OnRotateMode();
    engine::Routines::StopByName(this, "CoVideoTimer");
    engine::Routines::StartByName(this, "CoVideoTimer");
    GrantAttribution("rotate");
}

engine::Routine Tavlor::CoVideoTimer()
{
    videoTimer = 0;
    SetActive(rotateVideoButton, false);
    while (videoTimer < SHOW_VIDEO_TIME) {
        co_await engine::WaitSeconds{1.0f};
        videoTimer += 1;
    }
    engine::WaitUntil starsLanded([this] { return !board || board->StarAnimCount() == 0; });
    co_await starsLanded;
    while (!isPossibleVideo) {
        co_await engine::WaitSeconds{VIDEO_RETRY_SECONDS};
        SetIsPossibleVideo();
    }
    ShowRotateVideoButton();
}

// ---- difficulty, fits and the magic block ----

const puzzle::BlockManager::DifficultyTable* Tavlor::GetDifficulty(int placedBlockCount)
{
    const std::string name = TavlorRules::DifficultyName(engine::Preferences::GetInt(PLAYED_GAME_COUNT_KEY, 0),
                                                         placedBlockCount, fillrate, puzzle::TLHelper::BaseSetNumber());
    if (name.empty()) {
        return nullptr;
    }
    SetCurrentDifficulty(name);
    const std::shared_ptr<::Data::Root> root = ::Data::Root::Data();
    if (!root || !root->gameData) {
        return nullptr;
    }
    const ::Data::GameData& data = *root->gameData;
    if (name == "special") {
        return &data.difficulty_special;
    }
    if (name == "easy") {
        return &data.difficulty_easy;
    }
    if (name == "normal") {
        return &data.difficulty_normal;
    }
    return &data.difficulty_hard;
}

int Tavlor::CheckCanPlaceCurrentBlocksOnBoard(const Block& b)
{
    if (!board) {
        return 0;
    }
    const puzzle::IntGrid& matrix = b.Matrix();
    const int rows = matrix.Rows();
    const int columns = matrix.Columns();
    const int width = board->Width();
    const int height = board->Height();
    std::vector<int> offsets;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            if (matrix.At(i, j) != 0) {
                offsets.push_back(width * i + j);
            }
        }
    }
    const auto& tiles = board->Tiles();
    int fits = 0;
    for (int index = 0; index < static_cast<int>(tiles.size()); ++index) {
        const int column = index % width;
        const int row = index / width;
        if (row + rows > height || column + columns > width) {
            continue;
        }
        const bool fit = std::all_of(offsets.begin(), offsets.end(), [&](int offset) {
            const auto& tile = tiles[static_cast<std::size_t>(index + offset)];
            return tile && tile->CanPlaceBlock();
        });
        if (!fit) {
            continue;
        }
        fits += 1;
        if (hintIndices.empty()) {
            AddHintBlock(index, offsets);
        }
    }
    return fits;
}

void Tavlor::AddHintBlock(int boardTileIndex, const std::vector<int>& blockIndices)
{
    for (int offset : blockIndices) {
        hintIndices.push_back(boardTileIndex + offset);
    }
}

void Tavlor::ShowHintBlock()
{
    if (board) {
        board->ShowHintBlock(hintIndices);
    }
}

void Tavlor::DetermineMagicBlockType()
{
    bool hasSquare = false;
    bool hasRewardSquare = false;
    if (blockManager) {
        for (const auto& piece : blockManager->Blocks()) {
            if (IsLent(piece)) {
                hasSquare = hasSquare || piece->Type() == TLConst::BLOCK_TYPE::T9_1;
                hasRewardSquare = hasRewardSquare || piece->Type() == TLConst::BLOCK_TYPE::R9_1;
            }
        }
    }
    magicBlockType = hasRewardSquare && !hasSquare ? TLConst::BLOCK_TYPE::R9_1 : TLConst::BLOCK_TYPE::T9_1;
}

int Tavlor::GetPlaceableBlockCount()
{
    hintIndices.clear();
    DetermineMagicBlockType();
    if (!blockManager) {
        return 0;
    }
    const bool rotateMode = blockManager->IsRotateMode();
    int placeable = 0;
    int totalFits = 0;
    for (const auto& piece : blockManager->Blocks()) {
        if (!IsLent(piece)) {
            continue;
        }
        const int fits = CheckCanPlaceCurrentBlocksOnBoard(*piece);
        float alpha = 1.0f;
        if (fits <= 0) {
            alpha = rotateMode ? 1.0f : DIM_ALPHA;
            if (piece->Type() == magicBlockType && !IsUsedMagicBlock()) {
                engine::Routines::Start(this, CoShowVideoButton(piece, MAGIC_OFFER_DELAY));
            }
        } else {
            placeable += 1;
            totalFits += fits;
            if (piece->Type() == magicBlockType) {
                piece->SetIsEnabledVideoButton(false);
            }
        }
        TintPiece(*piece, alpha);
    }
    if (totalFits == 1 && !isTutorialMode) {
        ShowHintBlock();
    }
    return placeable;
}

bool Tavlor::GetPlaceableByRotate()
{
    hintIndices.clear();
    if (!blockManager) {
        return false;
    }
    bool any = false;
    for (const auto& piece : blockManager->Blocks()) {
        if (!IsLent(piece)) {
            continue;
        }
        for (int turn = 0; turn < 4; ++turn) {
            piece->RotateMatrix();
            if (CheckCanPlaceCurrentBlocksOnBoard(*piece) > 0) {
                any = true;
            }
        }
    }
    if (any) {
        ShowHintBlock();
    }
    return any;
}

void Tavlor::checkAllBlocksCanPlace()
{
    if (!blockManager) {
        return;
    }
    for (const auto& piece : blockManager->Blocks()) {
        if (IsLent(piece)) {
            TintPiece(*piece, CheckCanPlaceCurrentBlocksOnBoard(*piece) <= 0 ? DIM_ALPHA : 1.0f);
        }
    }
}

int Tavlor::CheckFillrateOnBoard() const
{
    if (!board) {
        return 0;
    }
    const int cells = static_cast<int>(board->Tiles().size());
    return TavlorRules::FillRate(cells - GetEmptyTileOnBoard(), cells);
}

int Tavlor::GetEmptyTileOnBoard() const
{
    if (!board) {
        return 0;
    }
    const auto& tiles = board->Tiles();
    const auto filled = std::count_if(tiles.begin(), tiles.end(), [](const auto& tile) { return tile && tile->HasBlock(); });
    return static_cast<int>(tiles.size()) - static_cast<int>(filled);
}

bool Tavlor::IsPossibleMagicBlock() const { return TavlorServices::IsOnline() && TavlorServices::CanShowRewardAd(); }

bool Tavlor::IsUsedMagicBlock()
{
    if (engine::Preferences::GetInt("isUsedMagicBlock", 0) == 0) {
        return false;
    }
    const int currentSet = TavlorRules::SetNumberFor(Record().placedBlockCount);
    if (currentSet - lastSetNumberUsedMagicBlock <= MAGIC_WINDOW_SETS) {
        return true;
    }
    engine::Preferences::SetInt("isUsedMagicBlock", 0);
    return false;
}

void Tavlor::SetIsUsedMagicBlock(bool value)
{
    engine::Preferences::SetInt("isUsedMagicBlock", value ? 1 : 0);
    if (value) {
        lastSetNumberUsedMagicBlock = TavlorRules::SetNumberFor(Record().placedBlockCount);
    }
}

engine::Routine Tavlor::CoShowVideoButton(engine::Handle<Block> block, float time)
{
    if (!IsPossibleMagicBlock()) {
        co_return;
    }
    co_await engine::WaitSeconds{time};
    const bool magicMode = blockManager && blockManager->IsMagicBlockMode();
    const bool idle = currentMouseState == MOUSE_STATE::NONE || currentMouseState == MOUSE_STATE::UP;
    if (!block || gameState != GAME_STATE::PLAY || magicMode || !idle || CheckCanPlaceCurrentBlocksOnBoard(*block) > 0) {
        co_return;
    }
    engine::WaitUntil settled([block] { return !block || !block->IsSnapping(); });
    co_await settled;
    if (!block) {
        co_return;
    }
    block->SetIsEnabledVideoButton(true);
    if (engine::Preferences::GetInt("is_show_magicblock_video", 0) == 0) {
        TavlorServices::LogEvent("VideoAds", "Show", "MagicBlock");
        engine::Preferences::SetInt("is_show_magicblock_video", 1);
    }
}

void Tavlor::OnClickVideoMagicBlock(Block* block)
{
    if (!block) {
        return;
    }
    engine::Handle<Block> handle(block);
    if (!IsPossibleMagicBlock()) {
        block->SetIsEnabledVideoButton(false);
        Scene::ShowPopup("WarningPopup");
        return;
    }
    if ((board && board->StarAnimCount() > 0) || gameState != GAME_STATE::PLAY) {
        return;
    }
    const auto watch = [this, handle] {
        const engine::Handle<Tavlor> self(this);
        ShowVideoAdRotate(
            "MagicBlock",
            [self, handle](bool earned) {
                if (self && handle && earned) {
                    self->GainRewardMagicBlock(handle.get());
                }
            },
            "ad_magic_reward_earned");
    };
    const int shown = engine::Preferences::GetInt(REWARD_VIDEO_MAGIC_BLOCK_SHOW_COUNT_KEY, 0);
    if (shown >= MAX_MAGIC_POPUP_COUNT) {
        watch();
        return;
    }
    engine::Preferences::SetInt(REWARD_VIDEO_MAGIC_BLOCK_SHOW_COUNT_KEY, shown + 1);
    engine::Preferences::Save();
    Scene::ShowPopup("MagicBlockPopup", shown, [this, handle, shown, watch](const std::any& result) {
        const bool* accepted = std::any_cast<bool>(&result);
        if (!accepted || !*accepted || !handle) {
            return;
        }
        if (shown == 0) {
            GainRewardMagicBlock(handle.get());
        } else if (IsPossibleMagicBlock()) {
            watch();
        } else {
            handle->SetIsEnabledVideoButton(false);
            Scene::ShowPopup("WarningPopup");
        }
    });
}

void Tavlor::GainRewardMagicBlock(Block* block)
{
    if (!block || !blockManager) {
        return;
    }
    SetActive(rotateVideoButton, false);
    blockManager->SetIsMagicBlockMode(true);
    SetEnbaleRotateButton(false);
    const TLConst::BLOCK_TYPE type = block->Type();
    for (const auto& piece : blockManager->Blocks()) {
        if (!IsLent(piece)) {
            continue;
        }
        if (piece->Type() == type) {
            piece->ChangeToMagicBlock();
            piece->SetIsEnabledVideoButton(false);
            TintPiece(*piece, 1.0f);
        } else {
            piece->SetEnableCollider(false);
            TintPiece(*piece, DIM_ALPHA);
        }
    }
    // The first magic block ever shows the player where it goes.
    if (engine::Preferences::GetInt(REWARD_VIDEO_MAGIC_BLOCK_SHOW_COUNT_KEY, 0) == 1) {
        StartMagicBlockTutorial(*block);
    }
    GrantAttribution("magicblock");
}

void Tavlor::StartMagicBlockTutorial(const Block& block)
{
    StopMagicBlockTutorial();
    if (!board) {
        return;
    }
    const puzzle::Board::TileList window = board->GetMaxSquare3X3Tiles();
    if (window.size() <= LESSON_CENTRE_CELL || !window[LESSON_CENTRE_CELL]) {
        return;
    }
    HandManager* hand = VTPool::GetItem<HandManager>(HandManager::kTemplateName, scoreFeedbackContainer.get());
    if (!hand) {
        return;
    }
    handManager = hand;
    const engine::Vec3 centre = window[LESSON_CENTRE_CELL]->transform().position();
    hand->StartAnimation(block.transform().position(), centre);
    hand->SetPositionBG(transform().position() + LESSON_BACKDROP_SHIFT);
    hand->SetPositionMask(centre + LESSON_MASK_SHIFT);
    hand->SetPositionDashBound(centre + LESSON_OUTLINE_SHIFT);
}

void Tavlor::StopMagicBlockTutorial()
{
    HandManager* hand = handManager.get();
    handManager = engine::Handle<HandManager>();
    if (!hand) {
        return;
    }
    hand->StopAnimation();
    VTPool::Abandon(hand->sceneObject());
}

HandManager* Tavlor::MagicBlockHand() const { return handManager.get(); }

int Tavlor::GetStageLevel() { return VTCommon::VTTool::Rand(0, SEED_RANGE); }

} // namespace Vantrel
