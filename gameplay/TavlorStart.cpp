// The game controller's starts: a new game, a resumed game from its save, the tutorial boards,
// a restart, and the reports and banner that go with a start.
#include "gameplay/Tavlor.h"

#include <memory>

#include "engine/core/SceneObjectHelpers.h"
#include "engine/routine/Routines.h"
#include "engine/routine/Waits.h"
#include "engine/storage/Preferences.h"
#include "engine/tween/Tweens.h"
#include "framework/Debugger.h"
#include "framework/Profile.h"
#include "framework/VTRegenTimer.h"
#include "gameplay/ScoreFeedback.h"
#include "gameplay/ScoreUtil.h"
#include "gameplay/TavlorServices.h"
#include "gameplay/TavlorTuning.h"
#include "gameplay/TutorialManager.h"
#include "puzzle/Data/Root.h"
#include "puzzle/VTTool.h"
#include "shell/VTSoundHelper.h"

namespace Vantrel {

using puzzle::Block;

using namespace TavlorTuning;

namespace {

constexpr float TUTORIAL_NEXT_WAIT = 1.0f;
constexpr int BANNER_MIN_ASPECT = 2;
constexpr int TUTORIAL_BOARD_SCORE = 100;

} // namespace

// ---- game starts ----

void Tavlor::Init()
{
    gameState = GAME_STATE::PLAY;
    // Without the key this is the first full game: the key is written and the score collected so
    // far is carried into it. Later games start from 0.
    if (engine::Preferences::HasKey(FINISH_TUTORIAL_KEY)) {
        currentScore = 0;
    } else {
        engine::Preferences::SetInt(FINISH_TUTORIAL_KEY, 1);
    }
    ::Data::InstantSave& record = Record();
    // Fresh for every new game: drawn from the seeded sequence, it would follow from the last
    // game's seed and every install would play the same games.
    record.savefirstSeed = VTCommon::VTTool::UnseededRange(0, SEED_RANGE);
    // The same value goes into the record and the generator, so the record names the seed this
    // game's sequence began with.
    VTCommon::VTTool::SetSeed(record.savefirstSeed);
    engine::Preferences::SetInt("SHOW_CONTINUE_B", 0);
    record.placedBlockCount = 0;
    record.didContinued = false;
    SetIsUsedMagicBlock(false);
    SetDidAchieveHighscore(false);
    SetCurrentDifficulty("normal");
    elapsedTime = 0.0f;
    SetPlayTime(0.0f);
    SetSetNumber(1);
    SetFillrate(0);
    usedRotateCount = 0;
    gainedStarCount = 0;
    SetGaugeCount(0);
    SetRotateChargeCount(0);
    // Starts at the limit, so the first video offer of a game waits for the other conditions but
    // not for the timer.
    videoTimer = SHOW_VIDEO_TIME;
    isRewardedRotate = false;
    SetEnbaleRotateButton(true);
    engine::SetShown(newBestImage, false);
    engine::Preferences::SetInt("is_show_magicblock_video", 0);
    TavlorServices::ExpireTimedRewards();
}

// Redraws everything that depends on the gauge after a start. SetupGaugeCount has to run before
// the last line, because it decides isRotateEnable.
void Tavlor::RefreshGauge()
{
    if (OnRotateCountChanged) {
        OnRotateCountChanged(usedRotateCount, gainedStarCount);
    }
    SetupGaugeCount();
    SetBadge(rotateChargeCount);
    engine::SetShown(readyLooping, isRotateEnable);
}

void Tavlor::RebuildBoard(int width, int height, const Plan* plan)
{
    if (!board) {
        return;
    }
    // The old tiles are given up before any of the three ways of filling the board runs.
    board->AbandonAllTiles();
    const std::shared_ptr<::Data::Root> root = ::Data::Root::Data();
    // A given plan wins over the cheat board, so resumed and tutorial boards are not replaced by
    // test data. Each pointer is tested before it is followed.
    const bool cheatBoard = !plan && Profile::IsEnableCheat() && root && root->gameData && !root->gameData->board.empty();
    if (plan) {
        board->GenerateBoard(width, height, *plan);
    } else if (cheatBoard) {
        board->GenerateBoardFromData(width, height, root->gameData->board);
    } else {
        board->GenerateBoard(width, height);
    }
}

// The count is raised before CheckBanner, which compares it: the first game is seen there as 1.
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
    // Finishes running tweens before the board they may be moving is rebuilt. The overload with a
    // plan leaves out this step and the start sound.
    engine::Tweens::CompleteAll();
    StartNewGame(width, height, nullptr);
}

void Tavlor::NewGame(int width, int height, const Plan& plan)
{
    StartGameCommon();
    StartNewGame(width, height, &plan);
}

// Common path of both NewGame overloads; a null plan means an ordinary board. State is reset
// first, then the gauge, board and blocks are built from it, and only then is the game saved and
// announced.
void Tavlor::StartNewGame(int width, int height, const Plan* plan)
{
    if (board) {
        board->HideHintBlock();
    }
    // A routine left from the last game, such as CoVideoTimer, would otherwise go on changing the
    // values that Init sets below.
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
    // Sent after the board and blocks are ready, so the save belongs to the new game and not to
    // the one just left.
    SendToPlayScene(SAVE_GAME_MESSAGE, false);
    OnNewGame.Invoke();
    GetPlaceableBlockCount();
    SetIsPossibleVideo();
    TavlorServices::ResetBoosterBounce();
}

// Resumes a game without calling Init, which would clear the record that set number, fill rate,
// rotate and star counts are read from here. Gauge and charges come from preferences, the rest
// from the arguments.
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
    // Needs the restored gauge, and must come before the fit test below, which relies on the
    // isRotateEnable it works out.
    RefreshGauge();
    if (blockManager) {
        blockManager->TurnOnForSave(blockManageState);
    }
    RebuildBoard(width, height, &plan);
    Block::drawCount = drawedBlockCount;
    OnNewGame.Invoke();
    // A saved game may already be lost. Rotated placements are tried only if nothing fits as it
    // lies and a rotation is available; if that fails too, the game ends at once, except in the
    // tutorial.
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

// Builds the board for one tutorial step. Steps count from 0, and an index outside tutorialPlans
// logs a warning and gets an ordinary board, so the tutorial can go on.
void Tavlor::NewGameForTutorial(int width, int height, int stepIdx)
{
    isNewUserFirstPlay = true;
    gameState = GAME_STATE::PLAY;
    Record().placedBlockCount = 0;
    SendToPlayScene(SAVE_GAME_MESSAGE, false);
    if (stepIdx >= 0 && stepIdx < static_cast<int>(tutorialPlans.size())) {
        tutorialPlan = tutorialPlans[static_cast<std::size_t>(stepIdx)];
        // Points still showing from the previous step would otherwise hang over the new board.
        DismissScoreFeedback();
        RebuildBoard(width, height, &tutorialPlan);
    } else {
        Diagnostics::Debugger::LogWarning("Tavlor: no tutorial board for step " + std::to_string(stepIdx));
        RebuildBoard(width, height, nullptr);
    }
    if (blockManager) {
        blockManager->TurnOnForTutorial(stepIdx);
    }
    GetPlaceableBlockCount();
    engine::SetShown(rotateVideoButton, false);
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
    // Keeps the size of the current board; the default side is used only when there is no board.
    NewGame(board ? board->Width() : puzzle::Board::DEFAULT_SIDE, board ? board->Height() : puzzle::Board::DEFAULT_SIDE);
}

void Tavlor::DismissScoreFeedback()
{
    engine::SceneObject* container = scoreFeedbackContainer.get();
    if (!container) return;
    for (ScoreFeedback* shown : container->GetComponentsInChildren<ScoreFeedback>()) {
        shown->Dismiss();
    }
}

// Moves the tutorial on once the last move has played out: one frame, then all stars landed, then
// one second. Past the last plan it leaves the tutorial and starts a normal game.
engine::Routine Tavlor::coNextStep()
{
    if (auto* page = dynamic_cast<TutorialManager*>(tutorial.get())) {
        page->SetActiveBoardMask();
    }
    // Read before the waits, so the step chosen now is the one that gets built.
    const int stepIdx = tutorial ? tutorial->CurrentStep() : 0;
    co_await engine::NextFrame{};
    engine::WaitUntil starsLanded([this] { return !board || board->StarAnimCount() == 0; });
    co_await starsLanded;
    co_await engine::WaitSeconds{TUTORIAL_NEXT_WAIT};
    if (stepIdx < static_cast<int>(tutorialPlans.size())) {
        NewGameForTutorial(puzzle::Board::DEFAULT_SIDE, puzzle::Board::DEFAULT_SIDE, stepIdx);
    } else {
        // Cleared before NewGame, because scoring and the video offer behave differently in
        // tutorial mode.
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
    // Integer division rounds down, so 1080 x 1920 gives 1 and no banner, while 1080 x 2340 gives
    // 2 and loads one. The width test prevents a division by zero, and a new user's first counted
    // game stays without a banner.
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

// Sends the event for the first reward only. The flag is shared by all types, so after a "rotate"
// reward no other type is sent either.
void Tavlor::GrantAttribution(const std::string& type)
{
    if (engine::Preferences::GetInt("isFirstRewarded", 0) != 0) {
        return;
    }
    engine::Preferences::SetInt("isFirstRewarded", 1);
    TavlorServices::Attribution("af_video_received", "af_video_type", type);
}

} // namespace Vantrel
