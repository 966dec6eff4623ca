/*
 * Defines the reward kinds through one table, which decides validity, booster and icon alike, so
 * these cannot disagree. Rewards come in from JSON, where LoadTable limits the text and FromJson
 * accepts only entries of a known kind with a count in range. They go out through syncData, which
 * passes the amount to the booster bar, the score or the ad-free time.
 */
#include "progression/CheckInReward.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/BoundedJson.h"
#include "engine/storage/Resources.h"
#include "gameplay/PropsBarBehaviourScript.h"
#include "gameplay/ScoreUtil.h"
#include "progression/CheckInClickParams.h"
#include "progression/VipTime.h"

namespace Vantrel {

namespace {

struct Kind {
    const char* type;
    GameProps::PropsType booster;
    const char* icon;
};

// A new kind needs a row here to be accepted at all; one without a booster also needs its own
// branch in syncData, or granting it does nothing.
constexpr Kind kKinds[] = {
    {CheckInReward::REWARD_TYPE_PROPS_TRAIN, GameProps::PropsType::Train, "props/props_train_ic"},
    {CheckInReward::REWARD_TYPE_PROPS_BARREL, GameProps::PropsType::Barrel, "props/props_barrel_ic"},
    {CheckInReward::REWARD_TYPE_PROPS_COLOR, GameProps::PropsType::Color, "props/props_color_ic"},
    {CheckInReward::REWARD_TYPE_PROPS_FLOWER, GameProps::PropsType::Refresh, "props/props_plant_ic"},
    {CheckInReward::REWARD_TYPE_CUP, GameProps::PropsType::None, "checkin/cup_ic"},
    {CheckInReward::REWARD_TYPE_NO_AD, GameProps::PropsType::None, "checkin/no_ad_ic"},
};

// Null for an unknown kind, which the callers turn into false, None or an empty image name.
const Kind* KindOf(const std::string& type) {
    for (const Kind& kind : kKinds) {
        if (type == kind.type) return &kind;
    }
    return nullptr;
}

}  // namespace

bool CheckInReward::IsKnownType(const std::string& rewardType) { return KindOf(rewardType) != nullptr; }

GameProps::PropsType CheckInReward::BoosterOf(const std::string& rewardType) {
    const Kind* kind = KindOf(rewardType);
    return kind ? kind->booster : GameProps::PropsType::None;
}

std::string CheckInReward::getRewardImg() const {
    const Kind* kind = KindOf(type);
    return kind ? kind->icon : "";
}

std::string CheckInReward::getFormattedNum() const {
    if (!IsKnownType(type) || num == 0) return {};
    // An amount of 2 reads 2h for the ad-free kind and X2 for the others.
    if (type == REWARD_TYPE_NO_AD) return std::to_string(num) + "h";
    return "X" + std::to_string(num);
}

void CheckInReward::syncData(const CheckInClickParams& clickParams) const {
    const GameProps::PropsType booster = BoosterOf(type);
    if (booster != GameProps::PropsType::None) {
        // Only boosters need the bar in the scene; the cup and ad-free branches do without it.
        PropsBarBehaviourScript* bar = PropsBarBehaviourScript::Find();
        if (!bar) {
            engine::Log::Warning("CheckInReward: no booster bar in the scene; " + type + " not granted");
            return;
        }
        bar->achieveProps(booster, num, clickParams.isFromBoxReward());
    } else if (type == REWARD_TYPE_CUP) {
        ScoreUtil::INSTANCE().IncreaseTotalScore(num);
    } else if (type == REWARD_TYPE_NO_AD) {
        VipTime::Grant(num);
    }
}

std::optional<CheckInReward> CheckInReward::FromJson(const nlohmann::json& value) {
    if (!value.is_object()) return std::nullopt;
    const auto type = value.find("type");
    const auto num = value.find("num");
    // is_number_integer is false for a number written as 2.0, so such an entry is refused.
    if (type == value.end() || !type->is_string() || num == value.end() || !num->is_number_integer()) {
        return std::nullopt;
    }
    const std::string kind = type->get<std::string>();
    // Read wide and checked against the range before the cast to int, so an oversized count is
    // refused instead of being cut to another number.
    const long long count = num->get<long long>();
    if (!IsKnownType(kind) || count < 0 || count > kMaxNum) return std::nullopt;
    return CheckInReward(kind, static_cast<int>(count));
}

std::optional<std::vector<CheckInReward>> CheckInReward::ListFromJson(const nlohmann::json& value,
                                                                      std::size_t maxCount) {
    if (!value.is_array() || value.size() > maxCount) return std::nullopt;
    std::vector<CheckInReward> rewards;
    for (const nlohmann::json& entry : value) {
        std::optional<CheckInReward> reward = FromJson(entry);
        // One bad entry rejects the whole list, so the caller never gets part of it; an empty
        // array is accepted as an empty list.
        if (!reward) return std::nullopt;
        rewards.push_back(std::move(*reward));
    }
    return rewards;
}

std::optional<nlohmann::json> CheckInReward::LoadTable(const char* resource) {
    const std::optional<std::string> text = engine::Resources::Load(resource);
    if (!text) {
        engine::Log::Error(std::string("CheckInReward: no resource ") + resource);
        return std::nullopt;
    }
    // Checked before parsing, so the parser is not given a text over the limit.
    if (text->size() > kMaxTableBytes) {
        engine::Log::Error(std::string("CheckInReward: ") + resource + " is larger than " +
                           std::to_string(kMaxTableBytes) + " bytes");
        return std::nullopt;
    }
    return engine::BoundedJson::ParseObject(*text, resource);
}

}  // namespace Vantrel
