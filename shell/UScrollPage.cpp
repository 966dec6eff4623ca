/*
 * Turns the content of a ScrollRect into a row of pages that snaps to one of them. Start anchors
 * the pages, lays them out and sets ready_; from then on Update eases the content towards
 * destination_, which the page calls and the end of a drag choose. The content's target x is the
 * negative of the chosen page's x. After a move InvalidatePages works out which pages are in view,
 * reports the changes and updates the indicator marks.
 */
#include "shell/UScrollPage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Sprites.h"
#include "engine/render/UIImage.h"
#include "framework/Debugger.h"

namespace Vantrel {
namespace {

using engine::Vec2;

// Closer than this, Update lands exactly on the target. Easing by a fraction of the remaining
// distance would otherwise keep creeping towards it frame after frame.
constexpr float kArrivedDistance = 1e-3f;
const Vec2 kCentre{0.5f, 0.5f};
const Vec2 kLeftMiddle{0.0f, 0.5f};

engine::SceneObject* MakeImage(const std::string& name, const std::string& sprite, engine::SceneObject& parent)
{
    engine::SceneObject* object = engine::World::Create(name, &parent);
    object->AddComponent<engine::RectTransform>();
    auto* image = object->AddComponent<engine::UIImage>();
    image->SetSprite(sprite);
    image->SetPreserveAspect(true);
    // Must follow SetSprite, since the native size is that of the sprite.
    image->SetNativeSize();
    return object;
}

} // namespace

void UScrollPage::Awake()
{
    scrollRect_ = sceneObject()->GetComponent<engine::ScrollRect>();
    scrollRectTF_ = sceneObject()->GetComponent<engine::RectTransform>();
    if (!indicatorSelected.empty() && engine::Sprites::Exists(indicatorSelected)) {
        const auto sprite = engine::Sprites::Get(indicatorSelected);
        // World size times pixels per unit gives pixels: a sprite 0.24 units wide at 100 pixels
        // per unit makes 24. Without the sprite the default size stays.
        indicatorSize_ = sprite->size() * sprite->pixelsPerUnit();
    }
}

void UScrollPage::Start()
{
    if (!scrollRect_ || !scrollRect_->content || !scrollRectTF_) {
        Diagnostics::Debugger::LogError("UScrollPage.Start : Content is null.");
        return;
    }
    ready_ = true;
    // Update does the settling after a release, so the scroll area's own glide and edge limits are
    // switched off; they would pull against it.
    scrollRect_->inertia = false;
    scrollRect_->movementType = engine::ScrollRect::MovementType::Unrestricted;
    engine::RectTransform& content = *scrollRect_->content;
    // With this pivot and these anchors a content x of 0 puts the content's left edge on its
    // parent's centre. A page at x 320 is therefore centred when the content stands at -320, the
    // relation that the index and move methods rely on.
    content.SetPivot(kLeftMiddle);
    content.SetAnchors(kCentre, kCentre);
    pages_.clear();
    for (engine::Transform* child : content.transform().children()) {
        auto* page = child->sceneObject()->GetComponent<engine::RectTransform>();
        if (!page) continue;
        page->SetPivot(kCentre);
        page->SetAnchors(kLeftMiddle, kLeftMiddle);
        pages_.push_back(page);
    }
    ArrangePages();
    if (useIndicator) BuildIndicator();
    InvalidatePages();
}

void UScrollPage::OnEnable()
{
    if (engine::ScrollRect* rect = scrollRect_.get())
        valueToken_ = rect->AddValueListener([this](Vec2) { InvalidatePages(); });
    // On the first enable Start has not run yet; it makes the first report itself once the pages
    // are arranged.
    if (ready_) InvalidatePages();
}

void UScrollPage::OnDisable()
{
    if (engine::ScrollRect* rect = scrollRect_.get()) rect->RemoveValueListener(valueToken_);
}

Vec2 UScrollPage::ViewSize() const { return scrollRectTF_ ? scrollRectTF_->rect().size() : Vec2{}; }

float UScrollPage::HalfViewWidth() const { return ViewSize().x * 0.5f; }

void UScrollPage::PlacePage(engine::RectTransform& page, float x) { page.SetAnchoredPosition({x, 0.0f}); }

void UScrollPage::ArrangePages()
{
    // x is the centre of the page being placed. With a view 640 wide, pages of 600 and a gap of
    // 20, the centres are 320, 940 and 1560.
    float x = HalfViewWidth();
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        engine::RectTransform* page = pages_[i].get();
        if (!page) continue;
        if (i > 0) x += static_cast<float>(pageGap);
        PlacePage(*page, x);
        x += page->rect().width;
    }
    InvalidateContentSize();
    // The layout may have shifted the pages under the view, so the content jumps to whichever page
    // is now closest and destination_ is renewed with it.
    const int closest = GetClosestIndex();
    if (closest >= 0) SetCurrentIndex(closest);
}

void UScrollPage::InvalidateContentSize()
{
    if (!scrollRect_ || !scrollRect_->content) return;
    engine::RectTransform& content = *scrollRect_->content;
    if (!pages_.empty() && pages_.back()) {
        // The content ends half a view past the last page's centre, matching the space before the
        // first: a last centre of 1560 in a view of 640 gives a width of 1880.
        content.SetSizeDelta({HalfViewWidth() + pages_.back()->anchoredPosition().x, ViewSize().y});
        return;
    }
    // With no last page to measure from, the content returns to the origin at the size of the
    // view, and destination_ goes with it so that Update does not ease it away again.
    content.SetAnchoredPosition({0.0f, 0.0f});
    content.SetSizeDelta(ViewSize());
    destination_ = content.anchoredPosition();
}

// Puts the page after the last one without moving the others or the content; only the very first
// page is also made current.
void UScrollPage::AddPage(engine::RectTransform& page)
{
    if (!scrollRect_ || !scrollRect_->content) return;
    float x = HalfViewWidth();
    if (!pages_.empty() && pages_.back())
        x = pages_.back()->anchoredPosition().x + pages_.back()->rect().width + static_cast<float>(pageGap);
    page.transform().SetParent(&scrollRect_->content->transform(), false);
    page.SetPivot(kCentre);
    page.SetAnchors(kLeftMiddle, kLeftMiddle);
    PlacePage(page, x);
    pages_.push_back(&page);
    InvalidateContentSize();
    if (useIndicator) BuildIndicator();
    if (pages_.size() == 1) SetCurrentIndex(0);
}

// Detaches the page, closes the gap and leaves destroying the page to the caller. The result is
// also null when the page's object was already gone, but its slot is removed all the same.
engine::RectTransform* UScrollPage::RemovePage(int index)
{
    if (index < 0 || index >= PageCount()) {
        Diagnostics::Debugger::LogError("UScrollPage.RemovePage : Out of index");
        return nullptr;
    }
    engine::RectTransform* page = pages_[static_cast<std::size_t>(index)].get();
    pages_.erase(pages_.begin() + index);
    if (page) page->transform().SetParent(nullptr, false);
    ArrangePages();
    if (useIndicator) BuildIndicator();
    return page;
}

int UScrollPage::GetClosestIndex() const
{
    if (!scrollRect_ || !scrollRect_->content) return -1;
    // The negated content x is the point of the row that lies at the centre. With centres at 320,
    // 940 and 1560 and the content at -900, the distances are 580, 40 and 660, so page 1 wins; on
    // a tie the lower index does.
    const Vec2 view = -scrollRect_->content->anchoredPosition();
    int best = -1;
    float bestDistance = 0.0f;
    for (int i = 0; i < PageCount(); ++i) {
        const engine::RectTransform* page = pages_[static_cast<std::size_t>(i)].get();
        if (!page) continue;
        const float distance = std::fabs(page->anchoredPosition().x - view.x);
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

int UScrollPage::CurrentIndex() const
{
    if (!scrollRect_ || !scrollRect_->content) {
        Diagnostics::Debugger::LogError("UScrollPage.CurrentIndex : Content is null.");
        return -1;
    }
    return GetClosestIndex();
}

void UScrollPage::SetCurrentIndex(int index)
{
    if (index < 0 || index >= PageCount() || !scrollRect_ || !scrollRect_->content) return;
    const engine::RectTransform* page = pages_[static_cast<std::size_t>(index)].get();
    if (!page) return;
    // destination_ moves together with the content; if it kept its old value, Update would ease
    // the content back there.
    destination_ = {-page->anchoredPosition().x, scrollRect_->content->anchoredPosition().y};
    scrollRect_->content->SetAnchoredPosition(destination_);
    InvalidatePages();
}

// Sets only the target; the content gets there through Update. An index out of range leaves the
// current target alone.
void UScrollPage::MoveTo(int index)
{
    if (index < 0 || index >= PageCount()) return;
    if (const engine::RectTransform* page = pages_[static_cast<std::size_t>(index)].get())
        destination_ = {-page->anchoredPosition().x, page->anchoredPosition().y};
}

void UScrollPage::MoveNext()
{
    const int next = CurrentIndex() + 1;
    // Without content CurrentIndex gives -1 and next is 0, which the first test refuses.
    if (next > 0 && next < PageCount()) SetCurrentIndex(next);
}

void UScrollPage::MovePrev()
{
    const int previous = CurrentIndex() - 1;
    if (previous >= 0) SetCurrentIndex(previous);
}

void UScrollPage::Update()
{
    // During a drag the scroll area moves the content, and easing would pull it out from under the
    // pointer.
    if (dragging_ || !ready_ || !scrollRect_->content) return;
    engine::RectTransform& content = *scrollRect_->content;
    const Vec2 now = content.anchoredPosition();
    if (now == destination_) return;
    // Covers a share of the remaining distance: at speed 10 and a frame of 0.02 s that is a fifth,
    // so 100 units left become 80, then 64.
    Vec2 next = Vec2::Lerp(now, destination_, transferSpeed * engine::Time::deltaTime());
    if (Vec2::Distance(next, destination_) < kArrivedDistance) next = destination_;
    content.SetAnchoredPosition(next);
    InvalidatePages();
}

void UScrollPage::OnBeginDrag(const engine::PointerEventData&)
{
    if (!ready_) return;
    dragging_ = true;
    // The page, position and time kept here are what OnEndDrag judges the swipe by.
    beginDragIndex_ = CurrentIndex();
    downValue_ = scrollRect_->content->anchoredPosition().x;
    pressTime_ = engine::Time::realtimeSinceStartup();
}

void UScrollPage::OnEndDrag(const engine::PointerEventData&)
{
    if (!ready_) return;
    dragging_ = false;
    const int current = CurrentIndex();
    const float elapsed = static_cast<float>(engine::Time::realtimeSinceStartup() - pressTime_);
    // Only a short drag that is still closest to its starting page is tested as a swipe. A longer
    // one, or one that already reached another page, settles on the closest page below. The early
    // returns keep the old destination_, so the content eases back to it.
    if (current == beginDragIndex_ && elapsed < swipeTimeThreshold) {
        // A release in the instant of its press has no speed to measure: it is no swipe.
        if (elapsed <= 0.0f) return;
        // The average movement per frame, not per second: -60 units in 0.1 s at a frame of 0.02 s
        // gives -12, which passes a threshold of 5.
        const float v = engine::Time::deltaTime() * (scrollRect_->content->anchoredPosition().x - downValue_) / elapsed;
        if (std::fabs(v) <= swipeMoveThreshold) return;
        // Content moving left brings in the next page. At either end the index is held, so the
        // swipe returns to the same page.
        MoveTo(v < 0.0f ? std::min(current + 1, PageCount() - 1) : std::max(current - 1, 0));
        return;
    }
    MoveTo(current);
}

engine::Rect UScrollPage::GetWorldRect(const engine::RectTransform& rectTransform) { return rectTransform.canvasRect(); }

void UScrollPage::InvalidatePages()
{
    if (!scrollRectTF_) return;
    const engine::Rect view = GetWorldRect(*scrollRectTF_);
    std::vector<int> visible;
    for (int i = 0; i < PageCount(); ++i)
        if (const engine::RectTransform* page = pages_[static_cast<std::size_t>(i)].get())
            if (GetWorldRect(*page).Overlaps(view)) visible.push_back(i);
    const std::vector<int> before = visiblePages_;
    // Stored before the callbacks run, so a callback that asks for the visible pages gets the new
    // list, and a nested call compares against it. Going from pages 0 and 1 to 1 and 2 reports 2
    // as appearing, then 0 as disappearing.
    visiblePages_ = visible;
    for (int i : visible)
        if (std::find(before.begin(), before.end(), i) == before.end() && onAppearPage)
            onAppearPage(i, *pages_[static_cast<std::size_t>(i)]);
    // The old list may hold indices beyond the end after a page was removed, hence the check
    // against PageCount.
    for (int i : before)
        if (std::find(visible.begin(), visible.end(), i) == visible.end() && onDisappearPage && i < PageCount() &&
            pages_[static_cast<std::size_t>(i)])
            onDisappearPage(i, *pages_[static_cast<std::size_t>(i)]);
    UpdateIndicator();
}

// UpdateIndicator finds the mark as the first child of the indicator's first child, so this
// nesting has to stay as it is.
engine::SceneObject* UScrollPage::MakeIndicator(engine::SceneObject& parent)
{
    engine::SceneObject* indicator = engine::World::Create("Indicator", &parent);
    indicator->AddComponent<engine::RectTransform>()->SetSizeDelta(indicatorSize_);
    engine::SceneObject* background = MakeImage("Background", indicatorUnselected, *indicator);
    MakeImage("Mark", indicatorSelected, *background);
    return indicator;
}

void UScrollPage::BuildIndicator()
{
    if (!scrollRectTF_) return;
    // The row's root is made and placed once; later calls only match the number of indicators to
    // the pages and space them again. It hangs beside the scroll area, not in the content, so it
    // does not scroll along.
    if (!indicatorRoot_) {
        engine::Transform* parent = transform().parent();
        indicatorRoot_ = engine::World::Create(kIndicatorsName, parent ? parent->sceneObject() : nullptr);
        auto* rect = indicatorRoot_->AddComponent<engine::RectTransform>();
        // A view 400 high and a distance of 10 put the row 210 above or below the scroll area's
        // position.
        const float offset = ViewSize().y * 0.5f + indicatorFromScroll;
        const float y = scrollRectTF_->anchoredPosition().y + (indicatorPosition == INDICATOR_POSITION::TOP ? offset : -offset);
        rect->SetAnchoredPosition({0.0f, y});
    }
    while (static_cast<int>(indicators_.size()) < PageCount()) indicators_.push_back(MakeIndicator(*indicatorRoot_));
    while (static_cast<int>(indicators_.size()) > PageCount()) {
        engine::World::Destroy(indicators_.back().get());
        indicators_.pop_back();
    }
    const float count = static_cast<float>(indicators_.size());
    // Three indicators 20 wide get the positions -30, -10 and 10.
    for (std::size_t i = 0; i < indicators_.size(); ++i)
        if (auto* rect = indicators_[i] ? indicators_[i]->GetComponent<engine::RectTransform>() : nullptr)
            rect->SetAnchoredPosition({indicatorSize_.x * static_cast<float>(i) - indicatorSize_.x * count * 0.5f, 0.0f});
    UpdateIndicator();
}

void UScrollPage::UpdateIndicator()
{
    if (indicators_.empty()) return;
    // Uses the quiet lookup, as CurrentIndex would log an error without content. A result of -1
    // matches no indicator and hides every mark.
    const int current = GetClosestIndex();
    for (std::size_t i = 0; i < indicators_.size(); ++i) {
        engine::SceneObject* indicator = indicators_[i].get();
        if (!indicator || indicator->transform().childCount() == 0) continue;
        engine::Transform& background = *indicator->transform().children().front();
        if (background.childCount() > 0)
            background.children().front()->sceneObject()->SetActive(static_cast<int>(i) == current);
    }
}

} // namespace Vantrel
