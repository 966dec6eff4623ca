/*
 * Runs the pause menu: it fills the labels and switches on entry, applies each switch as it is
 * flipped, and turns the buttons into popups, a restart or a change of data set. The constructor
 * maps message names to members, unpacking the sender from those messages that carry one. Restart
 * reaches the game only through the listeners of OnRestart, whereas the data-set path reloads the
 * shared Data::Root and then enters the play scene anew.
 */
#include "gameplay/PausePopupHandler.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/render/UIText.h"
#include "engine/routine/Routines.h"
#include "engine/routine/Waits.h"
#include "engine/storage/Preferences.h"
#include "framework/NativeInterface.h"
#include "framework/Profile.h"
#include "gameplay/DataMigration.h"
#include "gameplay/PausePopupServices.h"
#include "gameplay/PlaySceneHandler.h"
#include "gameplay/PlaySceneServices.h"
#include "gameplay/SaveInstantData.h"
#include "gameplay/Tavlor.h"
#include "puzzle/Data/Root.h"
#include "shell/AdsShellServices.h"
#include "shell/Scene.h"
#include "shell/UIItem.h"
#include "shell/VTSoundHelper.h"

namespace Vantrel {

namespace {

// The order is the cycle that NextDataSet walks.
constexpr std::array<const char*, 7> kCheatSets = {"A", "B", "C", "D", "E", "F", "G"};
constexpr int kStageStars = -1;

// The any must hold exactly a ToggleButton*; any_cast gives null for every other type, a const
// ToggleButton* included.
const ToggleButton* ToggleOf(const std::any& arg) {
    if (const auto* toggle = std::any_cast<ToggleButton*>(&arg)) return *toggle;
    return nullptr;
}

void SetText(engine::TextRenderer* label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

PausePopupHandler::PausePopupHandler() {
    Answer("OnEscape", [this] { OnEscape(); });
    // Wraps a switch handler so that a message without a toggle is dropped. The member pointer is
    // captured by value, since the answer runs long after the constructor has returned.
    const auto toggleAnswer = [this](const char* name, void (PausePopupHandler::*handler)(const ToggleButton&)) {
        Answer(name, [this, handler](const std::any& arg) {
            if (const ToggleButton* toggle = ToggleOf(arg)) (this->*handler)(*toggle);
        });
    };
    toggleAnswer("OnToggleBGM", &PausePopupHandler::OnToggleBGM);
    toggleAnswer("OnToggleSFX", &PausePopupHandler::OnToggleSFX);
    toggleAnswer("OnToggleNotice", &PausePopupHandler::OnToggleNotice);
    Answer("OnClickGooglePlay", [this] { OnClickGooglePlay(); });
    Answer("OnClickResume", [this] { OnClickResume(); });
    Answer("OnClickRestart", [this] { OnClickRestart(); });
    Answer("OnClickQuestBanner", [this] { OnClickQuestBanner(); });
    Answer("OnClickCheckin", [this] { OnClickCheckin(); });
    Answer("OnClickPrivacyNotice", [this] { OnClickPrivacyNotice(); });
    Answer("OnClickSetLable", [this] { OnClickSetLable(); });
    Answer("OnClickSetLable2", [this](const std::any& arg) {
        const auto* item = std::any_cast<UIItem*>(&arg);
        // The name of the tapped object is itself the data set to load, so those objects must be
        // named after the sets.
        if (item && *item) OnClickSetLable2((*item)->sceneObject()->name());
    });
}

// ---- entry ----

void PausePopupHandler::OnEnterPopup(const std::any&) {
    if (engine::TextRenderer* label = setText.get()) {
        // Without the cheat flag the label is hidden, though its text is still kept current.
        label->sceneObject()->SetActive(Profile::IsEnableCheat());
        label->SetText(kSetPrefix + Data::Root::GetPostfix());
    }
    if (ToggleButton* toggle = bgmToggle.get()) toggle->SetIsOn(VTSoundHelper::EnableBGM());
    if (ToggleButton* toggle = sfxToggle.get()) toggle->SetIsOn(VTSoundHelper::EnableSFX());
    // A player who never touched the switch has no stored value, and the default of 1 shows it as
    // on.
    if (ToggleButton* toggle = noticeToggle.get()) toggle->SetIsOn(engine::Preferences::GetInt(kEnableNoticeKey, 1) == 1);
    SetText(version.get(), "v" + NativeInterface::GetBundleVersion());
    UpdateScore();
    engine::Routines::Start(this, CoAnimateQuestBanner());
}

void PausePopupHandler::UpdateScore() {
    // Labels are looked up by name under the popup, and one that is missing or has no UIText is
    // skipped.
    const auto show = [this](const char* name, int score) {
        engine::SceneObject* found = Scene::FindInChildren(sceneObject(), name);
        if (auto* label = found ? found->GetComponent<engine::UIText>() : nullptr) label->SetText(std::to_string(score));
    };
    show(kTodayScoreText, PausePopupServices::TodayScore());
    // Before the first ranking reply of a run the ranking knows no best; the stored one is it.
    show(kTotalScoreText, std::max(PausePopupServices::TotalScore(), engine::Preferences::GetInt(Tavlor::HIGHSCORE_KEY, 0)));
}

engine::Routine PausePopupHandler::CoAnimateQuestBanner() {
    co_await engine::WaitSeconds{kQuestBannerDelay};
    // The handle is read after the wait, because the banner may have gone in the meantime.
    if (engine::SceneObject* banner = questBanner.get()) banner->SendMessage(kAnimateBannerMessage);
}

// ---- switches ----

void PausePopupHandler::OnToggleBGM(const ToggleButton& toggle) {
    VTSoundHelper::Play(kButtonSound);
    VTSoundHelper::SetEnableBGM(toggle.IsOn());
    // Music has to be started again when switched on; switching it off needs nothing beyond the
    // setting.
    if (toggle.IsOn()) VTSoundHelper::PlayBGM(kMusic, 0, true, true);
}

void PausePopupHandler::OnToggleSFX(const ToggleButton& toggle) {
    // The click is requested before the new setting is applied, so it is played under the old one.
    VTSoundHelper::Play(kButtonSound);
    VTSoundHelper::SetEnableSFX(toggle.IsOn());
}

void PausePopupHandler::OnToggleNotice(const ToggleButton& toggle) {
    VTSoundHelper::Play(kButtonSound);
    engine::Preferences::SetInt(kEnableNoticeKey, toggle.IsOn() ? 1 : 0);
    engine::Preferences::Save();
}

// ---- buttons ----

void PausePopupHandler::Close() { Scene::ClosePopup(kPopupName); }

void PausePopupHandler::OnEscape() { Close(); }

void PausePopupHandler::OnClickGooglePlay() { VTSoundHelper::Play(kButtonSound); }

void PausePopupHandler::OnClickResume() {
    VTSoundHelper::Play(kButtonSound);
    Close();
}

void PausePopupHandler::OnClickRestart() {
    VTSoundHelper::Play(kButtonSound);
    // With no listener there is no new game, so no stage end is reported, but the popup still
    // closes and an ad may still follow. The stage end goes out before Invoke, while the old game
    // is still the current one.
    if (OnRestart.HasListeners()) {
        AdsShellServices::EndStageEvent(true, kStageStars);
        OnRestart.Invoke();
    }
    Close();
    if (!PausePopupServices::CanShowInsertAd()) return;
    // The ad host may call back on its own thread; reporting the event is all that happens there.
    PausePopupServices::ShowInsertAd([] { AdsShellServices::ReportEvent(kRestartInsertEvent); }, [] {});
}

void PausePopupHandler::OnClickQuestBanner() {
    VTSoundHelper::Play(kButtonSound);
    Scene::ShowPopup("QuestPopup");
}

void PausePopupHandler::OnClickCheckin() {
    VTSoundHelper::Play(kButtonSound);
    Scene::ShowPopup("CheckInPopup", std::string(), [](const std::any&) { PlaySceneServices::RecordCheckInShown(); });
}

void PausePopupHandler::OnClickPrivacyNotice() { PausePopupServices::ShowOptOutAdsSetting(); }

// ---- the cheat's data sets ----

std::string PausePopupHandler::NextDataSet(const std::string& postfix) {
    for (std::size_t i = 0; i < kCheatSets.size(); ++i) {
        // The remainder closes the cycle: "B" is at 1 and gives index 2, "C"; "G" is at 6 and
        // gives 7 % 7 = 0, "A".
        if (postfix == kCheatSets[i]) return kCheatSets[(i + 1) % kCheatSets.size()];
    }
    return "";
}

void PausePopupHandler::OnClickSetLable() {
    const std::string set = NextDataSet(Data::Root::GetPostfix());
    if (!SwitchDataSet(set)) return;
    // The label shows the postfix that Root now holds, read back after the switch.
    SetText(setText.get(), kSetPrefix + Data::Root::GetPostfix());
    EnterPlaySceneAgain();
}

void PausePopupHandler::OnClickSetLable2(const std::string& set) {
    if (SwitchDataSet(set)) EnterPlaySceneAgain();
}

// Callers must have switched the data set first, since the scene that is entered here starts from
// what Data::Root holds then. The running stage is reported as ended before the scene changes.
void PausePopupHandler::EnterPlaySceneAgain() {
    AdsShellServices::EndStageEvent(true, kStageStars);
    Close();
    Scene::ChangeTo(PlaySceneHandler::kSceneName);
}

// The order matters: the postfix selects what Reload reads, and the migration runs before
// DeserializeGame. A false result tells the caller to stay in the current scene, with the stored
// set name unchanged.
bool PausePopupHandler::SwitchDataSet(const std::string& set) {
    // A name that is no data set changes nothing.
    if (!Data::Root::SetPostfix(set)) return false;
    Data::Root::Reload();
    DataMigration::InstantSaveMigration();
    if (const auto root = Data::Root::Data()) {
        // The whole record is replaced by a new object, so a shared pointer taken earlier still
        // refers to the old record.
        root->instantSaveData = std::make_shared<Data::InstantSave>(SaveInstantData::DeserializeGame());
    }
    engine::Preferences::SetString(kDataSetKey, set);
    // The play scene is left on the way back in: the record just read is the game to resume.
    PlaySceneHandler::KeepRunningGameAtNextLeave();
    return true;
}

}  // namespace Vantrel
