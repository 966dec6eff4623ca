// The player's check-in record, stored as JSON under "check_in_data": the total of all
// check-ins (it unlocks the five boxes at 42, 44, 46, 48 and 50), which boxes are claimed,
// how far the current run of seven days has come and the day stamp of the last check-in.
// Read as hostile data: anything unreadable gives a fresh record. The check-in popup loads it
// when it opens and writes it at every claim.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel {

class CheckInData {
public:
    static constexpr const char* KEY = "check_in_data";
    static constexpr int BOX_START_DAY = 40;
    static constexpr int BOX_COUNT = 5;
    static constexpr int BOX_DAY_STEP = 2;
    static constexpr int DAYS_OF_RUN = 7;
    static constexpr std::size_t kMaxTextBytes = 4096;

    int totalDays = 0;
    std::vector<bool> boxReceiveStatus;
    int dayOfSeven = 0;
    std::string lastCheckInTime;

    bool isCheckInToday() const;
    // A day may be claimed only on a date later than the last claim's: a clock set back gives
    // nothing until the date passes the last claim again. True when no claim is stored.
    bool canCheckInToday() const;
    static bool IsLaterStamp(std::string_view stamp, std::string_view than);
    // Box i (1 to 5) is reached at the total 40 + 2 × i.
    bool isBoxAchieved(int i) const;
    bool isBoxReceived(int i) const;
    void setBoxReceiveStatus(int i, bool received);
    static int BoxTotal(int i) { return BOX_START_DAY + BOX_DAY_STEP * i; }

    // Compact JSON, fields in declaration order.
    std::string ToJson() const;
    // None for text that is not a usable record (bad JSON, wrong types, counts out of range).
    static std::optional<CheckInData> FromJson(std::string_view text);

    // The stored record, or a fresh one (an unreadable record is logged and kept aside under
    // the preference store's unreadable key); Store writes it and saves the store at once.
    static CheckInData Load();
    void Store() const;
};

}  // namespace Vantrel
