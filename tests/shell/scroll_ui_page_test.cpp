// Paging on the retained-mode scroll area, and scroll areas that hand cross drags to parents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/ScrollRect.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "shell/UScrollPage.h"
#include "shell/UScrollRect.h"

namespace {

using engine::Vec2;
using Vantrel::UScrollPage;

// The view and its pages share this width, so one page fills the view and a page step is 100.
constexpr float kWidth = 100;
constexpr float kHeight = 200;

class UScrollPageTest : public ::testing::Test {
protected:
    // Also called by the swipe test after each world reset, because MakePager needs a live canvas.
    void SetUp() override
    {
        engine::Log::SetEcho(false);
        canvas = engine::World::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>();
    }
    void TearDown() override { engine::World::Reset(); }

    engine::RectTransform* MakeRect(const std::string& name, engine::SceneObject* parent, Vec2 size)
    {
        auto* rect = engine::World::Create(name, parent)->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta(size);
        return rect;
    }

    // A pager over `count` pages the width of the view.
    UScrollPage* MakePager(int count, bool indicators = false)
    {
        engine::RectTransform* view = MakeRect("Pager", canvas, {kWidth, kHeight});
        // Inactive until the content, the pages and the callbacks are in place, so the pager finds
        // them when it is activated.
        view->sceneObject()->SetActive(false);
        scroll = view->sceneObject()->AddComponent<engine::ScrollRect>();
        scroll->vertical = false;
        content = MakeRect("Content", view->sceneObject(), {kWidth, kHeight});
        scroll->content = content;
        for (int i = 0; i < count; ++i) MakeRect("Page" + std::to_string(i), content->sceneObject(), {kWidth, kHeight});
        auto* pager = view->sceneObject()->AddComponent<UScrollPage>();
        pager->useIndicator = indicators;
        // Both callbacks append to the fixture's lists, which MakePager does not clear.
        pager->onAppearPage = [this](int i, engine::RectTransform&) { appeared.push_back(i); };
        pager->onDisappearPage = [this](int i, engine::RectTransform&) { disappeared.push_back(i); };
        view->sceneObject()->SetActive(true);
        // Lets the pager go through one frame before the test looks at it.
        runtime.StepFrames(1);
        return pager;
    }

    float ContentX() const { return content->anchoredPosition().x; }

    engine::HeadlessRuntime runtime;
    engine::SceneObject* canvas = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    std::vector<int> appeared;
    std::vector<int> disappeared;
};

TEST_F(UScrollPageTest, PagesSideBySideAndTheContentSize)
{
    UScrollPage* pager = MakePager(3);
    ASSERT_EQ(pager->PageCount(), 3);
    const auto& pages = content->transform().children();
    ASSERT_FALSE(pages.empty());
    // Page centres lie at half a width plus one width per index: 50, 150 and 250. The content is 3
    // x 100 wide.
    EXPECT_FLOAT_EQ(pages[0]->sceneObject()->GetComponent<engine::RectTransform>()->anchoredPosition().x, 50);
    EXPECT_FLOAT_EQ(pages[1]->sceneObject()->GetComponent<engine::RectTransform>()->anchoredPosition().x, 150);
    EXPECT_FLOAT_EQ(pages[2]->sceneObject()->GetComponent<engine::RectTransform>()->anchoredPosition().x, 250);
    EXPECT_FLOAT_EQ(content->sizeDelta().x, 300);
    EXPECT_EQ(pager->CurrentIndex(), 0);
    // The content moves opposite to the page it shows, so page i rests at -(50 + 100 x i): -50 for
    // page 0 and -250 for page 2.
    EXPECT_FLOAT_EQ(ContentX(), -50);
    EXPECT_EQ(appeared, std::vector<int>{0});

    pager->MoveTo(2);
    runtime.AdvanceSeconds(2);
    EXPECT_FLOAT_EQ(ContentX(), -250);
    EXPECT_EQ(pager->CurrentIndex(), 2);
    EXPECT_EQ(pager->GetVisiblePageIndices(), std::vector<int>{2});
    ASSERT_FALSE(disappeared.empty());
    // Only the first entry is checked, since page 1 lies on the way and may add its own.
    EXPECT_EQ(disappeared.front(), 0);

    // The removed page is detached from its parent and handed back, not destroyed. An index out of
    // range gives null.
    engine::RectTransform* removed = pager->RemovePage(0);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->transform().parent(), nullptr);
    EXPECT_EQ(pager->PageCount(), 2);
    EXPECT_EQ(pager->RemovePage(5), nullptr);

    // Two pages were left, so the added one brings the width back to 3 x 100.
    pager->AddPage(*MakeRect("Extra", canvas, {kWidth, kHeight}));
    EXPECT_FLOAT_EQ(content->sizeDelta().x, 300);
}

TEST_F(UScrollPageTest, SwipesTurnOnePageOnlyWhenQuick)
{
    // Every drag covers at most 40 of a page's 100 units, so the content stays nearest to page 0
    // and speed alone can turn the page. The slow drag makes 80 per s, about 1.3 per frame at 1/60
    // s, far below 5. A drag of no duration has no usable speed and turns nothing, and there is no
    // page before the first to go back to.
    const struct {
        const char* what;
        float move;     // content x change during the drag
        double seconds;  // drag length
        int page;
    } cases[] = {
        {"quick swipe left", -40, 0.1, 1},           // 1/60 s x 400 per s is above 5
        {"quick but short", -20, 0.1, 0},            // 3.3 is not
        {"slow drag back to the page", -40, 0.5, 0},
        {"in no time", -40, 0, 0},
        {"quick swipe right at the first page", 40, 0.1, 0},
    };
    // Each row gets a new pager, so every drag starts on page 0 with the content at -50.
    for (const auto& c : cases) {
        UScrollPage* pager = MakePager(3);
        engine::PointerEventData data;
        pager->OnBeginDrag(data);
        runtime.AdvanceSeconds(c.seconds);
        // The content is moved directly, as the event data is left at its defaults. The pager
        // therefore has to judge the swipe from the content's position and the clock.
        content->SetAnchoredPosition({ContentX() + c.move, 0});
        pager->OnEndDrag(data);
        runtime.AdvanceSeconds(2);
        EXPECT_EQ(pager->CurrentIndex(), c.page) << c.what;
        engine::World::Reset();
        // The reset destroyed the canvas too, and this makes a new one for the next row.
        SetUp();
    }
}

TEST_F(UScrollPageTest, IndicatorsSitAroundTheMiddle)
{
    UScrollPage* pager = MakePager(3, true);
    const auto& indicators = pager->indicators();
    ASSERT_EQ(indicators.size(), 3u);
    const float w = 20;  // the default indicator size without a sprite
    // Each position is 20 x i - 30, which gives -30, -10 and 10.
    const float expected[] = {-1.5f * w, -0.5f * w, 0.5f * w};
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(indicators[static_cast<std::size_t>(i)]->GetComponent<engine::RectTransform>()->anchoredPosition().x,
                        expected[i]);
    pager->SetCurrentIndex(1);
    // The mark is the first grandchild of the indicator, and it is active for the current page
    // only. front() needs both child lists to be non-empty.
    const auto mark = [&](int i) {
        return indicators[static_cast<std::size_t>(i)]->transform().children().front()->children().front()->sceneObject();
    };
    EXPECT_FALSE(mark(0)->activeSelf());
    EXPECT_TRUE(mark(1)->activeSelf());
}

TEST_F(UScrollPageTest, CrossDragsGoToTheParent)
{
    // The returned pager is not needed, because its movement is read through the fixture's
    // content.
    MakePager(3);
    engine::SceneObject* page = content->transform().children().front()->sceneObject();
    engine::RectTransform* listView = MakeRect("List", page, {kWidth, kHeight});
    auto* list = listView->sceneObject()->AddComponent<Vantrel::UScrollRect>();
    list->horizontal = false;
    // Without limits the list moves by exactly the dragged distance, so the expected 40 is not
    // altered by clamping or springing back.
    list->movementType = engine::ScrollRect::MovementType::Unrestricted;
    engine::RectTransform* items = MakeRect("Items", listView->sceneObject(), {kWidth, 600});
    list->content = items;

    const auto drag = [&](Vec2 to) {
        engine::PointerEventData data;
        data.pressPosition = {0, 0};
        data.position = {0, 0};
        list->OnPointerDown(data);
        data.position = to;
        list->OnPointerDrag(data);
        // Read before the release, because the release clears the flag.
        const bool routed = list->routeToParent;
        list->OnPointerUp(data);
        return routed;
    };
    const float pagerBefore = ContentX();
    // The drag is mostly sideways and the list scrolls only vertically, so the pager takes it: its
    // content moves by the full -30 and the list ignores the 5 units of height.
    EXPECT_TRUE(drag({-30, 5}));
    EXPECT_FLOAT_EQ(ContentX(), pagerBefore - 30) << "the pager moved";
    EXPECT_FLOAT_EQ(items->anchoredPosition().y, 0);
    EXPECT_FALSE(list->routeToParent);

    const float pagerNow = ContentX();
    // A mostly vertical drag stays with the list, and its 3 units sideways do not reach the pager.
    EXPECT_FALSE(drag({3, 40}));
    EXPECT_FLOAT_EQ(items->anchoredPosition().y, 40) << "the list scrolled";
    EXPECT_FLOAT_EQ(ContentX(), pagerNow);
}

TEST_F(UScrollPageTest, WithoutContentItStaysInert)
{
    engine::RectTransform* view = MakeRect("Pager", canvas, {kWidth, kHeight});
    // The scroll area gets no content, so the pager has no pages to collect. Frames still run, and
    // the index stays at -1, which means no current page.
    view->sceneObject()->AddComponent<engine::ScrollRect>();
    auto* pager = view->sceneObject()->AddComponent<UScrollPage>();
    runtime.StepFrames(2);
    EXPECT_EQ(pager->CurrentIndex(), -1);
    EXPECT_EQ(pager->PageCount(), 0);
}

} // namespace
