/*
 * Runs the play scene: starts, resumes, saves and clears games on the Tavlor controller, shows its
 * figures, opens popups and moves the competition icons. Buttons and the scene shell reach it
 * through the named messages registered in the constructor. OnEnterScene subscribes to the
 * controller's static events before it starts a game; OnLeaveScene and OnDestroy take the
 * subscriptions back. Saving, loading and clearing all work on the one record that Record returns,
 * and isPopupOpen tells the back key whether a popup is already up.
 */
#include "gameplay/PlaySceneHandler.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routines.h"
#include "engine/routine/Waits.h"
#include "engine/storage/Preferences.h"
#include "engine/tween/Tweens.h"
#include "framework/DateText.h"
#include "framework/LogAndroidGridge.h"
#include "framework/Profile.h"
#include "gameplay/InstantSaveFiller.h"
#include "gameplay/PlaySceneLayout.h"
#include "gameplay/PlaySceneServices.h"
#include "gameplay/SaveInstantData.h"
#include "gameplay/Tavlor.h"
#include "puzzle/Data/Root.h"
#include "puzzle/VTTool.h"
#include "shell/NetworkAlertPopHandler.h"
#include "shell/NetworkHelper.h"
#include "shell/Scene.h"
#include "shell/ScreenParam.h"
#include "shell/VTSoundHelper.h"

namespace Vantrel {

namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kMaxDateText = 16;
constexpr const char* kEmpty = "";
constexpr float kBannerFormShift = -0.5f;
constexpr float kPlaceholderIconScale = 0.45f;

void Kvz(const std::string& message) { LogAndroidGridge::d(true, PlaySceneHandler::kLogTag, message); }

// Turns a calendar date into a day number, so that a difference counts whole days across month
// ends: 31 January and 1 February are 1 apart. The date must be a real one; it is not checked
// here.
std::chrono::sys_days DayOf(int year, unsigned month, unsigned day) {
    return std::chrono::sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
}

std::string FormatSlashDate(int year, unsigned month, unsigned day) {
    // Ten characters and the terminator fit in the 16 bytes for a four-digit year, and snprintf
    // cuts off anything longer.
    char text[kMaxDateText];
    std::snprintf(text, sizeof text, "%04d/%02u/%02u", year, month, day);
    return text;
}

// "yyyy/MM/dd" read back strictly; anything else is not a date.
std::optional<std::chrono::sys_days> ParseSlashDate(const std::string& text) {
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    char tail = 0;
    if (text.size() > static_cast<std::size_t>(kMaxDateText)) return std::nullopt;
    // The trailing %c catches text after the day: a plain date gives 3 matches, a date with one
    // more character gives 4 and is refused.
    if (std::sscanf(text.c_str(), "%4d/%2u/%2u%c", &year, &month, &day, &tail) != 3) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
    // The scan takes any digits, so month 13 or 30 February gets this far and is refused here.
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days{date};
}

std::string TwoDigits(int value) {
    char text[kMaxDateText];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

void SetText(const engine::Handle<engine::TextRenderer>& label, const std::string& text) {
    // Labels are optional: an empty handle is skipped, so callers need no check of their own.
    if (engine::TextRenderer* renderer = label.get()) renderer->SetText(text);
}

}  // namespace

PlaySceneHandler::PlaySceneHandler() {
    Answer("OnDidEnterScene", [this] { OnDidEnterScene(); });
    Answer("OnEscape", [this] { OnEscape(); });
    Answer(Tavlor::SAVE_GAME_MESSAGE, [this] { SaveGame(); });
    Answer(Tavlor::SAVE_HISTORY_MESSAGE, [this](const std::any& arg) {
        // The pointer form of any_cast gives null for an argument of another type where the
        // reference form would throw, so such a message counts as false.
        const bool* flag = std::any_cast<bool>(&arg);
        SaveGameForHistory(flag ? *flag : false);
    });
    Answer("OnClickPause", [this] { OnClickPause(); });
    Answer("OnClickLeaderboard", [this] { OnClickLeaderboard(); });
    Answer("OnClickCollect", [this] { OnClickCollect(); });
    Answer("OnClickCompetition", [this] { OnClickCompetition(); });
    Answer("OnClickPlayInfo", [this] { OnClickPlayInfo(); });
    Answer("onClickCup", [this] { onClickCup(); });
    Answer("OnClickCheat", [this] { OnClickCheat(); });
    Answer("onHorRemovePropsClick", [this] { onHorRemovePropsClick(); });
    Answer("onVerRemovePropsClick", [this] { onVerRemovePropsClick(); });
    Answer("onSameColorRemovePropsClick", [this] { onSameColorRemovePropsClick(); });
    Answer("onBlockContainerRefreshPropsClick", [this] { onBlockContainerRefreshPropsClick(); });
}

// ---- lifecycle ----

void PlaySceneHandler::Start() {
    // Local time is used, so a new day starts at the player's own midnight.
    const CivilTime today = DateText::ToLocal(DateText::Now());
    CountReturnDay(today.year, static_cast<unsigned>(today.month), static_cast<unsigned>(today.day));
}

// A damaged count is bounded here, so that the next day's step can never overflow.
int PlaySceneHandler::StoredReturnDays() {
    const int stored = engine::Preferences::GetInt(kContinuousReturnDayKey, 0);
    if (stored < 0) {
        engine::Log::Warning("PlaySceneHandler: stored return-day count " + std::to_string(stored) +
                             " is negative; counting from 0");
        return 0;
    }
    if (stored >= kMaxReturnDays) {
        engine::Log::Warning("PlaySceneHandler: stored return-day count " + std::to_string(stored) +
                             " is out of range; held at " + std::to_string(kMaxReturnDays - 1));
        // One below the limit leaves room for the next step: a stored value at or above
        // kMaxReturnDays comes back as the limit minus 1, and CountReturnDay then writes the limit
        // at most.
        return kMaxReturnDays - 1;
    }
    return stored;
}

// Raises the count when the last visit was yesterday and resets it after a longer gap. With a
// count of 4, a visit 1 day later stores 5, one 3 days later stores 0, and a second visit on the
// same day leaves 4.
void PlaySceneHandler::CountReturnDay(int year, unsigned month, unsigned day) {
    const std::chrono::sys_days today = DayOf(year, month, day);
    const std::string todayText = FormatSlashDate(year, month, day);
    // With nothing stored, today's text takes its place, so a first launch gives 0 days and leaves
    // the count alone.
    const std::string stored = engine::Preferences::FindStringKeepingOther(kLastReturnDateKey).value_or(todayText);
    const std::optional<std::chrono::sys_days> last = ParseSlashDate(stored);
    // The damaged text has to be put aside now, because the end of this method writes today's date
    // over the key.
    if (!last) engine::Preferences::KeepUnreadable(kLastReturnDateKey, stored, "not a date");
    // An unreadable stored date counts as today: nothing is raised or reset by it.
    const int days = last ? static_cast<int>((today - *last).count()) : 0;
    if (days == 1) {
        engine::Preferences::SetInt(kContinuousReturnDayKey, StoredReturnDays() + 1);
    } else if (days > 1) {
        engine::Preferences::SetInt(kContinuousReturnDayKey, 0);
    }
    // A negative difference means the clock was set back; the later date stays stored. If it is
    // the 10th and the clock says the 8th, nothing is written, so those days cannot be counted
    // twice.
    if (days >= 0) engine::Preferences::SetString(kLastReturnDateKey, todayText);
}

void PlaySceneHandler::OnEnable() {
    // The order of these tokens matters: OnDisable removes them by index, so a new listener has to
    // be added in both places.
    boardTokens_ = {
        puzzle::Board::OnMouseUpEventBefore.Add(
            [](puzzle::BoardTile* tile, int type) { PlaySceneServices::BoardTouchBefore(tile, type); }),
        puzzle::Board::OnMouseUpEventAfter.Add([](puzzle::BoardTile*, int) {}),
        puzzle::Board::OnTutorialEnd.Add([this] { checkToShowCheckInPopup(); }),
    };
}

void PlaySceneHandler::OnDisable() {
    // The size check lets OnDisable run when no tokens are held, such as a second time in a row.
    if (boardTokens_.size() == 3) {
        puzzle::Board::OnMouseUpEventBefore.Remove(boardTokens_[0]);
        puzzle::Board::OnMouseUpEventAfter.Remove(boardTokens_[1]);
        puzzle::Board::OnTutorialEnd.Remove(boardTokens_[2]);
    }
    boardTokens_.clear();
}

void PlaySceneHandler::OnDestroy() { Unsubscribe(); }

// ---- scene protocol ----

void PlaySceneHandler::OnEnterScene(const std::any& param) {
    Kvz("OnEnterScene");
    Subscribe();
    SetText(dataSet, Data::Root::GetPostfix());
    ShowBestScore();
    // A flag left up from an earlier visit would make OnEscape ignore the back key.
    isPopupOpen = false;
    if (engine::SceneObject* panel = playInfo.get()) panel->SetActive(Profile::IsEnableCheat());
    StartGameOnEntry(param);
    VTSoundHelper::StopBGM(0, true, kMusicFadeSeconds);
    VTSoundHelper::PlayBGM(kMusic, 0, true, true);
    OnEnter.Invoke(kSceneName);
    // The callback captures nothing from the scene, so it may come back after the scene has gone.
    PlaySceneServices::AutoLogin([](bool ok) {
        if (ok) PlaySceneServices::PreloadRankings();
    });
}

void PlaySceneHandler::StartGameOnEntry(const std::any& param) {
    // Before the tutorial is finished no game starts here; OnDidEnterScene starts it later through
    // CoStartTutorial.
    if (!engine::Preferences::HasKey(kFinishTutorialKey)) return;
    const std::optional<std::string> text = ScreenParam::Read<std::string>(param);
    Kvz(std::string("OnEnterScene:param = ") + (text ? *text : std::string()));
    Tavlor* controller = tavlor.get();
    if (!controller) {
        engine::Log::Warning("PlaySceneHandler: no game controller in the scene");
        return;
    }
    // The editor's parameter comes first, so it starts a new game even when a saved one could be
    // resumed.
    if (text && *text == kEditorParam) {
        Kvz("OnEnterScene:newGame");
        controller->NewGame(kBoardSide, kBoardSide);
    } else if (HasSavedGame(Record())) {
        // The next OnNewGame sees this flag, skips the competition and sets it back to true, so a
        // resumed game runs without one and the game after it can have one again.
        isToCompetition = false;
        Kvz("OnEnterScene:LoadSavedGame");
        Scene::SetSceneChangeTime(kResumeSceneChangeTime);
        LoadSavedGame();
    } else {
        Kvz("OnEnterScene:newGame2");
        controller->NewGame(kBoardSide, kBoardSide);
    }
}

void PlaySceneHandler::OnDidEnterScene() {
    Kvz("OnDidEnterScene");
    if (engine::Preferences::HasKey(kFinishTutorialKey)) {
        Kvz("coStartTutorial else");
        checkToShowCheckInPopup();
        return;
    }
    Kvz("coStartTutorial");
    // The tutorial runs as a routine because it first waits a frame before it touches the
    // controller.
    engine::Routines::Start(this, CoStartTutorial());
}

engine::Routine PlaySceneHandler::CoStartTutorial() {
    co_await engine::NextFrame{};
    Tavlor* controller = tavlor.get();
    if (!controller) co_return;
    // The mode is set before the game starts, since OnNewGame reads it to keep a competition out
    // of the tutorial.
    controller->isTutorialMode = true;
    controller->SetupTutorialPlans();
    if (PlaySceneServices::SetupTutorial(*controller)) {
        controller->NewGameForTutorial(kBoardSide, kBoardSide, 0);
    } else {
        // No tutorial in this build: the first game is a normal one.
        controller->isTutorialMode = false;
        controller->NewGame(kBoardSide, kBoardSide);
    }
}

void PlaySceneHandler::OnLeaveScene() {
    Unsubscribe();
    // The request to keep the game holds for one leave and is then used up. Any other leave marks
    // the record as holding no game, so the next entry starts afresh.
    if (keepRunningGameAtNextLeave_) {
        keepRunningGameAtNextLeave_ = false;
        return;
    }
    SetDefaultSaveData();
}

void PlaySceneHandler::ShowBestScore() {
    // The stored value is the source for the label, so listeners can ignore the score the event
    // brings; with nothing stored it reads 0.
    SetText(highscoreLabel, std::to_string(engine::Preferences::GetInt(Tavlor::HIGHSCORE_KEY, 0)));
}

void PlaySceneHandler::OnEscape() {
    if (isPopupOpen) return;
    ShowScenePopup("QuitPopup");
}

// ---- subscriptions ----

void PlaySceneHandler::Subscribe() {
    // A second entry without a leave drops the old tokens first, otherwise each event would be
    // handled twice.
    if (subscribed_) Unsubscribe();
    subscribed_ = true;
    // Unsubscribe removes these by index, so their order here must match the order there.
    tavlorTokens_ = {
        Tavlor::OnNewGame.Add([this] { OnNewGame(); }),
        Tavlor::OnEndGame.Add([this] { OnEndGame(); }),
        Tavlor::OnUpdateScore.Add([this](int score) { CountScoreTo(score); }),
        Tavlor::OnUpdateHighScore.Add([this](int) { ShowBestScore(); }),
    };
    // These hooks are single functions, not lists: an assignment replaces what was there, and
    // Unsubscribe clears them with null because they hold this object's plain pointer.
    Tavlor::OnTimeChanged = [this](float seconds) {
        // Fractions are cut off: 125.7 seconds shows as 02:05. Minutes do not roll over into
        // hours, so 3725 seconds shows as 62:05.
        const int whole = static_cast<int>(seconds);
        SetText(playTime, TwoDigits(whole / kSecondsPerMinute) + ":" + TwoDigits(whole % kSecondsPerMinute));
    };
    Tavlor::OnDifficultyChanged = [this](const std::string& text) { SetText(difficulty, text); };
    Tavlor::OnSetNumberChanged = [this](int number) { SetText(setNumber, std::to_string(number)); };
    Tavlor::OnFillrateChanged = [this](int rate) { SetText(fillrate, std::to_string(rate) + "%"); };
    Tavlor::OnRotateCountChanged = [this](int used, int total) {
        // The label joins used, total and the gained stars, for example 2/5/10. The stars are read
        // from storage on each call, so they are as fresh as the last rotation event.
        SetText(rotate, std::to_string(used) + "/" + std::to_string(total) + "/" +
                            std::to_string(engine::Preferences::GetInt(kTotalGainedStarKey, 0)));
    };
    tutorialSkipToken_ = PlaySceneServices::SubscribeTutorialSkip([this] { OnTutorialSkip(); });
    walletToken_ = PlaySceneServices::SubscribeWallet([] {});
}

void PlaySceneHandler::Unsubscribe() {
    // Both OnLeaveScene and OnDestroy come here; the flag makes the second call do nothing, where
    // the cleared tokens would otherwise be indexed.
    if (!subscribed_) return;
    subscribed_ = false;
    Tavlor::OnNewGame.Remove(tavlorTokens_[0]);
    Tavlor::OnEndGame.Remove(tavlorTokens_[1]);
    Tavlor::OnUpdateScore.Remove(tavlorTokens_[2]);
    Tavlor::OnUpdateHighScore.Remove(tavlorTokens_[3]);
    tavlorTokens_.clear();
    Tavlor::OnTimeChanged = nullptr;
    Tavlor::OnDifficultyChanged = nullptr;
    Tavlor::OnSetNumberChanged = nullptr;
    Tavlor::OnFillrateChanged = nullptr;
    Tavlor::OnRotateCountChanged = nullptr;
    PlaySceneServices::UnsubscribeTutorialSkip(tutorialSkipToken_);
    PlaySceneServices::UnsubscribeWallet(walletToken_);
}

// ---- controller events ----

void PlaySceneHandler::CountScoreTo(int score) {
    if (CountAnimation* label = currentScoreLabel.get()) label->Do(score, kScoreCountSeconds);
}

// A game's score only grows: a new game below the score shown starts from its own score at once
// instead of counting the last game's score down over the empty board.
void PlaySceneHandler::ShowNewGameScore(int score) {
    CountAnimation* label = currentScoreLabel.get();
    // A label at 320 and a new game at 0 takes the jump below, while a label at 0 and a resumed
    // game at 500 counts up as usual.
    if (!label || score >= label->num) {
        CountScoreTo(score);
        return;
    }
    // A count still running is finished first, or it would go on writing its own numbers over the
    // new score.
    engine::Tweens::Complete(label->SequenceId());
    label->num = score;
    label->UpdateText();
}

void PlaySceneHandler::OnNewGame() {
    Tavlor* controller = tavlor.get();
    // The score is shown before the competition checks, so tutorial and resumed games get theirs
    // as well.
    if (controller) ShowNewGameScore(controller->CurrentScore());
    PlaySceneServices::RefreshBoosters();
    // The flag is false for one game, the resumed one; it is raised again before returning.
    if (!isToCompetition) {
        HideCompetitionStrip();
        isToCompetition = true;
        return;
    }
    HideCompetitionStrip();
    if (!controller || controller->isTutorialMode) return;
    // Login and the start of the competition both answer later, so each callback checks the handle
    // again before it uses the scene.
    engine::Handle<PlaySceneHandler> self(this);
    PlaySceneServices::AutoLogin([self](bool loggedIn) {
        if (!loggedIn || !self) return;
        PlaySceneServices::StartCompetition([self](bool started) {
            if (!self) return;
            if (started) {
                self->ShowCompetitionStrip();
            } else {
                self->HideCompetitionStrip();
            }
        });
    });
}

void PlaySceneHandler::OnEndGame() {
    // A finished game must not be offered for resuming, so the record is cleared as soon as the
    // game ends.
    SetDefaultSaveData();
    PlaySceneServices::CloseFloatingReward();
}

void PlaySceneHandler::OnTutorialSkip() {
    // Storing the key makes later entries take the normal path in StartGameOnEntry and
    // OnDidEnterScene.
    engine::Preferences::SetInt(kFinishTutorialKey, 1);
    Tavlor* controller = tavlor.get();
    // The mode has to be off before NewGame, or OnNewGame would take this game for a tutorial one.
    if (controller) controller->isTutorialMode = false;
    PlaySceneServices::SetTutorialStep(kSkippedTutorialStep);
    if (controller) controller->NewGame(kBoardSide, kBoardSide);
    PlaySceneServices::RestoreTrainButton();
    // The tutorial may have armed the train. It is disarmed before the check-in question, which
    // refuses to open while a booster is armed.
    curPropsType = PropsType::None;
    checkToShowCheckInPopup();
}

// ---- the running-game record ----

Data::InstantSave& PlaySceneHandler::Record() {
    // Without a data root callers still get a valid reference, to this spare record, which belongs
    // to no data root and keeps its contents between calls.
    static Data::InstantSave detached;
    const std::shared_ptr<Data::Root> root = Data::Root::Data();
    if (!root) return detached;
    // The record is made on first need and then belongs to the root, so each later call returns
    // the same one until the root drops or replaces it.
    if (!root->instantSaveData) root->instantSaveData = std::make_shared<Data::InstantSave>();
    return *root->instantSaveData;
}

void PlaySceneHandler::SaveGame() {
    Kvz("SaveGame");
    Tavlor* controller = tavlor.get();
    if (!controller) return;
    Data::InstantSave& record = Record();
    // The record is filled in place from the live controller and then written out, so memory and
    // storage agree after a save.
    InstantSaveFiller::Fill(record, *controller, controller->board.get(), controller->blockManager.get(),
                            InstantSaveFiller::Kind::Full);
    SaveInstantData::SerializeGame(record);
}

void PlaySceneHandler::SaveGameForHistory(bool) {
    Kvz("SaveGameForHistory");
    Tavlor* controller = tavlor.get();
    if (!controller) return;
    Data::InstantSave& record = Record();
    InstantSaveFiller::Fill(record, *controller, controller->board.get(), controller->blockManager.get(),
                            InstantSaveFiller::Kind::History);
    // The history save fills the same shared record as SaveGame but with the History kind, and
    // writes it through its own serialiser.
    SaveInstantData::SerializeGameForHistory(record);
}

bool PlaySceneHandler::HasSavedGame(const Data::InstantSave& save) {
    // A record that claims a game but cannot be laid out again is no game to resume.
    return SaveInstantData::HoldsRunningGame(save) && SaveInstantData::IsResumable(save);
}

void PlaySceneHandler::LoadSavedGame() {
    Kvz("loadsavegame");
    Tavlor* controller = tavlor.get();
    const Data::InstantSave& record = Record();
    // The record is checked again although StartGameOnEntry has done so, because the two board
    // sizes are read by index just below.
    if (!controller || !HasSavedGame(record)) return;
    controller->NewGameForSave(record.saveBoardSize[0], record.saveBoardSize[1], record.saveBoardState,
                               record.saveBlockManagerState, record.saveCurrentScore, record.saveDrawedBlockCount,
                               record.savePlayedSec, record.saveLastSeed);
}

void PlaySceneHandler::SetDefaultSaveData() {
    Data::InstantSave& record = Record();
    // The mark is set in memory and then written, so neither this run nor the next one finds a
    // game to resume.
    InstantSaveFiller::MarkNoGame(record);
    SaveInstantData::SerializeGame(record);
}

// ---- state queries ----

bool PlaySceneHandler::isInPropsMaskStatus() { return curPropsType != PropsType::None; }

bool PlaySceneHandler::isInTutorial() const {
    const Tavlor* controller = tavlor.get();
    if (!controller || !controller->Tutorial()) return false;
    // The controller holds the tutorial through an interface, so a cast finds out whether it is a
    // component. It counts as running only while enabled and active in the hierarchy.
    const auto* page = dynamic_cast<const engine::Component*>(controller->Tutorial());
    return page && page->enabled() && page->sceneObject()->activeInHierarchy();
}

float PlaySceneHandler::GetBannerHeightInWorld(engine::SceneObject& go, float offsetMilli) const {
    const engine::Camera* camera = Scene::FindCameraForObject(&go);
    if (!camera) {
        engine::Log::Info("camera not found. use mainCamera");
        // Zero tells UpdateUIPosByBannerHieght that there is nothing to make room for.
        return 0;
    }
    const auto bannerPixels = static_cast<float>(PlaySceneServices::BannerHeightInPixel());
    // The gap comes in millimetres and the banner in pixels; both are turned into world units for
    // this camera before they are added.
    return VTCommon::VTTool::ConvertMillimeterToWorldLength(camera, offsetMilli) +
           VTCommon::VTTool::ConvertPixelToWorldLength(camera, bannerPixels);
}

void PlaySceneHandler::UpdateUIPosByBannerHieght() {
    const float height = GetBannerHeightInWorld(*sceneObject(), 0);
    engine::SceneObject* panel = form.get();
    if (height <= 0 || !panel) return;
    engine::Vec3 local = panel->transform().localPosition();
    // The height is assigned and not added, so repeated calls do not push the form further. A
    // banner 1.2 units high puts it at -0.6.
    local.y = kBannerFormShift * height;
    panel->transform().SetLocalPosition(local);
}

void PlaySceneHandler::AlignBestScoreUI() {
    engine::SceneObject* best = bestScoreUI.get();
    if (!best) return;
    const engine::Rect bounds = Scene::GetBound(*best);
    engine::Vec3 local = best->transform().localPosition();
    // The offset is half the measured width to the left: a group 3 units wide goes to x = -1.5. It
    // depends on the current text, so it has to be worked out again after the text changes.
    local.x = -bounds.width * 0.5f;
    best->transform().SetLocalPosition(local);
}

// ---- buttons and popups ----

void PlaySceneHandler::ShowScenePopup(const char* popupName) {
    // The flag is raised before the call, so a close callback that runs early still has the last
    // word. The handle covers a popup that outlives the scene.
    isPopupOpen = true;
    engine::Handle<PlaySceneHandler> self(this);
    const bool shown = Scene::ShowPopup(popupName, std::string(kEmpty), [self](const std::any&) {
        if (self) self->isPopupOpen = false;
    });
    // A popup that did not open will never close: the back key must keep working.
    if (!shown) isPopupOpen = false;
}

void PlaySceneHandler::OnClickPause() {
    const Tavlor* controller = tavlor.get();
    // The tutorial game cannot be paused; the check comes first, so such taps are neither counted
    // nor heard.
    if (controller && controller->isTutorialMode) return;
    PlaySceneServices::StatsEvent("game_pause_click");
    VTSoundHelper::Play(kButtonSound);
    ShowScenePopup("PausePopup");
}

void PlaySceneHandler::OnClickLeaderboard() {
    const Tavlor* controller = tavlor.get();
    if (controller && controller->isTutorialMode) return;
    VTSoundHelper::Play(kButtonSound);
    ShowScenePopup("LeaderBoardPopup");
}

void PlaySceneHandler::OnClickCollect() {
    // Here the click is counted before the tutorial check, so taps that open nothing are in the
    // figure too.
    PlaySceneServices::StatsEvent("game_collect_click");
    const Tavlor* controller = tavlor.get();
    if (controller && controller->isTutorialMode) return;
    VTSoundHelper::Play(kButtonSound);
    ShowScenePopup("CardCollectionPopup");
}

void PlaySceneHandler::OnClickCompetition() {
    PlaySceneServices::StatsEvent("competition_button_click");
    const Tavlor* controller = tavlor.get();
    if (controller && controller->isTutorialMode) return;
    ShowScenePopup("CompetitionPopup");
}

void PlaySceneHandler::OnClickPlayInfo() {
    for (const auto* label : {&playTime, &difficulty, &setNumber, &fillrate, &rotate, &dataSet}) {
        if (engine::TextRenderer* text = label->get()) {
            // Each label flips its own state, so labels that start out different stay different.
            text->sceneObject()->SetActive(!text->sceneObject()->activeSelf());
        }
    }
}

void PlaySceneHandler::processPropsClick(PropsType type) { PlaySceneServices::ProcessPropsClick(static_cast<int>(type)); }

void PlaySceneHandler::checkToShowCheckInPopup() {
    engine::Log::Info("PlaySceneHandler ==> checkToShowCheckInPopup()");
    if (PlaySceneServices::IsOnline()) {
        // Online, the check-in popup stays shut when it has been shown today, during a tutorial
        // and while a booster is armed.
        if (PlaySceneServices::IsCheckInShownToday()) return;
        if (isInTutorial() || isInPropsMaskStatus()) return;
        isPopupOpen = true;
        engine::Handle<PlaySceneHandler> self(this);
        const bool shown = Scene::ShowPopup("CheckInPopup", std::string(kEmpty), [self](const std::any&) {
            if (self) self->isPopupOpen = false;
            // The showing is recorded when the popup closes, and outside the check on the scene,
            // so it counts even if the scene has gone by then.
            PlaySceneServices::RecordCheckInShown();
        });
        if (!shown) isPopupOpen = false;
        return;
    }
    // Offline, the network popup takes the place of the check-in and is likewise held back once it
    // has been shown today.
    if (NetworkHelper::isNetworkPopupShowToday()) return;
    NetworkAlertPopHandler::mode = 1;
    Scene::ShowPopup("NetworkAlertPopup");
}

// ---- competition strip ----

void PlaySceneHandler::HideCompetitionStrip() {
    if (engine::SceneObject* strip = competitionObject.get()) strip->SetActive(false);
    if (engine::SceneObject* top = topBgObject.get()) {
        // Only the y scale changes; x and z keep what the layout gave them.
        engine::Vec3 scale = top->transform().localScale();
        scale.y = kStripHiddenScaleY;
        top->transform().SetLocalScale(scale);
    }
    // The mover is stopped along with the strip, otherwise it would go on counting seconds for a
    // competition nobody sees. Zero stands for no routine.
    engine::Routines::Stop(iconMover_);
    iconMover_ = 0;
    PlaySceneServices::HideCompetition();
}

void PlaySceneHandler::ShowCompetitionStrip() {
    // The seconds start again with each competition, since GetCompetitionView is asked for the
    // state at a given second.
    competitionSecond = 0;
    if (engine::SceneObject* strip = competitionObject.get()) strip->SetActive(true);
    if (engine::SceneObject* top = topBgObject.get()) {
        engine::Vec3 scale = top->transform().localScale();
        scale.y = kStripShownScaleY;
        top->transform().SetLocalScale(scale);
    }
    // The icons have to exist before they are dressed; from the second competition on the old ones
    // are used again.
    MakeCompetitionIcons();
    const std::optional<PlaySceneServices::CompetitionView> view = PlaySceneServices::GetCompetitionView(0);
    if (view && !competitionObjects.empty()) {
        // The last icon is the player's, so one fewer is free for opponents. With 5 icons and 3
        // runners, icons 0 to 2 are dressed, icon 3 is switched off and icon 4 is the player. The
        // check for an empty list above keeps the subtraction from wrapping round.
        const std::size_t opponents = std::min(view->runners.size(), competitionObjects.size() - 1);
        for (std::size_t i = 0; i < opponents; ++i) {
            if (engine::SceneObject* icon = competitionObjects[i].get()) {
                PlaySceneServices::UpdateCompetitionIcon(*icon, view->runners[i].country, false);
            }
        }
        // A competition with fewer opponents leaves their icons off, not piled at the start.
        for (std::size_t i = 0; i + 1 < competitionObjects.size(); ++i) {
            if (engine::SceneObject* icon = competitionObjects[i].get()) icon->SetActive(i < opponents);
        }
        if (engine::SceneObject* mine = competitionObjects.back().get()) {
            PlaySceneServices::UpdateCompetitionIcon(*mine, view->playerCountry, true);
        }
    }
    // The old routine is stopped first, or two of them would move the competition on at double
    // speed.
    engine::Routines::Stop(iconMover_);
    iconMover_ = engine::Routines::Start(this, CoMoveCompetitionIcons());
}

engine::SceneObject* PlaySceneHandler::MakeCompetitionIcon(engine::SceneObject* parent) {
    if (engine::Templates::Has(kCompetitionIconTemplate)) {
        if (engine::SceneObject* icon = engine::Templates::Instantiate(kCompetitionIconTemplate, parent)) return icon;
    }
    // Until the competition screens register their icon, a plain dot marks each runner.
    static bool warned = false;
    // The warning is written once per run, although this method is called for every icon.
    if (!warned) {
        warned = true;
        engine::Log::Warning(std::string("PlaySceneHandler: no template ") + kCompetitionIconTemplate);
    }
    engine::SceneObject* icon = engine::World::Create("CompetitionIcon", parent);
    engine::SceneObject* dot = engine::World::Create("dot", icon);
    // The scale goes on the child dot, because MakeCompetitionIcons sets the icon's own scale back
    // to 1.
    dot->transform().SetLocalScale({kPlaceholderIconScale, kPlaceholderIconScale, 1});
    dot->AddComponent<engine::SpriteRenderer>("circle");
    return icon;
}

void PlaySceneHandler::MakeCompetitionIcons() {
    // Icons are made once and kept. If the strip is missing or has no child yet, the list stays
    // empty and a later call tries again.
    if (!competitionObjects.empty()) return;
    engine::SceneObject* strip = competitionObject.get();
    if (!strip || strip->transform().childCount() == 0) return;
    engine::SceneObject* parent = strip->transform().GetChild(0)->sceneObject();
    for (int i = 0; i < PLAYER_COUNT; ++i) {
        engine::SceneObject* icon = MakeCompetitionIcon(parent);
        icon->transform().SetLocalPosition({0, 0, 0});
        icon->transform().SetLocalScale({1, 1, 1});
        // The order of this list gives the icons their meaning: opponents from the front, the
        // player at the back.
        competitionObjects.emplace_back(icon);
    }
}

int PlaySceneHandler::RunnerX(int score, int topScore) {
    if (topScore <= 0) return 0;
    // The product is formed in 64 bits, so a high score cannot overflow it, and the division drops
    // the remainder. A score of 50 against a top of 200 gives a quarter of kRunnerTrackEnd; a top
    // of 0 gives 0.
    return static_cast<int>(static_cast<std::int64_t>(score) * kRunnerTrackEnd / topScore);
}

void PlaySceneHandler::PlaceRunner(std::size_t index, int score, int topScore) {
    engine::SceneObject* icon = index < competitionObjects.size() ? competitionObjects[index].get() : nullptr;
    if (!icon) return;
    // RunnerX answers in whole steps of the track; this turns them into world length, so a score
    // equal to the top lands at kRunnerTrackLength.
    const float x = static_cast<float>(RunnerX(score, topScore)) * PlaySceneLayout::kRunnerTrackLength /
                    static_cast<float>(kRunnerTrackEnd);
    icon->transform().SetLocalPosition({x, 0, 0});
}

void PlaySceneHandler::MoveCompetitionIcons() {
    competitionSecond += 1;
    std::optional<PlaySceneServices::CompetitionView> view = PlaySceneServices::GetCompetitionView(competitionSecond);
    if (!view || competitionObjects.empty()) return;
    const Tavlor* controller = tavlor.get();
    const int myScore = controller ? controller->CurrentScore() : 0;
    // The player's own score can pass the known top. Raising the top in this view before placing
    // anyone keeps the player's icon within the track, and the service is told so that later views
    // can know it.
    if (myScore > view->topScore) {
        view->topScore = myScore;
        PlaySceneServices::RaiseCompetitionTopScore(myScore);
    }
    const std::size_t opponents = std::min(view->runners.size(), competitionObjects.size() - 1);
    for (std::size_t i = 0; i < opponents; ++i) PlaceRunner(i, view->runners[i].score, view->topScore);
    // The player's icon is placed with the live score from the controller, not with one from the
    // view.
    PlaceRunner(competitionObjects.size() - 1, myScore, view->topScore);
}

bool PlaySceneHandler::IsMovingCompetitionIcons() const { return engine::Routines::IsRunning(iconMover_); }

engine::Routine PlaySceneHandler::CoMoveCompetitionIcons() {
    for (;;) {
        // The icons are placed before the first wait, so they do not stand still for a whole
        // interval when the strip appears. The loop has no end of its own; HideCompetitionStrip
        // stops it.
        MoveCompetitionIcons();
        co_await engine::WaitSeconds{kIconMoveSeconds};
    }
}

}  // namespace Vantrel
