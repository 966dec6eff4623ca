// The card collection's figure, detail and list parts in the real popup: the figure on the
// stage and its look, its motions every three seconds, turning it by dragging, the detail
// panel at each level and owned state, the tab buttons' looks and switches, and the rows
// coming back from the pool.
#include "../gameplay/playscene_fixture.h"

#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/render/ClipAnimator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "progression/CardBoardPopup.h"
#include "progression/CardCollectionBtnClickListener.h"
#include "progression/CardCollectionCache.h"
#include "progression/CardDetailPannel.h"
#include "progression/CardFigureAnima.h"
#include "progression/CardFigureTemplate.h"
#include "progression/CardInnerPannel.h"
#include "progression/CardItemView.h"
#include "progression/CardRotateModel.h"
#include "progression/ProgressionHooks.h"
#include "shell/PopupMotionTable.h"
#include "shell/Scene.h"

namespace {

using namespace Vantrel;
using engine::SceneObject;
using Tab = CardInnerPannel::Tab;

// Opens the real card popup over the play scene for each test and keeps its list panel, through
// which the tests reach the detail panel, the curtain and the rows. Parts are looked up by path,
// so renaming or moving a node breaks the lookups. Changes that take effect with the frame, such
// as destroying the previous figure, need a StepFrames between the action and the check.
class CardFigureTest : public playscenetest::PlaySceneFixture {
protected:
    CardFigureTest() {
        engine::Audio::Init(true);
        // The collection cache is shared by the whole process, so it is reset here and again in
        // the destructor: fragments or ownership given to a card in one test must not reach the
        // next.
        CardCollectionCache::Reset();
        FinishTutorial();
        ProgressionHooks::Install();
        Enter();
        runtime.AdvanceSeconds(kPastTransition);
        EXPECT_TRUE(Scene::ShowPopup(CardBoardPopup::kPopupName));
        runtime.AdvanceSeconds(kPastTransition);
        // The popup's parts hang below the node that Contents returns, so the path to the list
        // starts there and not at the popup's root.
        SceneObject* popup = PopupMotionTable::Contents(engine::World::Find(CardBoardPopup::kPopupName, true));
        list = popup->transform().Find("InnerPannel")->sceneObject()->GetComponent<CardInnerPannel>();
    }
    ~CardFigureTest() override {
        // The drag test feeds pointer events into shared input state, and a press left there would
        // reach the next test.
        engine::Input::Reset();
        CardCollectionCache::Reset();
        engine::Audio::Shutdown();
    }

    SceneObject* Curtain() const { return list->detail->transform().Find("CardStage/Curtain")->sceneObject(); }
    // The figure standing on the curtain once the frame's destroys are done.
    SceneObject* OpenFigure(const char* card) {
        list->OpenDetail(CardCollectionCache::INSTANCE().Find(card));
        runtime.StepFrames(1);
        // Exactly one child shows that the figure of the card before is gone. Without the frame
        // step the old figure could still be child 0 and be returned in place of the new one.
        EXPECT_EQ(Curtain()->transform().childCount(), 1) << card;
        return Curtain()->transform().GetChild(0)->sceneObject();
    }
    SceneObject* Find(const char* path) const { return list->sceneObject()->transform().Find(path)->sceneObject(); }
    // Keeps the order of the children, which the pool test relies on when it matches positions
    // with numbered names.
    std::vector<SceneObject*> Rows() const {
        std::vector<SceneObject*> rows;
        for (engine::Transform* row : list->content->transform().children()) rows.push_back(row->sceneObject());
        return rows;
    }

    // Belongs to the popup, so it is usable only while the popup exists.
    CardInnerPannel* list = nullptr;
};

TEST_F(CardFigureTest, TheFigureStandsOnTheCurtainTurnedRoundWhiteWhenOwnedBlackOtherwise) {
    struct Case {
        const char* card;
        std::string templateName;
        engine::Color colour;
    };
    // Archer is owned without any setup and the other two are not, so the table covers both looks
    // of the figure.
    const Case cases[] = {
        {"Archer", "CardPeople/Prefabs/Blue/Archer", engine::Color::White()},
        {"Raptor", "CardDinosaur/Meshes/Raptor", engine::Color::Black()},
        {"Knight", "CardPeople/Prefabs/Blue/Knight", engine::Color::Black()},
    };
    for (const Case& c : cases) {
        Curtain()->transform().SetLocalEulerAngles({0, 75, 0});  // a turn left from the card before
        SceneObject* figure = OpenFigure(c.card);
        EXPECT_EQ(figure->name(), c.templateName);
        EXPECT_TRUE(engine::Vec3::Approximately(figure->transform().localPosition(), {0.03875732f, -0.4627686f, 0.001905382f}));
        // Two turns are involved: the figure itself stands at 180 degrees, while the curtain that
        // carries it goes back to 0 from the 75 set above. Dragging turns the curtain, so
        // resetting only the figure would let one card's turn show on the next.
        EXPECT_NEAR(figure->transform().localEulerAngles().y, 180, 1e-3f) << c.card;
        EXPECT_NEAR(Curtain()->transform().localEulerAngles().y, 0, 1e-3f) << c.card << ": the curtain's turn is reset";
        auto* picture = figure->GetComponentInChildren<engine::SpriteRenderer>();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->color(), c.colour) << c.card;
        EXPECT_NE(figure->GetComponent<CardFigureAnima>(), nullptr);
        list->OnclickDetailPannelClose();
    }
}

TEST_F(CardFigureTest, AMotionEveryThreeSecondsKeepingTheRemainder) {
    SceneObject* figure = OpenFigure("Archer");
    auto* anima = figure->GetComponent<CardFigureAnima>();
    auto* animator = figure->GetComponentInChildren<engine::ClipAnimator>();
    ASSERT_NE(animator, nullptr);
    // The fixed seed makes the draws repeat from run to run. Elapsed is set to zero because the
    // frames stepped while opening have already added to it.
    anima->Seed(7);
    anima->elapsed = 0;
    struct Step {
        float dt;
        bool fires;
        float elapsed;
    };
    // Elapsed grows until it reaches 3 and then keeps what is over: 2.9 + 0.2 = 3.1 leaves 0.1.
    // The long step shows that the remainder is taken over several intervals: 2.9 + 7.0 = 9.9
    // leaves 0.9, not 6.9.
    const Step steps[] = {{2.9f, false, 2.9f}, {0.2f, true, 0.1f}, {2.8f, false, 2.9f}, {7.0f, true, 0.9f}, {0.5f, false, 1.4f}};
    int fired = 0;
    for (const Step& s : steps) {
        const std::string before = anima->lastTrigger();
        anima->Advance(s.dt);
        if (s.fires) ++fired;
        EXPECT_NEAR(anima->elapsed, s.elapsed, 1e-4f) << "after " << s.dt;
        // Only the quiet steps can be checked by name, since a new draw may pick the same trigger
        // again.
        if (!s.fires) {
            EXPECT_EQ(anima->lastTrigger(), before);
        }
    }
    EXPECT_EQ(fired, 2);

    // Uniform over the sixteen names; names the figure acts out play, the others play "Idle".
    std::set<std::string> seen;
    // Each step is one full interval, so each makes a draw. With 400 draws among sixteen names,
    // about 25 apiece, a name that never comes up points to the choice and not to chance.
    for (int i = 0; i < 400; ++i) {
        anima->Advance(CardFigureAnima::kInterval);
        seen.insert(anima->lastTrigger());
        const std::string expected = animator->HasClip(anima->lastTrigger()) ? anima->lastTrigger() : "Idle";
        ASSERT_EQ(animator->currentClip(), expected) << anima->lastTrigger();
    }
    EXPECT_EQ(seen.size(), CardFigureAnima::kTriggers.size());

    // The frame clock drives it too.
    anima->elapsed = 0;
    // From zero, 2.5 seconds stay below the interval; one more second makes 3.5 and leaves 0.5.
    // The margin allows for time that arrives in whole frames.
    runtime.AdvanceSeconds(2.5);
    EXPECT_NEAR(anima->elapsed, 2.5f, 0.05f);
    runtime.AdvanceSeconds(1.0);
    EXPECT_NEAR(anima->elapsed, 0.5f, 0.05f);
}

TEST_F(CardFigureTest, DraggingTurnsTheCurtainAboutTheVerticalAxis) {
    OpenFigure("Archer");
    auto* rotate = Curtain()->GetComponent<CardRotateModel>();
    ASSERT_NE(rotate, nullptr);
    EXPECT_FLOAT_EQ(rotate->rotateScale, 1);
    struct Case {
        float scale;
        float startAngle;
        float pressX;
        float holdX;
        float angle;
    };
    // The new angle is the start angle plus the scale times the distance moved left: 20 + 0.5 x
    // (300 - 100) = 120. The pointer also moves from 200 to 260 vertically in each case, which
    // must have no effect.
    const Case cases[] = {
        {1, 0, 100, 40, 60},     // dragged left: turns positively
        {1, 0, 100, 130, -30},   // dragged right
        {0.5f, 20, 300, 100, 120},
        {2, -10, 50, 50, -10},   // pressed, not moved
    };
    for (const Case& c : cases) {
        rotate->rotateScale = c.scale;
        Curtain()->transform().SetLocalEulerAngles({0, c.startAngle, 0});
        rotate->Press({c.pressX, 200});
        rotate->Hold({c.holdX, 260});
        EXPECT_NEAR(Curtain()->transform().localEulerAngles().y, c.angle, 1e-3f) << c.pressX << " to " << c.holdX;
        rotate->Release();
        // After the release a hold has no press to measure from and must be ignored; otherwise
        // these 500 pixels would turn the curtain by 500 times the scale.
        rotate->Hold({c.holdX + 500, 260});
        EXPECT_NEAR(Curtain()->transform().localEulerAngles().y, c.angle, 1e-3f) << "a release stops";
    }

    // Through the real pointer: press, drag 45 pixels left, release, move on.
    rotate->rotateScale = 1;
    Curtain()->transform().SetLocalEulerAngles({0, 0, 0});
    engine::Input::Install();
    engine::Input::Reset();
    engine::Input::FeedPointerDown({320, 200});
    // Each pointer event gets a frame of its own, so that the component meets the press, the move
    // and the release one after another.
    runtime.StepFrames(1);
    engine::Input::FeedPointerMove({275, 200});
    runtime.StepFrames(1);
    EXPECT_TRUE(rotate->dragging());
    EXPECT_NEAR(Curtain()->transform().localEulerAngles().y, 45, 1e-3f);
    engine::Input::FeedPointerUp({275, 200});
    runtime.StepFrames(1);
    engine::Input::FeedPointerMove({100, 200});
    runtime.StepFrames(1);
    // The pointer went on from 275 to 100 after the release. Had the drag still been live, the
    // angle would be 320 - 100 = 220 and not 45.
    EXPECT_FALSE(rotate->dragging());
    EXPECT_NEAR(Curtain()->transform().localEulerAngles().y, 45, 1e-3f);
}

TEST_F(CardFigureTest, TabButtonsSwitchUnlessCurrentWithTheirLooks) {
    struct Case {
        const char* button;
        Tab tab;
        int rows;
        const char* allSprite;
        float allScale;    // "AllBtn" and "AllText"
        float unlockScale; // "UnlockBtn" and "UnlockText"
    };
    // Under the unlock tab both buttons and their texts have an x scale of -1. A text is a child
    // of its button, so the two mirrorings cancel, -1 times -1 being 1, and the words still read
    // the right way; changing only one of them would reverse the letters. The repeated unlock case
    // presses the current tab: a switch that flipped the signs instead of leaving them would bring
    // the scales back to 1.
    const Case cases[] = {
        {"AllBtn", Tab::All, 6, CardInnerPannel::kTabOn, 1, 1},  // current: nothing changes
        {"UnlockBtn", Tab::Unlock, 5, CardInnerPannel::kTabOff, -1, -1},
        {"UnlockBtn", Tab::Unlock, 5, CardInnerPannel::kTabOff, -1, -1},
        {"AllBtn", Tab::All, 6, CardInnerPannel::kTabOn, 1, 1},
    };
    for (const Case& c : cases) {
        list->scroll->SetValue(1);
        Find(c.button)->GetComponent<CardCollectionBtnClickListener>()->OnClick();
        runtime.StepFrames(1);
        EXPECT_EQ(list->tab, c.tab) << c.button;
        EXPECT_EQ(static_cast<int>(Rows().size()), c.rows) << c.button;
        EXPECT_EQ(Find("AllBtn")->GetComponent<engine::SpriteRenderer>()->spriteName(), c.allSprite);
        EXPECT_EQ(Find("UnlockBtn")->GetComponent<engine::SpriteRenderer>()->spriteName(),
                  c.tab == Tab::Unlock ? CardInnerPannel::kTabOn : CardInnerPannel::kTabOff);
        EXPECT_FLOAT_EQ(Find("AllBtn")->transform().localScale().x, c.allScale) << c.button;
        EXPECT_FLOAT_EQ(Find("AllBtn/AllText")->transform().localScale().x, c.allScale) << c.button;
        EXPECT_FLOAT_EQ(Find("UnlockBtn")->transform().localScale().x, c.unlockScale) << c.button;
        EXPECT_FLOAT_EQ(Find("UnlockBtn/UnlockText")->transform().localScale().x, c.unlockScale) << c.button;
    }
}

TEST_F(CardFigureTest, TheListsRowsComeBackFromThePool) {
    const std::vector<SceneObject*> first = Rows();
    ASSERT_EQ(first.size(), 6u);
    // Remembers the six row objects by address, so that a newly made row is noticed whatever its
    // name or contents.
    const std::set<SceneObject*> made(first.begin(), first.end());
    struct Case {
        Tab tab;
        int rows;
        int parked;
    };
    // Rows in use and rows parked add up to six in each case, 5 + 1 or 6 + 0, so switching tabs
    // neither makes nor loses an object. The last case shows that a row can be parked again after
    // it has been reused.
    const Case cases[] = {{Tab::Unlock, 5, 1}, {Tab::All, 6, 0}, {Tab::Unlock, 5, 1}};
    for (const Case& c : cases) {
        if (c.tab == Tab::All) list->OnclickAllTypeBtn(); else list->OnclickUnlockTypeBtn();
        runtime.StepFrames(1);
        const std::vector<SceneObject*> rows = Rows();
        ASSERT_EQ(static_cast<int>(rows.size()), c.rows);
        EXPECT_EQ(list->pool.parkedCount(), c.parked);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_TRUE(made.count(rows[i])) << "row " << i << " was made afresh";
            EXPECT_TRUE(rows[i]->activeSelf());
            // The name follows the present position and not the object, so a row taken from the
            // pool has to be renumbered.
            EXPECT_EQ(rows[i]->name(), "CardItem" + std::to_string(i));
        }
    }
    // Reused rows show their new card: the unlock tab starts with Knight, not Archer.
    ASSERT_FALSE(Rows().empty());
    EXPECT_EQ(Rows().front()->transform().Find("Name")->sceneObject()->GetComponent<engine::TextRenderer>()->text(), "Knight");
}

}  // namespace

namespace {

// Each card of the table opened with a progress: the badge of its own level shows only when
// owned; the background and the description block take the owned state's size and place; the
// bars are whole pixels of a full bar, at least a sliver once a fragment is bought.
TEST_F(CardFigureTest, DetailPanelFollowsTheCardsLevelAndOwnedState) {
    struct Case {
        const char* card;
        int fragments;
        bool owned;
        const char* badge;
        int panelBar;
        int rowBar;
    };
    // Bars are cut to whole pixels, not rounded. Raptor's 5 fragments fill a third: 844 / 3 =
    // 281.3 gives 281, and 380 / 3 = 126.7 gives 126. Tyrant's 39 fit a cost of 40: 822.9 gives
    // 822 and 370.5 gives 370. Wizard's single fragment is raised to the least widths of 80 and
    // 70, while no fragments at all stay at 0.
    const Case cases[] = {
        {"Archer", 0, true, "Image/cardcollection/card_desc_level_1", 0, 0},
        {"Knight", 0, false, "Image/cardcollection/card_desc_level_2", 0, 0},
        {"Wizard", 1, false, "Image/cardcollection/card_desc_level_3", 80, 70},
        {"Raptor", 5, false, "Image/cardcollection/card_desc_level_2", 281, 126},
        {"Stegosaur", 25, true, "Image/cardcollection/card_desc_level_4", 844, 380},
        {"Tyrant", 39, false, "Image/cardcollection/card_desc_level_5", 822, 370},
    };
    for (const Case& c : cases) {
        auto card = CardCollectionCache::INSTANCE().Find(c.card);
        ASSERT_NE(card, nullptr) << c.card;
        // Cards listed with 0 fragments keep the state they came with, which is owned for Archer
        // and not for Knight.
        if (c.fragments > 0) card->exchangeInfo = std::make_shared<CardExchangeInfo>(CardExchangeInfo{c.card, c.fragments, c.owned});
        list->OpenDetail(card);
        SCOPED_TRACE(c.card);
        EXPECT_EQ(CardDetailPannel::BarPixels(*card, CardDetailPannel::kBarPixels, CardDetailPannel::kMinBarPixels), c.panelBar);
        EXPECT_EQ(CardDetailPannel::BarPixels(*card, CardItemView::kBarPixels, CardItemView::kMinBarPixels), c.rowBar);

        SceneObject* detail = list->detail.get();
        SceneObject* badge = detail->transform().Find("DescPannel/LevelBadge")->sceneObject();
        EXPECT_EQ(badge->activeSelf(), c.owned);
        // The picture follows the card's level even while the badge is hidden, so it is checked
        // for unowned cards too; only visibility depends on ownership.
        EXPECT_EQ(badge->GetComponent<engine::SpriteRenderer>()->spriteName(), c.badge);
        const auto* content = detail->transform().Find("ContentBG")->sceneObject()->GetComponent<engine::SpriteRenderer>();
        // The background is 1300 pixels high when owned and 1670 otherwise. The top edge is the
        // same in both, so it is the lower edge that moves, by 370 pixels.
        EXPECT_NEAR(content->size().y, (c.owned ? 1300 : 1670) * CardDetailPannel::kUnitsPerPixel, 1e-4f);
        EXPECT_NEAR(content->worldBounds().yMax(), CardDetailPannel::kContentTop, 1e-3f) << "hangs from the same top";
        // Measured down from the same top edge, the description block sits 70 pixels higher on an
        // owned card.
        EXPECT_NEAR(detail->transform().Find("DescPannel")->localPosition().y,
                    CardDetailPannel::kContentTop + (c.owned ? -1000 : -1070) * CardDetailPannel::kUnitsPerPixel, 1e-4f);
        for (const char* part : {"OneCup", "TenCup", "ProgressBar"}) {
            EXPECT_EQ(detail->transform().Find(part)->sceneObject()->activeSelf(), !c.owned) << part;
        }
        const auto* fill = detail->transform().Find("ProgressBar/ProgressValue")->sceneObject()->GetComponent<engine::SpriteRenderer>();
        const auto* frame = detail->transform().Find("ProgressBar")->sceneObject()->GetComponent<engine::SpriteRenderer>();
        // Dividing by the full bar turns pixels into a share of the frame's width: 0 gives an
        // empty fill and 844 one as wide as the frame. The sizes are kept up for owned cards as
        // well, although their bar is hidden.
        EXPECT_NEAR(fill->size().x, frame->size().x * c.panelBar / CardDetailPannel::kBarPixels, 1e-4f)
            << "the fill stays inside its frame";
    }
}

// A level whose picture is missing leaves the badge it shows.
TEST_F(CardFigureTest, AMissingLevelBadgeKeepsThePreviousOne) {
    // Puts up Archer's level 1 badge first, so that there is a known picture to keep.
    list->OpenDetail(CardCollectionCache::INSTANCE().Find("Archer"));
    auto odd = std::make_shared<CardMergeInfo>(*CardCollectionCache::INSTANCE().Find("Knight"));
    // Copying the merge info copies only its pointer to the base info, so the base info needs a
    // copy of its own. Setting the level through the shared pointer would turn the collection's
    // Knight into a level 9 card as well.
    odd->baseInfo = std::make_shared<CardBaseInfo>(*odd->baseInfo);
    odd->baseInfo->level = 9;
    list->OpenDetail(odd);
    const auto* badge = list->detail->transform().Find("DescPannel/LevelBadge")->sceneObject()->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(badge->spriteName(), "Image/cardcollection/card_desc_level_1");
    EXPECT_EQ(list->detail->transform().Find("DescPannel/LevelName")->sceneObject()->GetComponent<engine::TextRenderer>()->text(),
              "Common");
}

}  // namespace
