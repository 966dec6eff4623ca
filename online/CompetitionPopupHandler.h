// "CompetitionPopup": the stored competitions, newest first; the first two at once, then a
// "more" button that adds the rest. Opened by the play scene's competition strip.
#pragma once

#include <any>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/input/ScrollableArea.h"
#include "online/CompetitionBean.h"
#include "online/CompetitionItemHandler.h"
#include "shell/PopupWndBase.h"

namespace Vantrel {

class CompetitionPopupHandler : public PopupWndBase {
public:
    static constexpr const char* kPopupName = "CompetitionPopup";
    static constexpr const char* kShowEvent = "competition_pop_show";
    static constexpr std::size_t kFirstShown = 2;

    engine::Handle<engine::SceneObject> scrollContent;
    engine::Handle<engine::ScrollableArea> scrollView;
    engine::Handle<engine::SceneObject> moreBottonItemObject;
    std::vector<CompetitionBean> competionBeanList;

    CompetitionPopupHandler();

    void OnEnterPopup(const std::any& param) override;
    void OnClickClose();
    void OnClickMore();
    std::vector<CompetitionItemHandler*> Items() const;

private:
    void AddItems(std::size_t from, std::size_t to);
    void ClearItems();
    // The scrolling length: the items, and the "more" item while it stands.
    void UpdateContentLength();

    float height_ = 0.0f;
};

} // namespace Vantrel
