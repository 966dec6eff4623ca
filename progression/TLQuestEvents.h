// The progress events the game's quests follow, each with any number of listeners: the
// running game's score, its star and rotation totals (from the game controller, whose plain
// callbacks Connect points here), and the quest rows' rewarded videos (the watched count, and
// the id of a quest whose shape a video lends). Main thread.
#pragma once

#include <string>

#include "puzzle/board/BlockEvent.h"

namespace Vantrel {

class TLQuestEvents {
public:
    static inline puzzle::BlockEvent<int> OnGetPoints;
    static inline puzzle::BlockEvent<int> OnCollectStars;
    static inline puzzle::BlockEvent<int> OnUseRotates;
    // Raised by the quest rows.
    static inline puzzle::BlockEvent<int> OnWatchVideo;
    static inline puzzle::BlockEvent<const std::string&> OnWatchVideoToTry;

    // Points the game controller's callbacks at these events.
    static void Connect();
    // No listeners and the controller's callbacks cleared (tests).
    static void Reset();
};

} // namespace Vantrel
