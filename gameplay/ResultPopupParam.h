// What the end of game hands the result popup: the game's score, the stored best score after
// this game, and whether this game set that best. The controller builds it; the result popup
// reads it on entry. The popup's only close result is the text "RETRY".
#pragma once

namespace Vantrel {

struct ResultPopupParam {
    static constexpr const char* kPopupName = "ResultPopup";
    static constexpr const char* kRetry = "RETRY";

    int score = 0;
    int bestScore = 0;
    bool isNewBest = false;
};

}  // namespace Vantrel
