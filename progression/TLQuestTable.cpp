/*
 * Holds the quest rows as one constant table and turns them into components on a scene object.
 * What a row follows decides its class: try rows become lending quests, the others count towards a
 * target. A quest receives its row when it is built, so changing a quest means editing its row
 * here.
 */
#include "progression/TLQuestTable.h"

#include "progression/TLTargetQuest.h"
#include "progression/TLTryQuest.h"

namespace Vantrel {

const std::array<TLQuestTable::Row, TLQuestTable::QUEST_COUNT>& TLQuestTable::Rows()
{
    using F = Follows;
    using T = puzzle::TLConst::BLOCK_TYPE;
    // Built on the first call and kept until exit, so the returned reference stays valid. The
    // index starts again at 0 in each group. A try row shares its shape with a hard achievement:
    // WatchVideoToTry1 and Get50000Points both give R5_7, but their different ids keep their
    // stored switches apart.
    static const std::array<Row, QUEST_COUNT> rows = { {
        { "WatchVideos5Times", -1, 0, "Urgent Cube", "Watch videos 5 times", 5, F::WatchVideos, T::R6_2, "R6_2" },
        { "WatchVideoToTry1", -1, 1, "Night Queen", "Watch a video to use", 0, F::TryVideo, T::R5_7, "R5_7" },
        { "WatchVideoToTry2", -1, 2, "Twinkle Coco", "Watch a video to use", 0, F::TryVideo, T::R9_1, "R9_1" },
        { "WatchVideoToTry3", -1, 3, "No Trouble", "Watch a video to use", 0, F::TryVideo, T::R6_1, "R6_1" },
        { "Get700Points", 0, 0, "Milky", "Get 700 points", 700, F::Points, T::R4_1, "R4_1" },
        { "Get1000Points", 0, 1, "Dropping Moon", "Get 1,000 points", 1000, F::Points, T::R5_1, "R5_1" },
        { "Get2000Points", 0, 2, "Seria", "Get 2,000 points", 2000, F::Points, T::R5_2, "R5_2" },
        { "Get3000Points", 0, 3, "Big Sun", "Get 3,000 points", 3000, F::Points, T::R5_3, "R5_3" },
        { "Get5000Points", 0, 4, "Explore", "Get 5,000 points", 5000, F::Points, T::R5_4, "R5_4" },
        { "Get10000Points", 0, 5, "Doctor", "Get 10,000 points", 10000, F::Points, T::R5_5, "R5_5" },
        { "Get30000Points", 0, 6, "NO.1", "Get 30,000 points", 30000, F::Points, T::R5_6, "R5_6" },
        { "Get50000Points", 0, 7, "Night Queen", "Get 50,000 points", 50000, F::Points, T::R5_7, "R5_7" },
        { "Collect300Stars", 1, 0, "Shiny Dance", "Collect 300 stars", 300, F::Stars, T::R4_2, "R4_2" },
        { "Collect500Stars", 1, 1, "Windmill", "Collect 500 stars", 500, F::Stars, T::R5_8, "R5_8" },
        { "Collect1000Stars", 1, 2, "Whisper", "Collect 1000 stars", 1000, F::Stars, T::R5_9, "R5_9" },
        { "Collect3000Stars", 1, 3, "Twisted", "Collect 3,000 stars", 3000, F::Stars, T::R5_10, "R5_10" },
        { "Collect5000Stars", 1, 4, "Radar", "Collect 5,000 stars", 5000, F::Stars, T::R5_11, "R5_11" },
        { "Collect10000Stars", 1, 5, "Twinkle Coco", "Collect 10,000 stars", 10000, F::Stars, T::R9_1, "R9_1" },
        { "Use50Rotates", 2, 0, "Lonly One", "Rotate blocks 50 times", 50, F::Rotates, T::R1_1, "R1_1" },
        { "Use100Rotates", 2, 1, "Fancy Cube", "Rotate blocks 100 times", 100, F::Rotates, T::R4_3, "R4_3" },
        { "Use300Rotates", 2, 2, "Shovel", "Rotate blocks 300 times", 300, F::Rotates, T::R5_12, "R5_12" },
        { "Use500Rotates", 2, 3, "No Trouble", "Rotate blocks 500 times", 500, F::Rotates, T::R6_1, "R6_1" },
    } };
    return rows;
}

void TLQuestTable::MakeQuests(engine::SceneObject& holder)
{
    for (const Row& row : Rows()) {
        // Try rows need their own class because their target is 0: TLTargetQuest would divide by
        // it for the progress, and a first count of 0 would already reach it. The watch-videos row
        // has a real target, 5, and goes to the other branch.
        if (row.follows == Follows::TryVideo)
            holder.AddComponent<TLTryQuest>(row);
        else
            holder.AddComponent<TLTargetQuest>(row);
    }
}

} // namespace Vantrel
