#include "progression/CheckInData.h"

#include <nlohmann/json.hpp>

#include "engine/storage/BoundedJson.h"
#include "engine/storage/Preferences.h"
#include "progression/CheckInHelper.h"

namespace Vantrel {

namespace {

constexpr int kMaxTotalDays = 1000000;
constexpr std::size_t kMaxStampLength = 16;

}  // namespace

bool CheckInData::isCheckInToday() const { return lastCheckInTime == CheckInHelper::getCurTimeStr(); }

bool CheckInData::isBoxAchieved(int i) const { return totalDays >= BoxTotal(i); }

bool CheckInData::isBoxReceived(int i) const {
    return i >= 1 && static_cast<std::size_t>(i) <= boxReceiveStatus.size() && boxReceiveStatus[i - 1];
}

void CheckInData::setBoxReceiveStatus(int i, bool received) {
    if (i < 1 || i > BOX_COUNT) return;
    boxReceiveStatus.resize(BOX_COUNT, false);
    boxReceiveStatus[i - 1] = received;
}

std::string CheckInData::ToJson() const {
    nlohmann::ordered_json json;
    json["totalDays"] = totalDays;
    json["boxReceiveStatus"] = boxReceiveStatus;
    json["dayOfSeven"] = dayOfSeven;
    json["lastCheckInTime"] = lastCheckInTime;
    return json.dump();
}

std::optional<CheckInData> CheckInData::FromJson(std::string_view text) {
    if (text.empty() || text.size() > kMaxTextBytes) return std::nullopt;
    const std::optional<nlohmann::json> json = engine::BoundedJson::ParseObject(text, KEY);
    if (!json) return std::nullopt;
    CheckInData data;
    const nlohmann::json& j = *json;
    if (j.contains("totalDays")) {
        if (!j["totalDays"].is_number_integer()) return std::nullopt;
        const long long total = j["totalDays"].get<long long>();
        if (total < 0 || total > kMaxTotalDays) return std::nullopt;
        data.totalDays = static_cast<int>(total);
    }
    if (j.contains("dayOfSeven") && !j["dayOfSeven"].is_null()) {
        if (!j["dayOfSeven"].is_number_integer()) return std::nullopt;
        const long long day = j["dayOfSeven"].get<long long>();
        if (day < 0 || day > DAYS_OF_RUN) return std::nullopt;
        data.dayOfSeven = static_cast<int>(day);
    }
    if (j.contains("lastCheckInTime") && !j["lastCheckInTime"].is_null()) {
        if (!j["lastCheckInTime"].is_string()) return std::nullopt;
        data.lastCheckInTime = j["lastCheckInTime"].get<std::string>();
        if (data.lastCheckInTime.size() > kMaxStampLength) return std::nullopt;
    }
    if (j.contains("boxReceiveStatus") && !j["boxReceiveStatus"].is_null()) {
        const nlohmann::json& boxes = j["boxReceiveStatus"];
        if (!boxes.is_array() || boxes.size() > BOX_COUNT) return std::nullopt;
        for (const nlohmann::json& box : boxes) {
            if (!box.is_boolean()) return std::nullopt;
            data.boxReceiveStatus.push_back(box.get<bool>());
        }
    }
    return data;
}

CheckInData CheckInData::Load() { return FromJson(engine::Preferences::GetString(KEY)).value_or(CheckInData{}); }

void CheckInData::Store() const {
    engine::Preferences::SetString(KEY, ToJson());
    engine::Preferences::Save();
}

}  // namespace Vantrel
