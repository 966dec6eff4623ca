// The card collection's list: two tabs (every card, or the cards still to unlock), one row a
// card in table order, the total score, and the detail panel opened from a row. Cards that
// only the stored progress names (the table no longer lists them) are not shown. Rebuilt
// whenever it is shown or the tab changes (rows come from and go back to the row pool); the
// rows refresh when the detail panel closes.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/input/ScrollableArea.h"
#include "progression/CardItemCachePool.h"
#include "progression/CardMergeInfo.h"

namespace Vantrel {

class CardInnerPannel : public engine::Component {
public:
    enum class Tab { All, Unlock };
    static constexpr const char* kShowEvent = "card_popup_show";
    static constexpr const char* kPopupName = "CardCollectionPopup";
    static constexpr const char* kRowTemplate = "CardCollection/CardItem";
    static constexpr const char* kTabOn = "Image/leaderboard/lb_date_on";
    static constexpr const char* kTabOff = "Image/leaderboard/lb_date_off";

    Tab tab = Tab::All;
    engine::Handle<engine::SceneObject> content;
    engine::Handle<engine::ScrollableArea> scroll;
    engine::Handle<engine::SceneObject> detail;
    CardItemCachePool pool;

    CardInnerPannel();

    void Show();
    // Switch to the tab unless it is shown (the tab buttons' listeners play the sound).
    void OnclickAllTypeBtn();
    void OnclickUnlockTypeBtn();
    void OnclickDetailPannelClose();
    void OnclickPannelClose();
    void OnEscape();
    void OpenDetail(std::shared_ptr<CardMergeInfo> card);

    // The cards of a tab, in table order.
    static std::vector<std::shared_ptr<CardMergeInfo>> Cards(Tab tab);

private:
    void Build();
    void SelectTab(Tab selected);
    void SwitchTo(Tab selected);
    void ShowTotalScore();
    // The list's own objects, hidden while the detail panel covers them.
    void ShowList(bool on);
    std::vector<engine::Handle<engine::SceneObject>> rows_;
};

}  // namespace Vantrel
