// The game's 22 quests as data: 19 achievements that follow a counter (points, stars,
// rotations, watched videos) to a target, and 3 try quests that lend the shape of a hard
// achievement for one rewarded video. Each row names its ID, place in the quest list, texts
// and reward shape; MakeQuests adds one quest component per row to an object.
#pragma once

#include <array>

#include "engine/core/SceneObject.h"
#include "puzzle/TLConst.h"

namespace Vantrel {

class TLQuestTable {
public:
    enum class Follows { Points, Stars, Rotates, WatchVideos, TryVideo };

    struct Row {
        const char* id;
        int group;
        int index;
        const char* title;
        const char* description;
        int target; // 0 for a try quest
        Follows follows;
        puzzle::TLConst::BLOCK_TYPE reward;
        const char* rewardName;
    };

    static constexpr std::size_t QUEST_COUNT = 22;

    static const std::array<Row, QUEST_COUNT>& Rows();
    // One quest per row, in table order (which is registration order once they are enabled).
    static void MakeQuests(engine::SceneObject& holder);
};

} // namespace Vantrel
