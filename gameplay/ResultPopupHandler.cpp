/*
 * Runs the popup shown after a game: it displays and counts up the score, passes it to the server
 * and answers the buttons. OnEnterPopup is the way in; it reads the result, and UpdateData keeps
 * the scores in fields because the later replies need them. From there a chain of replies runs:
 * login, then score upload and competition report, then the ranking refresh. Two routines run
 * beside it, one delaying the retry button and one counting the score. Login and upload replies
 * hold a handle to the popup and do nothing once it is gone.
 */
#include "gameplay/ResultPopupHandler.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObjectHelpers.h"
#include "engine/routine/Waits.h"
#include "engine/routine/Routines.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Settings.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "framework/LogAndroidGridge.h"
#include "framework/NativeInterface.h"
#include "framework/Pursewell.h"
#include "framework/Share.h"
#include "framework/ToastBridge.h"
#include "gameplay/ResultPopupServices.h"
#include "puzzle/VTTool.h"
#include "shell/AdsShellServices.h"
#include "shell/NetworkHelper.h"
#include "shell/Scene.h"
#include "shell/ScreenParam.h"
#include "shell/VTSoundHelper.h"

namespace Vantrel {

namespace {

constexpr const char* kLogTag = "leaderboard";
constexpr float kRetryTiltDegrees = 5.0f;
constexpr float kRetryTiltSeconds = 0.3f;
constexpr float kRetryBackSeconds = 0.5f;

// The share sheet's texts and links are settings; these are their defaults.
constexpr const char* kShareTitleSetting = "share.sheetTitle";
constexpr const char* kGameTitleSetting = "share.gameTitle";
constexpr const char* kHashtagSetting = "share.hashtag";
constexpr const char* kGoogleLinkSetting = "share.googlePlayLink";
constexpr const char* kAmazonLinkSetting = "share.amazonLink";
constexpr const char* kDefaultShareTitle = "Share your score";
constexpr const char* kDefaultGameTitle = "Block Puzzle";
constexpr const char* kDefaultHashtag = "#BlockPuzzle";
constexpr const char* kGoogleLinkPrefix = "https://play.google.com/store/apps/details?id=";
constexpr const char* kAmazonLinkPrefix = "https://www.amazon.com/gp/mas/dl/android?p=";

// A configured link wins; otherwise the link is the store's prefix followed by the app's bundle
// identifier. Every store other than Google's gets the Amazon link.
std::string StoreLink() {
    if (ResultPopupServices::IsGoogleStore()) {
        return engine::Settings::GetString(kGoogleLinkSetting, kGoogleLinkPrefix + NativeInterface::GetBundleIdentifier());
    }
    return engine::Settings::GetString(kAmazonLinkSetting, kAmazonLinkPrefix + NativeInterface::GetBundleIdentifier());
}

// Straight-alpha RGBA bytes, rows from the top: what the share sheet takes as a picture.
std::vector<std::uint8_t> PictureBytes(const engine::Image& picture) {
    std::vector<std::uint8_t> bytes;
    // Four bytes per pixel: a 100 by 50 picture needs 20000. The cast comes before the products,
    // so they are computed in size_t and not in int.
    bytes.reserve(static_cast<std::size_t>(picture.width()) * picture.height() * 4);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const engine::Rgba8 p = picture.GetPixel(x, y);
            bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
        }
    }
    return bytes;
}

}  // namespace

// Each handler is registered under a text name, so renaming a method is harmless but changing a
// name here cuts the handler off from whoever sends that message.
ResultPopupHandler::ResultPopupHandler() {
    Answer("OnEscape", [this] { OnEscape(); });
    Answer("OnClickRetry", [this] { OnClickRetry(); });
    Answer("OnClickRate", [this] { OnClickRate(); });
    Answer("OnClickHelp", [this] { OnClickHelp(); });
    Answer("OnClickLeaderboard", [this] { OnClickLeaderboard(); });
    Answer("OnClickShare", [this] { OnClickShare(); });
    Answer("OnClickQuestBanner", [this] { OnClickQuestBanner(); });
    Answer("OnClickCardCollectionBtn", [this] { OnClickCardCollectionBtn(); });
}

void ResultPopupHandler::OnEnterPopup(const std::any& param) {
    VTSoundHelper::Play("score");
    ShowButtons();
    const std::optional<ResultPopupParam> entry = ScreenParam::Read<ResultPopupParam>(param);
    // A result it cannot read is no game's result: nothing is counted, stored or uploaded.
    if (entry) {
        UpdateData(*entry);
    } else {
        engine::Log::Warning("ResultPopupHandler: refused an entry parameter it cannot read: " +
                             ScreenParam::Describe(param));
    }
    // Started even for a refused parameter, so the player still gets the retry button and can
    // leave the popup.
    engine::Routines::Start(this, CoShowRetryButton());
    // Has to come after UpdateData, which sets score_; without a readable result the field would
    // not belong to this game.
    if (entry) engine::Routines::Start(this, CoCountScore(score_));
    if (questBanner) questBanner->transform().SetLocalPosition(kQuestBannerPosition);
}

void ResultPopupHandler::ShowButtons() {
    // A missing key reads as 0, so the rate button shows at first. Once the key is non-zero the
    // help button takes its place; the two never show together.
    const bool havingFunShown = engine::Preferences::GetInt(kHavingFunKey, 0) != 0;
    engine::SetShown(button1Rate, !havingFunShown);
    engine::SetShown(button1Help, havingFunShown);
    engine::SetShown(button2Leaderboard, true);
}

void ResultPopupHandler::UpdateData(const ResultPopupParam& param) {
    score_ = param.score;
    bestScore_ = param.bestScore;
    ResultPopupServices::SetAllTimeOwnScore(bestScore_);
    // Offline no ranking reply comes: today's best would read 0 after games played today.
    ResultPopupServices::RaiseTodayOwnScore(score_);
    LogAndroidGridge::d(true, kLogTag, "respultPop: currentScore:" + std::to_string(score_));

    // The reply may come after the popup has closed, so the callback captures a handle it can test
    // and not this.
    const engine::Handle<ResultPopupHandler> self(this);
    if (serverTools) {
        ResultPopupServices::AutoLogin(*serverTools, [self](bool loggedIn) {
            if (self) self->OnLogin(loggedIn);
        });
    }

    if (highScoreLabel) highScoreLabel->SetText(std::to_string(bestScore_));
    engine::SetShown(ribbonTitle, param.isNewBest);
    if (totalScoreLabel) totalScoreLabel->Do(score_, kTotalCountSeconds);
    WarnIfOffline();
}

void ResultPopupHandler::WarnIfOffline() {
    // Only a missing network is the player's to turn on; a missing game server is not.
    if (ResultPopupServices::HasNetwork() || !NetworkHelper::canShowNetworkToast()) return;
    // The time is stored only when a toast is really shown; a suppressed toast leaves the old time
    // in place.
    NetworkHelper::saveNetworkToastTime();
    ToastBridge::showToast(kOfflineToast);
}

// serverTools is tested again because it may have gone while the login was under way. The
// competition report goes out right after the upload request, without waiting for the upload's
// reply.
void ResultPopupHandler::OnLogin(bool loggedIn) {
    if (!loggedIn || !serverTools) return;
    const engine::Handle<ResultPopupHandler> self(this);
    ResultPopupServices::UploadScore(*serverTools, false, score_, [self](bool ok, int maxScore) {
        if (self) self->OnUpload(ok, maxScore);
    });
    ReportCompetition();
}

void ResultPopupHandler::ReportCompetition() {
    const auto competition = ResultPopupServices::EndCompetition(score_);
    if (!competition || !serverTools) return;
    ResultPopupServices::ReportCompetition(*serverTools, competition->competitionId, score_,
                                           CompetitionRanking(score_, competition->topScore),
                                           competition->leadPlayTime);
}

// A tie counts as first: 900 against a top score of 1000 is behind, 1000 against 1000 is first.
int ResultPopupHandler::CompetitionRanking(int score, int topScore) {
    return score < topScore ? kRankingBehind : kRankingFirst;
}

// Corrects a server that knows less than this device. If the reply gives 300 while the local best
// is 500, a second upload sends 500 and its result is ignored. The ranking is refreshed even when
// the upload failed, and does not wait for the second upload.
void ResultPopupHandler::OnUpload(bool ok, int maxScore) {
    if (!serverTools) return;
    if (ok && maxScore < bestScore_) ResultPopupServices::UploadScore(*serverTools, true, bestScore_, {});
    ResultPopupServices::RefreshTodayRanking(*serverTools);
}

engine::Routine ResultPopupHandler::CoShowRetryButton() {
    engine::SetShown(retryButton, false);
    // The same duration drives the score count, so the retry button appears at about the moment
    // the number stops.
    co_await engine::WaitSeconds{COUNT_ANIMATION_SEC};
    engine::SetShown(retryButton, true);
    AnimateRetryButton();
}

engine::Routine ResultPopupHandler::CoCountScore(int target) {
    CountAnimation* count = currentScoreLabel.get();
    if (!count) co_return;
    if (count->text) count->text->SetText("0");
    count->Reset();
    const engine::Sequence counting = count->Do(target, COUNT_ANIMATION_SEC);
    // A sequence killed early never completes, so the wait also ends when it is no longer active;
    // otherwise the routine would hang.
    engine::WaitUntil finished{[counting] { return !counting.IsActive() || counting.IsComplete(); }};
    co_await finished;
}

void ResultPopupHandler::AnimateRetryButton() {
    engine::SceneObject* button = retryButton.get();
    if (!button) return;
    button->transform().SetLocalEulerAngles({0, 0, 0});
    const int id = button->GetInstanceID();
    // The button's instance id doubles as the tween id, so an earlier tilt is stopped before a new
    // one starts and two never turn the button at once.
    engine::Tweens::Kill(id);
    // One tilt lasts 0.8 seconds: 0.3 to reach 5 degrees, then 0.5 to spring back to 0.
    engine::Sequence::Create()
        .Append(engine::Tween::LocalRotate(*button, {0, 0, kRetryTiltDegrees}, kRetryTiltSeconds)
                    .SetEase(engine::Ease::OutQuad))
        .Append(engine::Tween::LocalRotate(*button, {0, 0, 0}, kRetryBackSeconds).SetEase(engine::Ease::OutElastic))
        .SetId(id);
}

// Escape gives the same popup result as Retry, but without the click sound or the ad.
void ResultPopupHandler::OnEscape() { Scene::ClosePopup(kPopupName, std::string(ResultPopupParam::kRetry)); }

void ResultPopupHandler::OnClickRetry() {
    VTSoundHelper::Play("button");
    Scene::ClosePopup(kPopupName, std::string(ResultPopupParam::kRetry));
    if (!ResultPopupServices::IsPossibleShowInsertAd()) return;
    // The ad host calls back on its own thread; reporting the event is all that happens there.
    ResultPopupServices::ShowInsertAd([] { AdsShellServices::ReportEvent(kRestartInsertEvent); }, [] {});
}

void ResultPopupHandler::OnClickRate() {
    VTSoundHelper::Play("button");
    Pursewell::OpenStore(std::nullopt, true);
}

void ResultPopupHandler::OnClickHelp() {
    VTSoundHelper::Play("button");
    VTCommon::Share::SendFeedback();
}

void ResultPopupHandler::OnClickLeaderboard() {
    VTSoundHelper::Play("button");
    AdsShellServices::LogEvent("Leaderboard", {"Click", "ResultPopup"});
    if (ResultPopupServices::IsSocialSignedIn()) {
        OpenLeaderboard();
        return;
    }
    // Locked before the request is made, so even an immediate reply finds a lock to release.
    Scene::Lock(kLockMessage);
    const engine::Handle<ResultPopupHandler> self(this);
    ResultPopupServices::SocialSignIn([self](bool ok) {
        // Unlocking comes first and does not depend on the popup, so the scene is released on
        // failure and after the popup has gone too.
        Scene::Unlock();
        if (!ok) {
            engine::Log::Warning(kSocialInitFail);
            return;
        }
        if (self) self->OpenLeaderboard();
        ResultPopupServices::SocialSignIn({});
    });
}

// The score is reported before the leaderboard opens, so the request to show it follows the one
// that updates it.
void ResultPopupHandler::OpenLeaderboard() {
    ReportLeaderboard();
    ResultPopupServices::SyncLeaderBoard();
    ResultPopupServices::ShowLeaderboardUI();
}

void ResultPopupHandler::ReportLeaderboard() {
    // Sends the stored high score and not bestScore_; a player with none stored reports 0.
    ResultPopupServices::ReportLeaderboardScore(kHighscoreLeaderboard, engine::Preferences::GetInt(kHighscoreKey, 0));
}

std::string ResultPopupHandler::ShareMessage(const std::string& bestLabelText) {
    std::string best = bestLabelText;
    const std::string prefix = kBestPrefix;
    for (auto at = best.find(prefix); at != std::string::npos; at = best.find(prefix)) best.erase(at, prefix.size());
    const std::string title = engine::Settings::GetString(kGameTitleSetting, kDefaultGameTitle);
    return "I scored " + best + " points with " + title +
           "! Can you beat this? Join this game and score high! " +
           engine::Settings::GetString(kHashtagSetting, kDefaultHashtag) + " " + StoreLink();
}

void ResultPopupHandler::OnClickShare() {
    VTSoundHelper::Play("button");
    RenderTextureCamera* shot = renderTextureCamera.get();
    if (!shot) return;
    // The camera object is active only while the picture is taken; it is switched off again below,
    // after the share call.
    shot->sceneObject()->SetActive(true);
    engine::Image picture = shot->BuildTexture2D();
    // Has to run before PictureBytes, which copies the alpha values as they stand.
    VTCommon::VTTool::ConvertToNonTransparent(picture);
    const std::string bestText = highScoreLabel ? highScoreLabel->text() : std::string();
    NativeInterface::ShowShare(engine::Settings::GetString(kShareTitleSetting, kDefaultShareTitle),
                               ShareMessage(bestText), PictureBytes(picture), {});
    shot->sceneObject()->SetActive(false);
}

void ResultPopupHandler::OnClickQuestBanner() {
    VTSoundHelper::Play("button");
    ResultPopupServices::OpenQuests();
}

void ResultPopupHandler::OnClickCardCollectionBtn() {
    VTSoundHelper::Play("button");
    ResultPopupServices::OpenCardCollection();
}

}  // namespace Vantrel
