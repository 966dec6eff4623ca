// The game controller's last moves: the continue offer when no piece of the hand fits, the
// rewarded continue and its board shake, and the end of game with its totals, reports,
// effects and the result popup.
#include "gameplay/Tavlor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/SceneObjectHelpers.h"
#include "engine/routine/Routines.h"
#include "engine/routine/Waits.h"
#include "engine/storage/Preferences.h"
#include "framework/Debugger.h"
#include "framework/SceneNodeExt2.h"
#include "gameplay/ContinuePopupHandler.h"
#include "gameplay/ResultPopupParam.h"
#include "gameplay/TavlorRules.h"
#include "gameplay/TavlorServices.h"
#include "puzzle/TLHelper.h"
#include "shell/AdsShellServices.h"
#include "shell/Scene.h"
#include "shell/VTSoundHelper.h"

namespace Vantrel {

namespace {

// Pause in seconds before the continue popup opens. The routine stays suspended for it, so the
// player may still be holding a piece when it ends.
constexpr float OFFER_WAIT = 1.0f;
constexpr float SHAKE_WAIT = 1.0f;
constexpr float SHAKE_SECONDS = 0.5f;
constexpr engine::Vec2 SHAKE_OFFSET{0.5f, 0.5f};
constexpr float CONTINUE_B_DELAY = 1.5f;
constexpr float CONTINUE_B_SCORE_SECONDS = 1.0f;
constexpr float CONTINUE_B_SHARE = 0.3f;
constexpr float MUSIC_FADE = 0.5f;
constexpr float GREY_DELAY = 0.5f;
constexpr float GREY_SECONDS = 1.5f;
constexpr float TROPHY_SECONDS = 3.5f;
constexpr float APPLAUSE_DELAY = 0.5f;
constexpr float RESULT_WAIT = 0.7f;
// A gap of up to 0.3 of the stored best counts as no change. The next 0.7 of it stretches over the
// full 100, so a gap as large as the best itself reaches the limit.
constexpr float QUALITY_THRESHOLD = 0.3f;
constexpr float QUALITY_RANGE = 0.7f;
constexpr float QUALITY_LIMIT = 100.0f;
// The first of these is the lowest game count that can qualify, and the second makes later counts
// qualify at regular steps.
constexpr int HAVINGFUN_MIN_GAMES = 4;
constexpr int HAVINGFUN_PERIOD = 15;
constexpr int MUSIC_CHANNEL = 0;

constexpr const char* ANIMATE_CONTINUE_B = "AnimateContinueBScore";
constexpr const char* PLAY_APPLAUSE = "coPlaySoundApplause";
constexpr const char* LEADERBOARD_ID = "com.vantrel.ap.zentilor.highscore";
constexpr const char* CONTINUE_EARNED_EVENT = "ad_continue_reward_earned";
constexpr const char* GAME_CONTINUE_EVENT = "game_continue";
constexpr const char* PLAYINFO_EVENT = "playinfo";
constexpr const char* VIDEO_ADS_EVENT = "VideoAds";

// Adds to a stored counter and treats a missing key as 0. The sum goes through AddScore instead of
// a plain addition. Nothing here calls Save, so a caller that needs the value written out at once
// must do so itself.
void AddToCounter(const char* key, int amount)
{
    engine::Preferences::SetInt(key, TavlorRules::AddScore(engine::Preferences::GetInt(key, 0), amount));
}

// Whole seconds of a play time, held within the integer range.
int WholeSeconds(float seconds)
{
    // The negated test also catches NaN, which fails the comparison and gives 0. Casting it to int
    // would be undefined.
    if (!(seconds > 0.0f)) {
        return 0;
    }
    // The largest int has no exact float form and rounds up to 2147483648. Comparing with >=
    // therefore keeps that value, which would not fit, away from the cast.
    constexpr float LIMIT = static_cast<float>(std::numeric_limits<int>::max());
    return seconds >= LIMIT ? std::numeric_limits<int>::max() : static_cast<int>(seconds);
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// The result popup closes with its choice as a string.
bool IsRetry(const std::any& result)
{
    // The pointer form of any_cast gives null instead of throwing when the value is empty or of
    // another type, so such a close counts as no retry.
    const auto* text = std::any_cast<std::string>(&result);
    return text && *text == ResultPopupParam::kRetry;
}

} // namespace

// ---- the continue offer ----

bool Tavlor::IsPossibleContinue() const
{
    // The first continue is earned by score. Once the record shows it was used, what decides is
    // the stored counter of the second kind, and the score no longer matters.
    if (!Record().didContinued) {
        return currentScore >= puzzle::TLHelper::ContinueNeedScore();
    }
    return IsPossibleContinueB();
}

bool Tavlor::IsPossibleContinueB() const
{
    // Needs a continue already used in this record and a counter still at 0. GainRewardContinue
    // raises the counter when it grants this kind, which closes the offer until the counter is 0
    // again.
    return Record().didContinued && engine::Preferences::GetInt(SHOW_CONTINUE_B_KEY, 0) == 0;
}

int Tavlor::ContinueBBonus(int storedBest)
{
    // A stored best below 0 can only come from a damaged store; it earns the least bonus.
    const float share = static_cast<float>(std::max(storedBest, 0)) * CONTINUE_B_SHARE;
    // The fraction is cut off and one point added, so the bonus is at least 1. A best of 1234
    // gives 370.2, then 370, then 371; a best of 0 gives 1.
    return static_cast<int>(share) + 1;
}

// Decides between the offer and the end. With a continue possible, the player online and an ad
// ready, it opens the popup and leaves the outcome to the popup's callback. In the other cases it
// runs the end of game to its finish.
engine::Routine Tavlor::coNoPieceFits()
{
    // Both answers are taken before the end of game runs and are reused after it, so the report
    // below describes the situation at the moment no piece fitted.
    const bool mayContinue = IsPossibleContinue();
    const bool online = TavlorServices::IsOnline();
    if (mayContinue) {
        SetGameState(GAME_STATE::CONTINUE);
        if (online && TavlorServices::CanShowRewardAd()) {
            co_await engine::WaitSeconds{OFFER_WAIT};
            // A piece picked up during the wait goes back to its seat before the popup covers the
            // board.
            if (selectedBlock && currentMouseState != MOUSE_STATE::UP) {
                ResetSelectedBlockWithSound(false);
            }
            OpenContinuePopup();
            co_return;
        }
    }
    engine::Routine end = coProcessEndGame();
    co_await end;
    // Reached with a possible continue and a connection only when no ad was ready, since the other
    // path has already returned. That is the case reported as a failed request.
    if (mayContinue && online) {
        AdsShellServices::LogEvent(VIDEO_ADS_EVENT, {"RequestFail", "Continue"});
    }
}

void Tavlor::OpenContinuePopup()
{
    // The popup can outlive the controller, so the callback holds a handle and tests it instead of
    // capturing a bare this.
    const engine::Handle<Tavlor> self(this);
    const bool shown = Scene::ShowPopup(ContinuePopupHandler::kPopupName, currentScore, [self](const std::any& result) {
        if (self) {
            self->OnContinuePopupClosed(result);
        }
    });
    if (!shown) {
        // Without the popup there is nobody to accept the offer: the game ends.
        Diagnostics::Debugger::LogWarning("Tavlor: no continue popup; the game ends");
        EndGame();
    }
}

void Tavlor::OnContinuePopupClosed(const std::any& result)
{
    // Anything other than a bool holding true, including an empty result, counts as a refusal and
    // ends the game.
    const bool* playOn = std::any_cast<bool>(&result);
    if (playOn && *playOn) {
        ShowVideoAd();
    } else {
        EndGame();
    }
}

void Tavlor::ShowVideoAd() { engine::Routines::Start(this, coShowVideoAd()); }

// Shows the ad and turns its outcome into a continue or an end of game. The scene stays locked
// from just before the request until the close callback, which unlocks it in both cases.
engine::Routine Tavlor::coShowVideoAd()
{
    co_await engine::NextFrame{};
    // Tested again because the connection may have gone while the popup was open. It comes before
    // the lock, so this early exit has nothing to release.
    if (!TavlorServices::IsOnline()) {
        EndGame();
        co_return;
    }
    Scene::Lock();
    // Both callbacks run on the main thread, the grant first, so the close reads the flag
    // the grant left whatever order the ad host reported them in.
    auto earned = std::make_shared<bool>(false);
    const engine::Handle<Tavlor> self(this);
    TavlorServices::ShowRewardAd(
        [self, earned] {
            *earned = true;
            if (self) {
                self->GainRewardContinue();
            }
        },
        [self, earned] {
            // A close without a grant ends the game. After a grant the game is already running
            // again, and only the unlock is left to do.
            if (!*earned && self) {
                self->EndGame();
            }
            Scene::Unlock();
        },
        CONTINUE_EARNED_EVENT);
}

// Puts the game back into play and records which continue was used. The shake routine it starts
// makes room on the board and judges again whether a piece fits.
void Tavlor::GainRewardContinue()
{
    TavlorServices::StatsEvent(GAME_CONTINUE_EVENT);
    engine::Routines::Start(this, coAnimateShake());
    SetGameState(GAME_STATE::PLAY);
    // Tested before didContinued is written. If the flag were set first, the very first continue
    // would already pass as the second kind and earn the bonus too.
    if (IsPossibleContinueB()) {
        StartNamedRoutine(ANIMATE_CONTINUE_B, [this]() -> engine::Routine { return coDelayedContinueBScore(); });
        AddToCounter(SHOW_CONTINUE_B_KEY, 1);
    } else {
        Record().didContinued = true;
    }
    GrantAttribution("continue");
}

engine::Routine Tavlor::coDelayedContinueBScore()
{
    // At 1.5 seconds the bonus starts after the 1 second pause that precedes the shake, so the two
    // do not begin together.
    co_await engine::WaitSeconds{CONTINUE_B_DELAY};
    AnimateContinueBScore();
}

void Tavlor::AnimateContinueBScore()
{
    UpdateScore(ContinueBBonus(engine::Preferences::GetInt(HIGHSCORE_KEY, 0)), CONTINUE_B_SCORE_SECONDS);
}

// Frees cells after a continue, then checks the hand. It holds its own scene lock from start to
// end, so no piece can be moved while the board changes under it.
engine::Routine Tavlor::coAnimateShake()
{
    Scene::Lock();
    // The tiles are chosen before the wait and removed after it. The board is tested again further
    // down because it may be gone by then.
    const puzzle::Board::TileList targets = board ? board->GetMaxSquareTiles() : puzzle::Board::TileList{};
    co_await engine::WaitSeconds{SHAKE_WAIT};
    if (cam) {
        VTCommon::SceneNodeExt2::Shake(*cam->sceneObject(), SHAKE_SECONDS, SHAKE_OFFSET);
    }
    VTSoundHelper::Play("remove");
    if (board) {
        board->RemoveRandomSquare(targets);
    }
    // The fill rate is recomputed and the history saved after the removal, so a resumed game finds
    // the cells already freed.
    SetFillrate(CheckFillrateOnBoard());
    SendToPlayScene(SAVE_HISTORY_MESSAGE, true);
    bool someFit = GetPlaceableBlockCount() > 0;
    // Turning the pieces is tried only when none fits as it lies and rotation is available.
    if (!someFit && isRotateEnable) {
        someFit = GetPlaceableByRotate();
    }
    // The freed cells may still not be enough; then the game ends after all, except in the
    // tutorial.
    if (!someFit && !isTutorialMode) {
        EndGame();
    }
    Scene::Unlock();
}

// ---- the end of game ----

void Tavlor::EndGame() { engine::Routines::Start(this, coProcessEndGame()); }

// Rates a score against the best stored before it, from -100 to 100. With a best of 1000, a score
// of 1500 gives (500 - 300) / 700 * 100, cut to 28, and a score of 200 gives -71. A score of 1200
// stays within the threshold and gives 0.
int Tavlor::LevelQuality(int score, int storedBest)
{
    const float s = static_cast<float>(score);
    const float h = static_cast<float>(storedBest);
    const float gap = std::fabs(s - h);
    // Written so that 0 / 0 (no best, no score) gives no quality at all.
    if (!(gap / h > QUALITY_THRESHOLD)) {
        return 0;
    }
    const float sign = s < h ? -1.0f : 1.0f;
    const float quality = (gap - QUALITY_THRESHOLD * h) * sign / (QUALITY_RANGE * h) * QUALITY_LIMIT;
    // With a best of 0 and a score above it the division gives infinity, which the clamp turns
    // into 100 before the cast to int.
    return static_cast<int>(std::clamp(quality, -QUALITY_LIMIT, QUALITY_LIMIT));
}

void Tavlor::ReportOSTRELLog()
{
    const ::Data::InstantSave& record = Record();
    // The double modulo keeps the remainder from going negative if the count is. On a multiple of
    // the set size the result is a whole set, not 0, because a fresh hand has just been dealt.
    const int left = TavlorRules::PIECES_PER_SET
                     - ((record.placedBlockCount % TavlorRules::PIECES_PER_SET) + TavlorRules::PIECES_PER_SET)
                           % TavlorRules::PIECES_PER_SET;
    const std::pair<const char*, std::string> values[] = {
        {"Score", std::to_string(currentScore)},
        {"Playtime", std::to_string(WholeSeconds(playTime))},
        {"Special", TrueFalse(currentDifficulty == "special")},
        {"GetStar", std::to_string(gainedStarCount)},
        {"Continue", TrueFalse(record.didContinued)},
        {"SetNumber", std::to_string(setNumber)},
        {"Occupied", std::to_string(fillrate)},
        {"Rotate", std::to_string(usedRotateCount)},
        {"BlockLeft", std::to_string(left)},
    };
    // Sends one event per pair, all under the same event name.
    for (const auto& [name, value] : values) {
        AdsShellServices::LogEvent(PLAYINFO_EVENT, {name, value});
    }
}

void Tavlor::ReportLeaderboard() { TavlorServices::ReportLeaderboard(LEADERBOARD_ID, currentScore); }

bool Tavlor::CheckCanShowHavingFunPopup()
{
    // Nothing happens once the mark is stored, or while there is no best score yet.
    if (engine::Preferences::GetInt(HAVINGFUN_SHOW_COUNT_KEY, 0) != 0 || engine::Preferences::GetInt(HIGHSCORE_KEY, 0) == 0) {
        return false;
    }
    UpdateHighScore();
    const int played = engine::Preferences::GetInt(PLAYED_GAME_COUNT_KEY, 0);
    // The period picks games 15, 30, 45 and so on. A new best qualifies from game 4 onwards.
    if (played >= HAVINGFUN_MIN_GAMES && (played % HAVINGFUN_PERIOD == 0 || didAchieveHighscore)) {
        engine::Preferences::SetInt(HAVINGFUN_SHOW_COUNT_KEY, 1);
        engine::Preferences::Save();
    }
    return false;
}

// Adds this game to the lasting counters. It must run before ReportLevelQuality, which reads the
// played count with this game included.
void Tavlor::StoreEndOfGameTotals()
{
    AddToCounter(TOTAL_GAINED_STAR_KEY, gainedStarCount);
    AddToCounter(ACHIEVED_STAR_COUNT_KEY, gainedStarCount);
    AddToCounter(ACHIEVED_ROTATE_COUNT_KEY, usedRotateCount);
    engine::Preferences::Save();
    AddToCounter(PLAYED_GAME_COUNT_KEY, 1);
    engine::Preferences::Save();
}

void Tavlor::ReportLevelQuality()
{
    const int played = engine::Preferences::GetInt(PLAYED_GAME_COUNT_KEY, 0);
    // Read before UpdateHighScore runs in coProcessEndGame. Afterwards the stored best would
    // already contain this score, and the comparison would lose its meaning.
    const int best = engine::Preferences::GetInt(HIGHSCORE_KEY, 0);
    AdsShellServices::LogEvent("LevelQuality", {std::to_string(played), currentScore > best ? "1" : "0",
                                                std::to_string(LevelQuality(currentScore, best)),
                                                std::to_string(currentScore), std::to_string(best)});
}

// Runs the whole end in a fixed order: state and held piece, reports and totals, the new best, the
// effects, then the popup. A routine awaiting it resumes after the closing wait and not when the
// popup closes.
engine::Routine Tavlor::coProcessEndGame()
{
    SetGameState(GAME_STATE::OVER);
    // A piece still in the hand is put back first, and the other pieces get their colliders back,
    // so the end does not leave the hand half lifted.
    if (selectedBlock) {
        SetEnableNonSelectedBlocksCollider(true);
        ResetSelectedBlockWithSound(false);
    }
    AdsShellServices::EndStageEvent(true, -1);
    OnEndGame.Invoke();
    VTSoundHelper::StopBGM(MUSIC_CHANNEL, true, MUSIC_FADE);
    ReportOSTRELLog();
    StoreEndOfGameTotals();
    ReportLevelQuality();
    UpdateHighScore();
    if (didAchieveHighscore) {
        ReportLeaderboard();
    }
    // Built after UpdateHighScore, so the popup receives the best as it stands with this game
    // counted.
    const ResultPopupParam param{currentScore, engine::Preferences::GetInt(HIGHSCORE_KEY, 0), didAchieveHighscore};
    CheckCanShowHavingFunPopup();
    engine::Routine effect = coShowEndGameEffect();
    co_await effect;
    if (didAchieveHighscore && !isTutorialMode) {
        engine::Routine trophyShow = coShowTrophy();
        co_await trophyShow;
    }
    const engine::Handle<Tavlor> self(this);
    if (!Scene::ShowPopup(ResultPopupParam::kPopupName, param, [self](const std::any& result) {
            if (self) {
                self->OnResultPopupClosed(result);
            }
        })) {
        Diagnostics::Debugger::LogWarning("Tavlor: no result popup to open");
    }
    // The routine lasts a little beyond the opening of the popup. A placement that led here and
    // still holds its lock keeps the scene locked for this time.
    co_await engine::WaitSeconds{RESULT_WAIT};
}

engine::Routine Tavlor::coShowEndGameEffect()
{
    // The lock covers both waits, 0.5 and 1.5 seconds, so input stays blocked for 2 seconds.
    Scene::Lock();
    co_await engine::WaitSeconds{GREY_DELAY};
    VTSoundHelper::Play("game_over_cartoon");
    if (board) {
        // Started on the board and not awaited: the greying runs beside this routine, which merely
        // allows it time.
        engine::Routines::Start(board.get(), board->coTileToGray());
    }
    co_await engine::WaitSeconds{GREY_SECONDS};
    Scene::Unlock();
}

// Hides the parts at the end but leaves the trophy object itself shown. OnResultPopupClosed later
// hides that object and turns the parts back on, so the next showing finds them ready.
engine::Routine Tavlor::coShowTrophy()
{
    engine::SetShown(trophy, true);
    VTSoundHelper::Play("fireworks");
    // Runs beside the trophy's own wait, so the applause comes half a second in and does not
    // lengthen the show.
    StartNamedRoutine(PLAY_APPLAUSE, [this]() -> engine::Routine { return coPlaySoundApplause(); });
    co_await engine::WaitSeconds{TROPHY_SECONDS};
    SetTrophyParts(false);
}

engine::Routine Tavlor::coPlaySoundApplause()
{
    co_await engine::WaitSeconds{APPLAUSE_DELAY};
    VTSoundHelper::Play("applause");
}

void Tavlor::SetTrophyParts(bool shown)
{
    engine::SetShown(trophyBG, shown);
    engine::SetShown(trophyNode, shown);
    // The loop goes over pointers to the handles, and each handle is tested before its renderer is
    // used.
    for (const engine::Handle<engine::Renderer>* part : {&ribbonTitle, &newText}) {
        if (*part) {
            (*part)->SetEnabled(shown);
        }
    }
}

void Tavlor::OnResultPopupClosed(const std::any& result)
{
    // Ready for the next new best.
    engine::SetShown(trophy, false);
    SetTrophyParts(true);
    ProcessResultPopupCallBack(result);
}

void Tavlor::ProcessResultPopupCallBack(const std::any& parm)
{
    // Any other choice leaves the finished game as it is and starts neither music nor a new round.
    if (!IsRetry(parm)) {
        return;
    }
    VTSoundHelper::PlayBGM("bgm", MUSIC_CHANNEL, true, true);
    // A retry keeps the size of the current board and falls back to the default side when there is
    // none.
    NewGame(board ? board->Width() : puzzle::Board::DEFAULT_SIDE, board ? board->Height() : puzzle::Board::DEFAULT_SIDE);
}

void Tavlor::StartNamedRoutine(const char* name, std::function<engine::Routine()> make)
{
    // Registering comes first because the start looks the routine up by name. The factory is moved
    // into the registered function, so it outlives this call, and it builds a new routine on each
    // start.
    engine::Routines::Register(this, name, [make = std::move(make)](const std::any&) { return make(); });
    engine::Routines::StartByName(this, name);
}

} // namespace Vantrel
