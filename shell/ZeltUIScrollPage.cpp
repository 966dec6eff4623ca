/*
 * Pages a horizontal scroll area and snaps it to whole pages. The scroll value runs from 0 at the
 * first page to 1 at the last, in steps of valuePerPage_; ProcessPaging compares press and
 * release, picks a page, tweens the value there and calls SetPageIndex. SetPageIndex does not move
 * the scroll value: it has the page objects placed and filled, updates the icons and then reports
 * the change. Pages are either a list with one object each (designInEditor) or three objects
 * reused around the current index. With fewer than two pages, press and release do nothing.
 */
#include "shell/ZeltUIScrollPage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "framework/Debugger.h"
#include "shell/IScrollLevel.h"
#include "shell/PackagePage.h"

namespace Vantrel {
namespace {

// The slots hold the previous, current and next page, in that order; CurrentPageObject and
// Invalidate rely on slot 1 being the current one.
constexpr int kRecycledPages = 3;
constexpr const char* kPagePrefix = "Page";
constexpr const char* kIconsName = "PageIcons";

void Warn(const std::string& text) { Diagnostics::Debugger::LogWarning(text); }

// Zero gives -1, so callers must know beforehand that there was movement.
int Sign(float v) { return v > 0.0f ? 1 : -1; }

} // namespace

// Each failed check leaves scroll_ empty and returns before initialized_ is set; with scroll_
// empty, PageLength gives 0 and OnEnable connects nothing.
void ZeltUIScrollPage::Awake()
{
    scroll_ = sceneObject()->GetComponent<engine::ScrollableArea>();
    if (!scroll_) return Warn("Can't find 'ZeltUIScrollableArea' component.");
    if (!sceneObject()->GetComponent<engine::BoxCollider>()) {
        scroll_ = nullptr;
        return Warn("Can't find 'BoxCollider' component.");
    }
    if (!pageCamera) {
        scroll_ = nullptr;
        return Warn("'Page Camera' must be set.");
    }
    if (engine::SceneObject* target = eventListener.get()) {
        if (useLevelPackage) {
            levelListener_ = target->GetComponent<IScrollLevel>();
            if (!levelListener_) {
                scroll_ = nullptr;
                return Warn("Event Listener must inherit 'IScrollLevel'");
            }
            listener_ = levelListener_;
        } else {
            listener_ = target->GetComponent<IScrollPage>();
        }
        listenerComponent_ = dynamic_cast<engine::Component*>(listener_);
    }
    scroll_->visibleAreaLength = pageLengthIsScreen ? pageCamera->screenExtents().width : pageGap;
    initialized_ = true;
    if (designInEditor) {
        designPages_ = customPages;
        SetPageCount(static_cast<int>(designPages_.size()));
    } else {
        CreatePage(preparePageCount);
    }
}

void ZeltUIScrollPage::OnEnable()
{
    if (engine::ScrollableArea* area = scroll_.get()) {
        // The area's callbacks hold a handle, not a bare pointer, so a call after this component
        // is gone does nothing.
        engine::Handle<ZeltUIScrollPage> self(this);
        area->onDown = [self] {
            if (self) self->OnButtonDown();
        };
        area->onRelease = [self] {
            if (self) self->OnButtonRelease();
        };
    }
}

void ZeltUIScrollPage::OnDisable()
{
    if (engine::ScrollableArea* area = scroll_.get()) {
        area->onDown = nullptr;
        area->onRelease = nullptr;
    }
}

float ZeltUIScrollPage::PageLength() const { return scroll_ ? scroll_->visibleAreaLength : 0.0f; }

// An unchanged index still refreshes the visible pages but sends no OnChangedPage. For a new index
// the order matters: the pages are moved and filled first, so that the listener is told of a
// current page that is already in place.
void ZeltUIScrollPage::SetPageIndex(int index)
{
    const int clamped = std::clamp(index, 0, std::max(0, pageCount_ - 1));
    if (clamped == pageIndex_) return Invalidate();
    pageIndex_ = clamped;
    if (!designInEditor) UpdatePages();
    Invalidate();
    if (pageIconAlign != PAGE_ICON_ALIGN::DISABLE) UpdateIcons();
    if (listener_ && listenerComponent_) listener_->OnChangedPage(*this, CurrentPageObject(), pageIndex_);
}

void ZeltUIScrollPage::SetPageCount(int count)
{
    if (!Ready() || count == pageCount_) return;
    pageCount_ = std::max(0, count);
    // Five pages give 0.25 per page, and with movementSensitivity at 0.5 a threshold_ of 0.125. A
    // single page would divide by zero, hence the fixed 1 below two pages.
    valuePerPage_ = pageCount_ < 2 ? 1.0f : 1.0f / static_cast<float>(pageCount_ - 1);
    threshold_ = std::min(1.0f, valuePerPage_ * movementSensitivity);
    pageIndex_ = 0;
    // This places the pages but does not ask the listener to fill them; Invalidate or SetPageIndex
    // does that.
    UpdatePages();
    scroll_->SetValue(0.0f);
    scroll_->SetContentLength(PageLength() * static_cast<float>(pageCount_));
    if (pageIconAlign != PAGE_ICON_ALIGN::DISABLE) UpdateIcons();
}

void ZeltUIScrollPage::SetPageGap(float gap)
{
    if (!Ready() || gap == pageGap) return;
    pageGap = gap;
    scroll_->visibleAreaLength = gap;
    UpdatePages();
    scroll_->SetValue(0.0f);
    scroll_->SetContentLength(gap * static_cast<float>(pageCount_));
}

engine::SceneObject* ZeltUIScrollPage::MakePage()
{
    engine::SceneObject* content = scroll_->contentContainer();
    engine::SceneObject* page = engine::Templates::Has(pageTemplate) ? engine::Templates::Instantiate(pageTemplate, content)
                                                                     : engine::World::Create(kPagePrefix, content);
    if (useLevelPackage) {
        PackagePage* package = page->GetComponent<PackagePage>();
        if (!package) package = page->AddComponent<PackagePage>();
        package->Reset(*this);
    }
    return page;
}

// In design mode, count pages are appended. Otherwise the count is not used: the first call makes
// the three reused pages and later calls change nothing.
void ZeltUIScrollPage::CreatePage(int count)
{
    if (!Ready()) return;
    if (designInEditor) {
        for (int i = 0; i < count; ++i) designPages_.push_back(MakePage());
        return;
    }
    if (!pages_.empty()) return;
    for (int k = 0; k < kRecycledPages; ++k) pages_.push_back(MakePage());
}

void ZeltUIScrollPage::UpdatePages()
{
    if (!Ready()) return;
    const float length = PageLength();
    const auto place = [length](engine::SceneObject* page, int n, bool shown) {
        if (!page) return;
        page->SetName(kPagePrefix + std::to_string(n));
        page->transform().SetLocalPosition({length * static_cast<float>(n), 0.0f, 0.0f});
        page->SetActive(shown);
    };
    if (designInEditor) {
        // Missing pages are made, but pages beyond a lowered count are only hidden and come back
        // when the count rises.
        const int missing = pageCount_ - static_cast<int>(designPages_.size());
        if (missing > 0) CreatePage(missing);
        for (int i = 0; i < static_cast<int>(designPages_.size()); ++i)
            place(designPages_[static_cast<std::size_t>(i)].get(), i, i < pageCount_);
        return;
    }
    CreatePage(0);
    for (int k = 0; k < kRecycledPages; ++k) {
        // At index 4 and length 320, slots 0 to 2 become pages 3, 4 and 5 at x 960, 1280 and 1600.
        // At index 0 the first slot would be page -1, so it is hidden.
        const int n = pageIndex_ + k - 1;
        place(pages_[static_cast<std::size_t>(k)].get(), n, n >= 0 && n < pageCount_);
    }
}

engine::SceneObject* ZeltUIScrollPage::DesignPage(int index) const
{
    if (index < 0 || index >= static_cast<int>(designPages_.size())) return nullptr;
    return designPages_[static_cast<std::size_t>(index)].get();
}

engine::SceneObject* ZeltUIScrollPage::CurrentPageObject() const
{
    if (designInEditor) return DesignPage(pageIndex_);
    return pages_.size() == kRecycledPages ? pages_[1].get() : nullptr;
}

void ZeltUIScrollPage::Invalidate()
{
    if (!Ready() || pageCount_ == 0) return;
    if (pageIndex_ >= pageCount_) return Warn("Wrong page index.");
    if (designInEditor) {
        // All pages are switched off first, because UpdatePage switches the current page and its
        // neighbours on again.
        if (autoDeactivePage)
            for (const auto& page : designPages_)
                if (page) page->SetActive(false);
        UpdatePage(DesignPage(pageIndex_), pageIndex_);
        if (pageIndex_ >= 1) UpdatePage(DesignPage(pageIndex_ - 1), pageIndex_ - 1);
        if (pageIndex_ < pageCount_ - 1) UpdatePage(DesignPage(pageIndex_ + 1), pageIndex_ + 1);
        return;
    }
    if (pages_.size() != kRecycledPages) return;
    UpdatePage(pages_[1].get(), pageIndex_);
    if (pageIndex_ >= 1) UpdatePage(pages_[0].get(), pageIndex_ - 1);
    if (pageIndex_ < pageCount_ - 1) UpdatePage(pages_[2].get(), pageIndex_ + 1);
}

void ZeltUIScrollPage::UpdatePage(engine::SceneObject* page, int n)
{
    if (!page) return;
    page->SetActive(true);
    if (!listener_ || !listenerComponent_) return;
    listener_->OnUpdatePage(*this, page, n);
    if (designInEditor || !useLevelPackage || !levelListener_) return;
    const PackagePage* package = page->GetComponent<PackagePage>();
    if (!package) return;
    for (int r = 0; r < packageHeight; ++r) {
        for (int c = 0; c < packageWidth; ++c) {
            // Levels are numbered across all pages: with a package 4 wide and 3 high, page 2, row
            // 1, column 2 has local 6 and levelIndex 24 + 6 = 30.
            const int local = packageWidth * r + c;
            const int levelIndex = packageWidth * packageHeight * n + local;
            engine::SceneObject* level = (*package)[local];
            // A level shows only if the listener sets enable. The listener is called even when the
            // package has no object for this place, so it must accept a null level.
            bool enable = false;
            levelListener_->OnUpdateLevel(*this, level, n, levelIndex, enable);
            if (level) level->SetActive(enable);
        }
    }
}

void ZeltUIScrollPage::OnButtonDown()
{
    if (pageCount_ < 2) return;
    // Pressing catches a page that is still sliding; ProcessPaging finishes the interrupted move
    // if the release comes without any drag.
    StopTween();
    downValue_ = scroll_->Value();
    pressTime_ = engine::Time::realtimeSinceStartup();
}

void ZeltUIScrollPage::OnButtonRelease()
{
    if (pageCount_ < 2) return;
    upValue_ = scroll_->Value();
    ProcessPaging(kPageMoveSeconds);
}

int ZeltUIScrollPage::NearestPage() const
{
    // Pages are one visible length apart; a zero length has no nearest page but the current.
    const float length = PageLength();
    if (length <= 0.0f) return pageIndex_;
    // The content moves left to show later pages, so x is negative: x = -700 with length 320 is
    // 2.19 pages and gives page 2. There is no upper limit here; ProcessPaging clamps the result.
    const float x = scroll_->contentContainer()->transform().localPosition().x;
    return std::max(0, static_cast<int>(std::nearbyint(x / -length)));
}

// Works from the downValue_, upValue_ and pressTime_ of the latest press and release. A short
// press turns the page by its speed; a longer one must exceed threshold_ in distance.
void ZeltUIScrollPage::ProcessPaging(float duration)
{
    const float d = upValue_ - downValue_;
    const float e = static_cast<float>(engine::Time::realtimeSinceStartup() - pressTime_);
    // dt stands on both sides of the speed test below, so above zero it cancels out: distance per
    // second is compared with threshold_ * accelerationSensitivity.
    const float dt = engine::Time::deltaTime();
    int page = pageIndex_;
    if (e < accelerationThresholdTime) {
        // A release in the instant of its press moved at no measurable speed: any distance is quick.
        const bool quick = e > 0.0f ? std::fabs(d) / e * dt > threshold_ * accelerationSensitivity * dt : d != 0.0f;
        if (quick) {
            if (pageLengthIsScreen) {
                page = pageIndex_ + Sign(d);
            } else {
                page = NearestPage();
                if (page == pageIndex_) page += Sign(d);
            }
        }
    } else if (std::fabs(d) > threshold_) {
        page = pageLengthIsScreen ? pageIndex_ + Sign(d) : NearestPage();
    }
    page = std::clamp(page, 0, pageCount_ - 1);

    if (d != 0.0f) {
        // The further the drag has gone, the less time is left: with 0.25 per page, a drag of 0.1
        // leaves 60% of duration, and one of a full page or more leaves none.
        TweenPage(std::max(0.0f, duration * (1.0f - std::fabs(d) / valuePerPage_)), valuePerPage_ * static_cast<float>(page));
        if (page != pageIndex_) SetPageIndex(page);
        return;
    }
    // There was no drag, but the press may have stopped a slide between pages. From 0.3 to a
    // target of 0.25 is a fifth of a page and takes a fifth of duration.
    const float target = valuePerPage_ * static_cast<float>(pageIndex_);
    const float value = scroll_->Value();
    if (value != target) TweenPage(duration * std::fabs(value - target) / valuePerPage_, target);
}

void ZeltUIScrollPage::TweenPage(float duration, float destinationValue)
{
    if (!Ready()) return;
    if (IsTweening()) {
        if (destinationValue == prevDestinationValue_) return;
        StopTween();
    }
    engine::Handle<engine::ScrollableArea> area = scroll_;
    engine::Handle<ZeltUIScrollPage> self(this);
    tweener_ = engine::Tween::Value<float>(scroll_->Value(), destinationValue, duration,
                                           [area](const float& v) {
                                               if (area) area->SetValue(v);
                                           })
                   .SetEase(engine::Ease::OutQuad)
                   .SetTarget(*this)
                   .OnComplete([self] {
                       if (!self) return;
                       // The message carries the index held from the last completed move, so it
                       // goes out before prevPageIndex_ is updated: going from page 1 to 2 it
                       // carries 1.
                       if (engine::SceneObject* target = self->eventListener.get())
                           target->SendMessage(kCompleteSwipeMessage, self->prevPageIndex_);
                       self->prevPageIndex_ = self->pageIndex_;
                   });
    prevDestinationValue_ = destinationValue;
}

void ZeltUIScrollPage::StopTween()
{
    tweener_.Kill();
    tweener_ = engine::Tween();
}

bool ZeltUIScrollPage::IsTweening() const { return tweener_.IsActive(); }

// Moves the scroll value only; pageIndex_ is left to the caller, and targetIndex is not clamped.
void ZeltUIScrollPage::GoTo(int targetIndex, float duration)
{
    TweenPage(duration, valuePerPage_ * static_cast<float>(targetIndex));
}

void ZeltUIScrollPage::ChangePage(int index, bool withAnimation, float duration)
{
    if (!Ready()) return;
    const int clamped = std::clamp(index, 0, std::max(0, pageCount_ - 1));
    if (clamped == pageIndex_) return Invalidate();
    if (withAnimation) {
        GoTo(clamped, duration);
    } else {
        // A tween still running would overwrite the value set next.
        StopTween();
        scroll_->SetValue(valuePerPage_ * static_cast<float>(clamped));
    }
    SetPageIndex(clamped);
}

void ZeltUIScrollPage::PlaceIconRoot()
{
    iconsParent_ = engine::World::Create(kIconsName, sceneObject());
    float distance = iconMargin;
    const engine::SceneObject* page = DesignPage(pageIndex_);
    const auto* renderer = page ? page->GetComponent<engine::Renderer>() : nullptr;
    if (renderer) {
        distance += renderer->worldBounds().height * 0.5f;
    } else if (useLevelPackage) {
        // Half the height of the level grid: three rows of 100 with margins of 20 give (300 + 40)
        // * 0.5 = 170.
        distance += (levelSize.y * static_cast<float>(packageHeight) +
                     packageMargin.y * static_cast<float>(packageHeight - 1)) * 0.5f;
    }
    const float y = pageIconAlign == PAGE_ICON_ALIGN::TOP ? distance : -distance;
    iconsParent_->transform().SetLocalPosition({0.0f, y, 0.0f});
    activeIcon_ = engine::Templates::Has(activePageIcon) ? engine::Templates::Instantiate(activePageIcon, iconsParent_.get())
                                                         : engine::World::Create("ActiveIcon", iconsParent_.get());
    // The active icon counts as one of the row, so UpdateIcons adds only pageCount_ - 1 plain ones
    // to it.
    pageIcons_.push_back(activeIcon_);
}

void ZeltUIScrollPage::UpdateIcons()
{
    if (pageIconAlign == PAGE_ICON_ALIGN::DISABLE || !Ready()) return;
    if (!iconsParent_) PlaceIconRoot();
    while (static_cast<int>(pageIcons_.size()) < pageCount_) {
        engine::SceneObject* icon = engine::Templates::Has(deactivePageIcon)
                                        ? engine::Templates::Instantiate(deactivePageIcon, iconsParent_.get())
                                        : engine::World::Create("Icon", iconsParent_.get());
        pageIcons_.push_back(icon);
    }
    // The marked icon takes the current page's place in the row.
    const auto active = std::find_if(pageIcons_.begin(), pageIcons_.end(),
                                     [this](const auto& icon) { return icon.get() == activeIcon_.get(); });
    if (active != pageIcons_.end() && pageCount_ > 0) {
        engine::Handle<engine::SceneObject> marked = *active;
        pageIcons_.erase(active);
        pageIcons_.insert(pageIcons_.begin() + std::min(pageIndex_, static_cast<int>(pageIcons_.size())), marked);
    }
    for (int i = 0; i < static_cast<int>(pageIcons_.size()); ++i) {
        engine::SceneObject* icon = pageIcons_[static_cast<std::size_t>(i)].get();
        if (!icon) continue;
        icon->SetActive(i < pageCount_);
        // Centres the shown icons on zero: four icons 30 apart stand at -45, -15, 15 and 45.
        const float x = iconOffset * static_cast<float>(i) - iconOffset * static_cast<float>(pageCount_ - 1) * 0.5f;
        icon->transform().SetLocalPosition({x, 0.0f, 0.0f});
    }
}

} // namespace Vantrel
