/*
 * Fills a scrolling popup with competitions stacked downward and keeps the scroll length matched
 * to what is shown. On entry the list is fetched once, and both the first batch and the later rest
 * are built from that stored list. height_ is the running total that ties the methods together:
 * AddItems places an item at -height_ and then adds its height. So whoever adds or removes
 * children must call UpdateContentLength afterwards.
 */
#include "online/CompetitionPopupHandler.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "gameplay/PlaySceneServices.h"
#include "online/CompetitionManager.h"
#include "online/CompetitionPopupLayout.h"
#include "shell/Scene.h"
#include "shell/VTSoundHelper.h"

namespace Vantrel {

namespace {

constexpr float kMoreGap = 0.42f;
constexpr float kEndMargin = 0.3f;

} // namespace

CompetitionPopupHandler::CompetitionPopupHandler()
{
    Answer("OnClickClose", [this] { OnClickClose(); });
    Answer("OnClickMore", [this] { OnClickMore(); });
}

void CompetitionPopupHandler::OnEnterPopup(const std::any&)
{
    PlaySceneServices::StatsEvent(kShowEvent);
    if (scrollView)
        scrollView->SetValue(0);
    competionBeanList = CompetitionManager::INSTANCE().GetCompetitionList();
    // Old items and the old height go together: AddItems starts at -height_, so a leftover height
    // would open a gap above the first item.
    ClearItems();
    height_ = 0.0f;
    // The smaller number keeps the range inside the list: one competition gives 0 to 1, five give
    // 0 to 2.
    AddItems(0, std::min(kFirstShown, competionBeanList.size()));
    if (competionBeanList.size() > kFirstShown && scrollContent) {
        moreBottonItemObject = CompetitionPopupLayout::BuildMore(*scrollContent);
        // If the two items are 3 and 4 high, height_ is 7 and the button's origin lands at y =
        // -7.42.
        moreBottonItemObject->transform().SetLocalPosition({ 0, -kMoreGap - height_, 0 });
    }
    UpdateContentLength();
}

void CompetitionPopupHandler::UpdateContentLength()
{
    if (!scrollView)
        return;
    const float more = moreBottonItemObject ? kMoreGap + CompetitionPopupLayout::kMoreHeight : 0.0f;
    // With items 7 high the length is 7 + 0.42 + 0.8 + 0.3 = 8.52 while the button stands, and 7.3
    // once it is gone.
    scrollView->SetContentLength(height_ + more + kEndMargin);
}

void CompetitionPopupHandler::OnClickClose() { Scene::ClosePopup(kPopupName); }

void CompetitionPopupHandler::OnClickMore()
{
    VTSoundHelper::Play("button");
    if (moreBottonItemObject) {
        moreBottonItemObject->SetActive(false);
        engine::World::Destroy(moreBottonItemObject.get());
    }
    moreBottonItemObject = nullptr;
    AddItems(std::min(kFirstShown, competionBeanList.size()), competionBeanList.size());
    UpdateContentLength();
}

void CompetitionPopupHandler::ClearItems()
{
    if (!scrollContent)
        return;
    // Walking from the last child to the first keeps the remaining indices valid even if children
    // leave the list on the way.
    for (int i = scrollContent->transform().childCount() - 1; i >= 0; --i) {
        engine::SceneObject* child = scrollContent->transform().GetChild(i)->sceneObject();
        // Items() skips inactive children, so a cleared item stops counting from here on.
        child->SetActive(false);
        engine::World::Destroy(child);
    }
    moreBottonItemObject = nullptr;
}

void CompetitionPopupHandler::AddItems(std::size_t from, std::size_t to)
{
    if (!scrollContent)
        return;
    for (std::size_t i = from; i < to; ++i) {
        CompetitionItemHandler* item = CompetitionPopupLayout::BuildItem(*scrollContent);
        item->sceneObject()->transform().SetLocalPosition({ 0, -height_, 0 });
        item->UpdateContent(competionBeanList[i]);
        height_ += item->Height();
    }
}

// Rebuilt from the live children on each call; the pointers are borrowed and must not be kept past
// the next ClearItems.
std::vector<CompetitionItemHandler*> CompetitionPopupHandler::Items() const
{
    std::vector<CompetitionItemHandler*> items;
    if (!scrollContent)
        return items;
    for (int i = 0; i < scrollContent->transform().childCount(); ++i) {
        engine::SceneObject* child = scrollContent->transform().GetChild(i)->sceneObject();
        if (child->activeSelf())
            if (auto* item = child->GetComponent<CompetitionItemHandler>())
                items.push_back(item);
    }
    return items;
}

} // namespace Vantrel
