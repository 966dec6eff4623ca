/*
 * Fills one competitor's row and moves its train as the competition's clock goes on. UpdateContent
 * copies the competitor and the competition's figures into the row, and Move, IsWinner and
 * OnClickBox work from those copies, so it has to run before them. A tap on the prize box passes
 * the winner and player checks, then the claimed flag, and only then opens the reward popup.
 */
#include "online/CompetitionPlayerItemHandler.h"

#include "engine/core/Transform.h"
#include "engine/storage/Preferences.h"
#include "engine/tween/Tween.h"
#include "framework/ToastBridge.h"
#include "gameplay/PlaySceneServices.h"
#include "online/CompetitionManager.h"
#include "online/PlayerInfoCache.h"
#include "progression/CheckInClickParams.h"
#include "progression/CheckInReward.h"
#include "shell/Scene.h"
#include "shell/VTSoundHelper.h"

namespace Vantrel {

namespace {

// One key per competition: id 42 gives "CompetitionPrizeClaimed42".
std::string ClaimedKey(std::int64_t competition)
{
    return CompetitionPlayerItemHandler::kClaimedKeyPrefix + std::to_string(competition);
}

} // namespace

CompetitionPlayerItemHandler::CompetitionPlayerItemHandler() { Answer("OnClickBox", [this] { OnClickBox(); }); }

// A score of 250 against a top of 1000 gives 460 + 460 * 250 / 1000 = 575. A top of 0 puts the
// train at the start instead of dividing by zero.
std::int64_t CompetitionPlayerItemHandler::TrackPosition(std::int64_t shown, std::int64_t top)
{
    if (top == 0)
        return kTrackStart;
    return kTrackStart + kTrackLength * shown / top;
}

bool CompetitionPlayerItemHandler::IsClaimed(std::int64_t competition)
{
    return engine::Preferences::GetInt(ClaimedKey(competition), 0) == 1;
}

// Reaching the top score is enough, so a tie at 500 against 500 wins.
bool CompetitionPlayerItemHandler::IsWinner() const { return isFinish && competitionPlayerBean.score >= topScore; }

void CompetitionPlayerItemHandler::UpdateContent(const CompetitionPlayerBean& bean, bool finished, std::int64_t top,
    int second, std::int64_t competition)
{
    competitionPlayerBean = bean;
    isFinish = finished;
    topScore = top;
    competitionId = competition;
    const bool me = bean.is_me;
    if (nameBgImage)
        nameBgImage->SetSprite(me ? "Competition/card_me" : "Competition/card_user");
    if (trainImageObject)
        trainImageObject->SetSprite(me ? "Competition/train_me" : "Competition/train_user");
    const engine::Color colour = me ? kMeColour : kOtherColour;
    if (nameObject) {
        nameObject->SetOutline(kNameOutline, colour);
        nameObject->SetText(bean.username);
    }
    if (nameShadowObject) {
        nameShadowObject->SetColor(colour);
        nameShadowObject->SetText(bean.username);
    }
    if (scoreObject)
        scoreObject->SetColor(colour);
    if (competitionIconObject)
        competitionIconObject->UpdateContent(bean.country, me);
    // Needs isFinish, topScore and the competitor set above. The prize box and the train exclude
    // each other: a winner's row shows the box, the others the train.
    const bool winner = IsWinner();
    if (rewardObject)
        rewardObject->SetActive(winner);
    if (trainObject)
        trainObject->SetActive(!winner);
    // Runs last because Move reads the fields set above and checks whether the train is active to
    // choose between gliding and jumping.
    Move(second);
}

void CompetitionPlayerItemHandler::Move(int second)
{
    // A finished row shows the final score whatever second is passed.
    const std::int64_t shown = isFinish
        ? competitionPlayerBean.score
        : CompetitionManager::GetCurrentCompetitionScore(competitionPlayerBean, second);
    if (outObject)
        outObject->SetActive(isFinish);
    if (scoreObject)
        scoreObject->SetText(std::to_string(shown));
    if (!trainObject)
        return;
    // Distance from the track's start: position 575 gives 115 pixels, which is 115 * 0.7 / 100 =
    // 0.805 units, so x becomes -0.9 + 0.805 = -0.095.
    const auto pixels = static_cast<float>(TrackPosition(shown, topScore) - kTrackStart);
    const engine::Vec3 at = trainObject->transform().localPosition();
    const engine::Vec3 to { kTrackOriginX + pixels * kTrackScale / kPixelsPerUnit, at.y, at.z };
    // Only a visible train glides; a hidden one is placed at once, so it already stands right when
    // it is shown.
    if (trainObject->activeInHierarchy())
        engine::Tween::LocalMove(*trainObject, to, kMoveSeconds);
    else
        trainObject->transform().SetLocalPosition(to);
}

void CompetitionPlayerItemHandler::OnClickBox()
{
    // A winning opponent's row shows a box too, so the id must match the player's own before a tap
    // counts.
    if (!IsWinner() || competitionPlayerBean.sid != PlayerInfoCache::INSTANCE().Sid())
        return;
    if (IsClaimed(competitionId)) {
        ToastBridge::showToast(kClaimedToast);
        return;
    }
    // Stored before the reward popup grants, so no tap or reopening can grant twice.
    engine::Preferences::SetInt(ClaimedKey(competitionId), 1);
    engine::Preferences::Save();
    PlaySceneServices::StatsEvent(kPrizeEvent);
    VTSoundHelper::Play("button");
    CheckInClickParams params;
    params.showType = 1;
    params.rs = { CheckInReward(CheckInReward::REWARD_TYPE_PROPS_TRAIN, 1) };
    Scene::ShowPopup(kRewardPopupName, params);
}

} // namespace Vantrel
