// What the end of game hands the result popup: the game's score, the stored best score after
// this game, and whether this game set that best. The controller builds it; the result popup
// reads it on entry. A test driver sends the same values as the JSON array [score, best,
// new-best flag]. The popup's only close result is the text "RETRY".
#pragma once

#include <nlohmann/json.hpp>
#include <optional>

namespace Vantrel {

struct ResultPopupParam {
    static constexpr const char* kPopupName = "ResultPopup";
    static constexpr const char* kRetry = "RETRY";

    int score = 0;
    int bestScore = 0;
    bool isNewBest = false;

    // None unless the value is an array of two 32-bit integers and a boolean.
    static std::optional<ResultPopupParam> FromJson(const nlohmann::json& value);
};

}  // namespace Vantrel
