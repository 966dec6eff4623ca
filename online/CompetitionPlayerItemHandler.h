// One competitor's row in "CompetitionPopup": name card, runner icon, score and a train whose
// place on the track shows the score against the competition's top score (64-bit, so no
// score overflows the track). In a finished competition the winner's row shows a prize box;
// the player's box grants one train booster once per competition id (a stored claimed flag),
// however often it is tapped or the popup reopened. The name's outline and shadow and the
// score (on the cream panel) take the row's colour. Filled by CompetitionItemHandler.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "online/CompetitionIconHandler.h"
#include "online/CompetitionPlayerBean.h"

namespace Vantrel {

class CompetitionPlayerItemHandler : public engine::Component {
public:
    static constexpr const char* kClaimedKeyPrefix = "CompetitionPrizeClaimed";
    static constexpr const char* kRewardPopupName = "CheckInRewardPopup";
    static constexpr const char* kPrizeEvent = "competition_get_prize";
    static constexpr const char* kClaimedToast = "This prize has already been collected";
    // The track in design pixels: a score of 0 at its start, the top score at its end.
    static constexpr std::int64_t kTrackStart = 460;
    static constexpr std::int64_t kTrackLength = 460;
    // Design pixels to the row's units.
    static constexpr float kPixelsPerUnit = 100.0f;
    static constexpr float kTrackOriginX = -0.9f;
    static constexpr float kTrackScale = 0.7f;
    static constexpr float kMoveSeconds = 2.0f;
    static constexpr float kNameOutline = 0.02f;
    static constexpr engine::Color kMeColour { 0.42f, 0.07f, 0.07f, 1 };
    static constexpr engine::Color kOtherColour { 0.27f, 0.27f, 0.27f, 1 };

    engine::Handle<engine::SceneObject> trainObject, rewardObject, outObject, nameBgObject, endLineObject;
    engine::Handle<engine::SpriteRenderer> trainImageObject, nameBgImage;
    engine::Handle<CompetitionIconHandler> competitionIconObject;
    engine::Handle<engine::TextRenderer> nameObject, nameShadowObject, scoreObject;
    CompetitionPlayerBean competitionPlayerBean;
    bool isFinish = false;
    std::int64_t topScore = 0;
    std::int64_t competitionId = 0;

    CompetitionPlayerItemHandler();

    void UpdateContent(const CompetitionPlayerBean& bean, bool finished, std::int64_t top, int second,
        std::int64_t competition);
    void Move(int second);
    void OnClickBox();

    // The train's place in design pixels for a shown score.
    static std::int64_t TrackPosition(std::int64_t shown, std::int64_t top);
    static bool IsClaimed(std::int64_t competition);
    bool IsWinner() const;
};

} // namespace Vantrel
