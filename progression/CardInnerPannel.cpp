/*
 * Runs the card list popup and its switch to and from the detail panel. Show resets the tab, and
 * Build turns the cards of the current tab into rows taken from the pool, each with a pointer back
 * to this panel so that a touch can call OpenDetail. The tab field is shared by SelectTab, which
 * sets it, and Build, which reads it, so a switch must select first and build second. Closing the
 * detail panel brings the list back and refreshes the existing rows.
 */
#include "progression/CardInnerPannel.h"

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "gameplay/ScoreUtil.h"
#include "progression/CardCollectionCache.h"
#include "progression/CardCollectionLayout.h"
#include "progression/CardDetailPannel.h"
#include "progression/CardItemView.h"
#include "shell/AdsShellServices.h"
#include "shell/Scene.h"
#include "shell/VTSoundHelper.h"

namespace Vantrel {

namespace {

engine::SceneObject* Part(engine::SceneObject* root, const char* path) {
    engine::Transform* found = root->transform().Find(path);
    return found ? found->sceneObject() : nullptr;
}

}  // namespace

CardInnerPannel::CardInnerPannel() {
    Answer("OnclickAllTypeBtn", [this] { OnclickAllTypeBtn(); });
    Answer("OnclickUnlockTypeBtn", [this] { OnclickUnlockTypeBtn(); });
    Answer("OnclickDetailPannelClose", [this] { OnclickDetailPannelClose(); });
    Answer("OnclickPannelClose", [this] { OnclickPannelClose(); });
}

std::vector<std::shared_ptr<CardMergeInfo>> CardInnerPannel::Cards(Tab tab) {
    std::vector<std::shared_ptr<CardMergeInfo>> cards;
    for (const auto& card : CardCollectionCache::INSTANCE().ObtainCardMergeInfos()) {
        // The rows and the detail panel are meant for table cards, so an entry with progress but
        // no table data is left out of both tabs.
        if (!card->baseInfo) continue;
        if (tab == Tab::Unlock && card->isOwned()) continue;
        cards.push_back(card);
    }
    return cards;
}

void CardInnerPannel::Show() {
    AdsShellServices::ReportEvent(kShowEvent);
    // The detail object must not be a direct child of this one: ShowList(true) activates each
    // direct child and would turn it back on.
    if (detail) detail->SetActive(false);
    ShowList(true);
    // Set before Build, which reads it. Assigning it directly also avoids SwitchTo, which does
    // nothing when the tab is already the current one.
    tab = Tab::All;
    Build();
    SelectTab(tab);
}

void CardInnerPannel::Build() {
    // Old rows go back before new ones are taken, so the loop below can reuse them. Release
    // ignores a null, which covers a row whose object has gone.
    for (auto& row : rows_) pool.Release(row.get());
    rows_.clear();
    if (content) {
        const auto cards = Cards(tab);
        for (std::size_t i = 0; i < cards.size(); ++i) {
            engine::SceneObject* row = pool.Obtain(*content, static_cast<int>(i));
            auto* view = row->GetComponent<CardItemView>();
            // Set again for reused rows as well, since OnClickItem does nothing without a list.
            view->list = this;
            view->initItemData(cards[i]);
            rows_.emplace_back(row);
        }
        if (scroll) {
            // The length follows the number of cards just built, so a shorter tab doesn't keep the
            // scroll range of a longer one; the list then starts again at value 0.
            scroll->SetContentLength(CardCollectionLayout::ListLength(static_cast<int>(cards.size())));
            scroll->SetValue(0);
        }
    }
    ShowTotalScore();
}

void CardInnerPannel::ShowTotalScore() {
    if (engine::SceneObject* total = Part(sceneObject(), "TotalScore")) {
        total->GetComponent<engine::TextRenderer>()->SetText(std::to_string(ScoreUtil::INSTANCE().ObtainTotalScore()));
    }
}

void CardInnerPannel::SelectTab(Tab selected) {
    tab = selected;
    // The tab image is drawn for the left tab; the right tab mirrors it, and each caption
    // mirrors with its button so that it reads the right way round.
    struct Look {
        const char* button;
        const char* text;
        bool on;
        float scaleWhenOn;
    };
    // With All selected both buttons get an x scale of 1; with Unlock selected both get -1. The
    // caption is a child of its button, so its own -1 cancels the button's and the text has a net
    // scale of 1.
    const Look looks[] = {{"AllBtn", "AllText", tab == Tab::All, 1}, {"UnlockBtn", "UnlockText", tab == Tab::Unlock, -1}};
    for (const Look& look : looks) {
        engine::SceneObject* button = Part(sceneObject(), look.button);
        if (!button) continue;
        if (auto* sprite = button->GetComponent<engine::SpriteRenderer>()) sprite->SetSprite(look.on ? kTabOn : kTabOff);
        const float scaleX = look.on ? look.scaleWhenOn : -look.scaleWhenOn;
        for (engine::SceneObject* part : {button, Part(button, look.text)}) {
            if (!part) continue;
            // Only x is replaced; y and z keep the values the layout gave them.
            const engine::Vec3 scale = part->transform().localScale();
            part->transform().SetLocalScale({scaleX, scale.y, scale.z});
        }
    }
}

void CardInnerPannel::SwitchTo(Tab selected) {
    // Touching the current tab keeps the rows and the scroll position, because Build would reset
    // both.
    if (tab == selected) return;
    SelectTab(selected);
    Build();
}

void CardInnerPannel::OnclickAllTypeBtn() { SwitchTo(Tab::All); }

void CardInnerPannel::OnclickUnlockTypeBtn() { SwitchTo(Tab::Unlock); }

void CardInnerPannel::ShowList(bool on) {
    engine::Transform& own = sceneObject()->transform();
    for (int i = 0; i < own.childCount(); ++i) own.GetChild(i)->sceneObject()->SetActive(on);
}

void CardInnerPannel::OpenDetail(std::shared_ptr<CardMergeInfo> card) {
    if (!detail) return;
    ShowList(false);
    detail->SetActive(true);
    if (auto* panel = detail->GetComponent<CardDetailPannel>()) panel->SetCardInfo(std::move(card));
}

void CardInnerPannel::OnclickDetailPannelClose() {
    VTSoundHelper::Play("button");
    if (detail) detail->SetActive(false);
    ShowList(true);
    ShowTotalScore();
    // Rows are refreshed in place, not rebuilt, so the scroll position stays. This works because a
    // row and the detail panel share the same CardMergeInfo.
    for (auto& row : rows_) {
        if (row) row->GetComponent<CardItemView>()->RefreshItem();
    }
}

void CardInnerPannel::OnclickPannelClose() { Scene::ClosePopup(kPopupName, false); }

void CardInnerPannel::OnEscape() {
    // Escape steps back one level: the detail panel closes first, and the popup closes only when
    // the detail panel isn't active.
    if (detail && detail->activeSelf()) {
        OnclickDetailPannelClose();
    } else {
        OnclickPannelClose();
    }
}

}  // namespace Vantrel
