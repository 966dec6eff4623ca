// The paged level scroller: page steps and thresholds, recycled and designed pages, level
// grids filled by a listener, page icons and the page tween.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/ScrollableArea.h"
#include "engine/render/Camera.h"
#include "engine/render/KitCamera.h"
#include "shell/IScrollLevel.h"
#include "shell/PackagePage.h"
#include "shell/ZeltUIScrollPage.h"

namespace {

using engine::Vec3;
using Vantrel::ZeltUIScrollPage;

// Shows the first `levelCount` levels and records what it was asked.
class LevelFiller : public engine::Component, public Vantrel::IScrollLevel {
public:
    // Counts levels across all pages, not per page.
    int levelCount = 0;
    std::vector<int> changed;
    std::vector<int> swipes;

    LevelFiller()
    {
        Answer(ZeltUIScrollPage::kCompleteSwipeMessage, [this](const std::any& arg) {
            // This form of any_cast throws on any type but int, so the message must carry an int.
            swipes.push_back(std::any_cast<int>(arg));
        });
    }
    void OnChangedPage(ZeltUIScrollPage&, engine::SceneObject*, int pageIndex) override { changed.push_back(pageIndex); }
    void OnUpdatePage(ZeltUIScrollPage&, engine::SceneObject*, int) override {}
    void OnUpdateLevel(ZeltUIScrollPage&, engine::SceneObject*, int, int levelIndex, bool& enable) override
    {
        // The index runs on from page to page. With 30 levels and 25 to a page, the second page
        // starts at index 25 and enables 25 to 29, five levels.
        enable = levelIndex < levelCount;
    }
};

class ScrollPageTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the world is emptied while the runtime
    // still exists.
    void TearDown() override { engine::World::Reset(); }

    // A recycled scroller of level packages with pages 10 units long.
    ZeltUIScrollPage* MakeScroller(int pageCount, int levelCount = 0, bool designed = false, bool screenPages = false)
    {
        engine::SceneObject* cameraObject = engine::World::Create("PageCamera");
        cameraObject->AddComponent<engine::Camera>();
        auto* kitCamera = cameraObject->AddComponent<engine::KitCamera>();
        filler = engine::World::Create("Listener")->AddComponent<LevelFiller>();
        filler->levelCount = levelCount;

        engine::SceneObject* object = engine::World::Create("Scroller");
        // Kept inactive until the camera, gap, listener and other fields are set, so that
        // activation finds them all in place.
        object->SetActive(false);
        object->AddComponent<engine::BoxCollider>(Vec3(10, 10, 1));
        area = object->AddComponent<engine::ScrollableArea>();
        auto* scroller = object->AddComponent<ZeltUIScrollPage>();
        scroller->pageCamera = kitCamera;
        scroller->pageLengthIsScreen = screenPages;
        scroller->pageGap = 10;
        scroller->designInEditor = designed;
        // A scroller here has either designed pages or level packages, not both.
        scroller->useLevelPackage = !designed;
        scroller->levelSize = {1, 1};
        scroller->eventListener = filler->sceneObject();
        scroller->pageIconAlign = ZeltUIScrollPage::PAGE_ICON_ALIGN::BOTTOM;
        object->SetActive(true);
        scroller->SetPageCount(pageCount);
        return scroller;
    }

    // A press at `from`, a release at `to` after `seconds`.
    void Swipe(float from, float to, double seconds)
    {
        // The value is set before the press so that the gesture starts at `from`. The clock moves
        // only between press and release, which makes `seconds` the length of the gesture. Callers
        // then advance a further second to let the page settle.
        area->SetValue(from);
        area->onDown();
        runtime.AdvanceSeconds(seconds);
        area->SetValue(to);
        area->onRelease();
    }

    static int Shown(const engine::SceneObject* page)
    {
        int shown = 0;
        // Each flag adds 0 or 1. activeSelf() is the level's own flag, so an inactive page can
        // still report shown levels. The page must carry a PackagePage.
        for (const auto& level : page->GetComponent<Vantrel::PackagePage>()->levels) shown += level->activeSelf();
        return shown;
    }

    engine::HeadlessRuntime runtime;
    engine::ScrollableArea* area = nullptr;
    LevelFiller* filler = nullptr;
};

TEST_F(ScrollPageTest, StepsAndThresholds)
{
    ZeltUIScrollPage* scroller = MakeScroller(5, 0, false, true);
    // Five pages have four steps between them, so one page is 1/4 of the scroll range. The
    // threshold of 0.05 is a fifth of that step.
    EXPECT_FLOAT_EQ(scroller->valuePerPage(), 0.25f);
    EXPECT_FLOAT_EQ(scroller->threshold(), 0.05f);

    // The rows run in order on one scroller, and each starts on the page the previous one reached.
    // A slow drag must pass 0.05: 0.06 turns the page, 0.04 does not. A quick one turns it well
    // below that: 0.02 in 0.1 s is enough, 0.0004 is not. The last row presses and releases at 1.0
    // without moving, so it returns to page 2, where the row before ended.
    const struct {
        const char* what;
        float from, to;
        double seconds;
        int page;
    } cases[] = {
        {"slow drag past the threshold", 0, 0.06f, 0.5, 1},
        {"slow drag short of it", 0.25f, 0.29f, 0.5, 1},
        {"quick flick", 0.25f, 0.27f, 0.1, 2},
        {"slow flick", 0.5f, 0.5004f, 0.1, 2},
        {"flick back", 0.5f, 0.48f, 0.1, 1},
        {"flick in no time", 0.25f, 0.26f, 0, 2},
        {"past the last page", 1.0f, 1.0f, 0.5, 2},
    };
    for (const auto& c : cases) {
        Swipe(c.from, c.to, c.seconds);
        // Gives the page tween time to finish before the value is compared.
        runtime.AdvanceSeconds(1);
        EXPECT_EQ(scroller->PageIndex(), c.page) << c.what;
        EXPECT_NEAR(area->Value(), 0.25f * static_cast<float>(c.page), 1e-4f) << c.what;
    }
    // The three rows that stay on their page report nothing, so seven swipes give four changes.
    EXPECT_EQ(filler->changed, (std::vector<int>{1, 2, 1, 2}));
    EXPECT_FALSE(filler->swipes.empty());
}

TEST_F(ScrollPageTest, PagesOfAGapSnapToTheNearest)
{
    ZeltUIScrollPage* scroller = MakeScroller(5);
    Swipe(0, 0.2f, 0.5);  // content at -8 of pages 10 apart: page 1 is nearest
    runtime.AdvanceSeconds(1);
    EXPECT_EQ(scroller->PageIndex(), 1);
    // Four steps of 10 units make a range of 40, so 0.3 puts the content at -12, still nearest to
    // page 1.
    Swipe(0.25f, 0.3f, 0.5);  // still nearest to page 1
    runtime.AdvanceSeconds(1);
    EXPECT_EQ(scroller->PageIndex(), 1);
    // 0.27 is -10.8, nearest to page 1 as well; the speed alone adds the extra page.
    Swipe(0.25f, 0.27f, 0.1);  // a quick flick still at page 1 goes one further
    runtime.AdvanceSeconds(1);
    EXPECT_EQ(scroller->PageIndex(), 2);

    scroller->SetPageGap(0);  // pages of no length have no nearest page: no division
    Swipe(0, 0.3f, 0.5);
    runtime.AdvanceSeconds(1);
    EXPECT_EQ(scroller->PageIndex(), 2) << "the page it was on";
    // Page 2 of five lies at 2 x 0.25, so the value returns there from 0.3.
    EXPECT_FLOAT_EQ(area->Value(), 0.5f);
}

TEST_F(ScrollPageTest, OnePageRecordsNoPress)
{
    ZeltUIScrollPage* scroller = MakeScroller(1);
    // One page leaves no steps to divide the range by, and the step is then the whole range.
    EXPECT_FLOAT_EQ(scroller->valuePerPage(), 1.0f);
    // Half the range in 0.1 s would be a clear flick with more pages; here it must not even start
    // a tween.
    Swipe(0, 0.5f, 0.1);
    runtime.AdvanceSeconds(1);
    EXPECT_EQ(scroller->PageIndex(), 0);
    EXPECT_FALSE(scroller->IsTweening());
}

TEST_F(ScrollPageTest, RecycledPagesShowTheNeighbours)
{
    ZeltUIScrollPage* scroller = MakeScroller(10);
    const auto& pages = scroller->pages();
    // Three objects serve all ten pages: slot 1 holds the current page, slots 0 and 2 its
    // neighbours. On page 0 the left slot is still named for page -1 but is inactive, and on page
    // 9 the same happens on the right.
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_FALSE(pages[0]->activeSelf());
    EXPECT_EQ(pages[0]->name(), "Page-1");
    EXPECT_EQ(pages[1]->name(), "Page0");
    EXPECT_EQ(pages[2]->transform().localPosition(), Vec3(10, 0, 0));
    scroller->ChangePage(9, false, 0);
    EXPECT_EQ(pages[1]->name(), "Page9");
    EXPECT_FALSE(pages[2]->activeSelf());
    EXPECT_FLOAT_EQ(area->Value(), 1.0f);
}

TEST_F(ScrollPageTest, LevelGridAndPageLayouts)
{
    const struct {
        int levels;
        int page0, page1;
    } cases[] = {{0, 0, 0}, {1, 1, 0}, {25, 25, 0}, {30, 25, 5}};
    for (const auto& c : cases) {
        ZeltUIScrollPage* scroller = MakeScroller(3, c.levels);
        scroller->ChangePage(0, false, 0);
        scroller->Invalidate();
        const auto& pages = scroller->pages();
        EXPECT_EQ(Shown(pages[1].get()), c.page0) << c.levels;
        EXPECT_EQ(Shown(pages[2].get()), c.page1) << c.levels;
        const auto* package = pages[1]->GetComponent<Vantrel::PackagePage>();
        // The 25 levels form a 5 by 5 grid of 1-unit cells around the page's centre. Index 0 is
        // the top left at (-2, 2), index 24 the bottom right at (2, -2), and an index past the
        // grid gives null.
        EXPECT_EQ((*package)[0]->transform().localPosition(), Vec3(-2, 2, -1));
        EXPECT_EQ((*package)[24]->transform().localPosition(), Vec3(2, -2, -1));
        EXPECT_EQ((*package)[25], nullptr);
        // Clears this row's camera, listener and scroller before MakeScroller creates the next
        // set. The pointers of this row are dead afterwards.
        engine::World::Reset();
    }
}

TEST_F(ScrollPageTest, IconsFollowThePage)
{
    ZeltUIScrollPage* scroller = MakeScroller(3);
    const auto& icons = scroller->pageIcons();
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(icons[0].get(), scroller->activeIcon());
    // Icons stand 0.5 apart and centred on zero, so three of them lie at -0.5, 0 and 0.5.
    EXPECT_FLOAT_EQ(icons[0]->transform().localPosition().x, -0.5f);
    EXPECT_FLOAT_EQ(icons[1]->transform().localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(icons[2]->transform().localPosition().x, 0.5f);
    scroller->GoToNextPage();
    scroller->GoToNextPage();
    EXPECT_EQ(icons[2].get(), scroller->activeIcon());
    scroller->SetPageCount(2);
    // With fewer pages the spare icon is switched off but stays in the list, so index 2 can still
    // be read.
    EXPECT_FALSE(icons[2]->activeSelf());
}

TEST_F(ScrollPageTest, DesignedPagesOnlyKeepTheNeighboursActive)
{
    ZeltUIScrollPage* scroller = MakeScroller(0, 0, true);
    // Designed pages are created first; setting the count afterwards covers pages that already
    // exist.
    scroller->CreatePage(4);
    scroller->SetPageCount(4);
    scroller->ChangePage(2, false, 0);
    const auto& pages = scroller->designPages();
    ASSERT_EQ(pages.size(), 4u);
    // Page 0 is two away from the current page 2, so it is off, while pages 1 and 3 stay on.
    EXPECT_FALSE(pages[0]->activeSelf());
    EXPECT_TRUE(pages[1]->activeSelf());
    EXPECT_TRUE(pages[3]->activeSelf());
    // Page 3 at 10 units a page.
    EXPECT_EQ(pages[3]->transform().localPosition(), Vec3(30, 0, 0));
}

} // namespace
