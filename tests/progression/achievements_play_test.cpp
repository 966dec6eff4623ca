// The achievements in play: pieces dragged onto the board clear a starred row, the stars that
// reach the gauge carry the star total past a target, and the collected reward shape joins
// the hand the game deals next.
#include "tests/gameplay/controller_fixture.h"

#include "progression/ProgressionHooks.h"
#include "progression/QuestManager.h"
#include "progression/TLQuest.h"
#include "progression/TLQuestEvents.h"
#include "progression/TLQuestTable.h"
#include "puzzle/VTTool.h"

namespace {

using controller_test::Shape;
using Vantrel::Tavlor;
using Vantrel::TLQuest;
using Vantrel::Quest::QuestManager;
using STATE = Vantrel::Quest::Quest::STATE;

class AchievementsInPlay : public controller_test::ControllerFixture {
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        Vantrel::ProgressionHooks::Install();
        engine::SceneObject* holder = engine::World::Create("Quests");
        holder->AddComponent<QuestManager>();
        Vantrel::TLQuestTable::MakeQuests(*holder);
    }
    void TearDown() override
    {
        Vantrel::TLQuestEvents::Reset();
        ControllerFixture::TearDown();
    }
    TLQuest& QuestOf(const std::string& id) const { return dynamic_cast<TLQuest&>(*QuestManager::GetQuestWithID(id)); }
};

TEST_F(AchievementsInPlay, ClearedStarsAchieveAQuestWhoseShapeJoinsTheNextHand)
{
    // A seeded deal: an unseeded one may redraw the hand for its same-shape rule, and the
    // reward shape, dealt once, is then no longer the first piece.
    VTCommon::VTTool::SetSeed(1);
    engine::Preferences::SetInt(Tavlor::ACHIEVED_STAR_COUNT_KEY, 298);
    FillRow(0, { 6, 7 }, true);
    Fill(0, 5);
    Deal({ Shape::T2_2, Shape::T1_1, Shape::T1_1 });
    TLQuest& stars = QuestOf("Collect300Stars");
    EXPECT_EQ(stars.State(), STATE::TRACKING);

    DragOnto(*Seat(0), 6, 0);
    runtime.AdvanceSeconds(3.0);
    ASSERT_GE(tavlor->GainedStarCount(), 2);
    EXPECT_EQ(stars.State(), STATE::ACHIEVED);
    EXPECT_TRUE(stars.IsAchieved());
    EXPECT_EQ(QuestOf("Collect500Stars").State(), STATE::TRACKING);
    EXPECT_EQ(QuestOf("Get700Points").State(), STATE::TRACKING);

    // The player collects the reward and the shape is switched on, as the quest list does.
    stars.SetState(STATE::REWARDED);
    stars.SetIsOnReward(true);
    DragOnto(*Seat(1), 3, 3);
    runtime.AdvanceSeconds(1.0);
    DragOnto(*Seat(2), 5, 5);
    runtime.AdvanceSeconds(1.0);
    ASSERT_FALSE(hand->Blocks().empty());
    EXPECT_EQ(hand->Blocks().front()->Type(), Shape::R4_2);
    EXPECT_TRUE(stars.IsShowReward());
}

} // namespace
