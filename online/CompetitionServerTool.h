// The scene component that asks the game server for a competition when a new game starts
// and reports the player's result when it ends. Matching needs a login and answers false at
// once without one; a report while logged out does nothing, and its reply is not looked at.
// Requests run on this component and end without a callback when its object goes away.
// Held by the play scene and the result popup; main thread.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"

namespace Vantrel {

class CompetitionServerTool : public engine::Component {
public:
    using Callback = std::function<void(bool ok)>;

    static constexpr const char* kMatchPath = "/game-app/kestavo/competition/match-players";
    static constexpr const char* kReportPath = "/game-app/kestavo/competition/report";

    // Matches opponents and makes the competition current; callback optional.
    void StartPlay(Callback callback);
    void ReportPlay(std::int64_t competitionId, int score, int ranking, int playTime);

    // The report's timestamp: seconds from 1970 to the local wall-clock time (the zone's
    // offset left in, as the server expects), rounded to the nearest second.
    static std::int64_t ReportTimestamp();
};

} // namespace Vantrel
