/*
 * Answers the puzzle's tuning questions from fixed numbers, except for the game mode and the star
 * rate, which are looked up again on each call.
 */
#include "puzzle/TLHelper.h"

#include "engine/storage/Preferences.h"
#include "puzzle/Data/Root.h"

namespace puzzle {
namespace {

constexpr int kRotateChargeCount = 6;
constexpr int kStarRateSetA = 60;
constexpr int kStarRateOtherSets = 70;
constexpr int kContinueNeedScore = 20;
constexpr int kBaseSetNumber = 3;

} // namespace

TLConst::GAME_MODE TLHelper::CurrentMode()
{
    return static_cast<TLConst::GAME_MODE>(engine::Preferences::GetInt(TLConst::GAMEMODE_KEY, 0));
}

int TLHelper::RotateChargeCount()
{
    return kRotateChargeCount;
}

int TLHelper::BlockStarGenRate()
{
    // A data set with any other postfix, one added later included, gets the second rate.
    return Data::Root::GetPostfix() == "A" ? kStarRateSetA : kStarRateOtherSets;
}

int TLHelper::ContinueNeedScore()
{
    return kContinueNeedScore;
}

int TLHelper::BaseSetNumber()
{
    return kBaseSetNumber;
}

} // namespace puzzle
