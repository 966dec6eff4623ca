/*
 * Keeps the check-in record and decides whether a new check-in may be made. Load reads the stored
 * JSON through FromJson, which accepts the record as a whole or not at all, and Store writes it
 * back through ToJson. The day rules compare stamps as dates, while the box rules use box numbers
 * that start at 1. Changes stay in memory until Store is called.
 */
#include "progression/CheckInData.h"

#include <charconv>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/storage/BoundedJson.h"
#include "engine/storage/Preferences.h"
#include "progression/CheckInHelper.h"

namespace Vantrel {

namespace {

constexpr int kMaxTotalDays = 1000000;
constexpr std::size_t kMaxStampLength = 16;
constexpr char kStampSeparator = '_';

// A day stamp "year_dayOfYear" as a pair that orders by date; none for anything else.
std::optional<std::pair<int, int>> StampDate(std::string_view stamp) {
    const std::size_t separator = stamp.find(kStampSeparator);
    if (separator == std::string_view::npos || stamp.size() > kMaxStampLength) return std::nullopt;
    int year = 0;
    int day = 0;
    const std::string_view yearText = stamp.substr(0, separator);
    const std::string_view dayText = stamp.substr(separator + 1);
    const auto yearRead = std::from_chars(yearText.data(), yearText.data() + yearText.size(), year);
    const auto dayRead = std::from_chars(dayText.data(), dayText.data() + dayText.size(), day);
    // from_chars stops at the first character it can't use, so the end pointers must be checked
    // too: "12x" and a second separator are refused here, and an empty half fails with an error
    // code.
    if (yearRead.ec != std::errc() || yearRead.ptr != yearText.data() + yearText.size() ||
        dayRead.ec != std::errc() || dayRead.ptr != dayText.data() + dayText.size()) {
        return std::nullopt;
    }
    // Numbers order correctly where text would not: day 45 comes before day 101, though "45" sorts
    // after "101".
    return std::pair{year, day};
}

}  // namespace

bool CheckInData::isCheckInToday() const { return lastCheckInTime == CheckInHelper::getCurTimeStr(); }

bool CheckInData::canCheckInToday() const {
    // Needs a strictly later day, not just a different one. If the last stamp is day 101 and the
    // clock is set back to day 100, the claim is refused.
    return lastCheckInTime.empty() || IsLaterStamp(CheckInHelper::getCurTimeStr(), lastCheckInTime);
}

// A last stamp that is no date cannot hold a claim back; one that is cannot be passed early.
bool CheckInData::IsLaterStamp(std::string_view stamp, std::string_view than) {
    const auto date = StampDate(stamp);
    const auto last = StampDate(than);
    if (!last) return true;
    return date && *date > *last;
}

bool CheckInData::isBoxAchieved(int i) const { return totalDays >= BoxTotal(i); }

bool CheckInData::isBoxReceived(int i) const {
    // The list may be shorter than BOX_COUNT, as in a new record where it is empty; a missing
    // entry counts as not received.
    return i >= 1 && static_cast<std::size_t>(i) <= boxReceiveStatus.size() && boxReceiveStatus[i - 1];
}

void CheckInData::setBoxReceiveStatus(int i, bool received) {
    if (i < 1 || i > BOX_COUNT) return;
    // Fills the list up with false first, so that index i - 1 exists.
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
    // An empty or oversized text is refused before any parsing is done.
    if (text.empty() || text.size() > kMaxTextBytes) return std::nullopt;
    const std::optional<nlohmann::json> json = engine::BoundedJson::ParseObject(text, KEY);
    if (!json) return std::nullopt;
    CheckInData data;
    const nlohmann::json& j = *json;
    if (j.contains("totalDays")) {
        if (!j["totalDays"].is_number_integer()) return std::nullopt;
        // Read as long long so that a number too big for int fails the range check instead of
        // being cut down to a valid-looking one.
        const long long total = j["totalDays"].get<long long>();
        if (total < 0 || total > kMaxTotalDays) return std::nullopt;
        data.totalDays = static_cast<int>(total);
    }
    // An absent or null field keeps its default, while a wrong type or range rejects the whole
    // record.
    if (j.contains("dayOfSeven") && !j["dayOfSeven"].is_null()) {
        if (!j["dayOfSeven"].is_number_integer()) return std::nullopt;
        const long long day = j["dayOfSeven"].get<long long>();
        if (day < 0 || day > DAYS_OF_RUN) return std::nullopt;
        data.dayOfSeven = static_cast<int>(day);
    }
    if (j.contains("lastCheckInTime") && !j["lastCheckInTime"].is_null()) {
        if (!j["lastCheckInTime"].is_string()) return std::nullopt;
        data.lastCheckInTime = j["lastCheckInTime"].get<std::string>();
        // Only the length is checked here; text that is no date is dealt with by IsLaterStamp.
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

CheckInData CheckInData::Load() {
    const std::string stored = engine::Preferences::GetString(KEY);
    if (stored.empty()) return CheckInData{};
    if (std::optional<CheckInData> data = FromJson(stored)) return *data;
    // Passed on before the default record is returned, because the next Store writes over the same
    // key.
    engine::Preferences::KeepUnreadable(KEY, stored, "not a check-in record");
    return CheckInData{};
}

void CheckInData::Store() const {
    engine::Preferences::SetString(KEY, ToJson());
    engine::Preferences::Save();
}

}  // namespace Vantrel
