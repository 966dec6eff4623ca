/*
 * Fills a row's parts from its card and passes touches on to the list. The row keeps the shared
 * card, so RefreshItem can be called again after progress changes without handing the card over
 * anew.
 */
#include "progression/CardItemView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "progression/CardDetailPannel.h"
#include "progression/CardInnerPannel.h"

namespace Vantrel {

namespace {

engine::SceneObject* Part(engine::SceneObject* root, const char* path) {
    engine::Transform* found = root->transform().Find(path);
    return found ? found->sceneObject() : nullptr;
}

}  // namespace

CardItemView::CardItemView() { Answer("OnClickItem", [this] { OnClickItem(); }); }

void CardItemView::initItemData(std::shared_ptr<CardMergeInfo> card) {
    item = std::move(card);
    RefreshItem();
}

void CardItemView::RefreshItem() {
    // A row that hasn't been given a card yet is left as it is.
    if (!item) return;
    engine::SceneObject* row = sceneObject();
    const bool owned = item->isOwned();
    if (engine::SceneObject* image = Part(row, "Image")) {
        if (auto* sprite = image->GetComponent<engine::SpriteRenderer>()) sprite->SetSprite(CardDetailPannel::ImageName(*item));
    }
    if (engine::SceneObject* name = Part(row, "Name")) name->GetComponent<engine::TextRenderer>()->SetText(item->name);
    if (engine::SceneObject* progress = Part(row, "Progress")) {
        // Runs both ways, because a pooled row may last have shown a card with the opposite owned
        // state.
        progress->SetActive(!owned);
        progress->GetComponent<engine::TextRenderer>()->SetText(CardDetailPannel::ProgressText(*item));
    }
    if (engine::SceneObject* bar = Part(row, "ProgressBar")) bar->SetActive(!owned);
    if (engine::SceneObject* value = Part(row, "ProgressBar/ProgressValue")) {
        auto* sprite = value->GetComponent<engine::SpriteRenderer>();
        const int pixels = CardDetailPannel::BarPixels(*item, kBarPixels, kMinBarPixels);
        // Converts pixels to layout width: 190 of 380 gives 0.66, and the minimum of 70 gives
        // about 0.24. The height stays unchanged.
        sprite->SetSize({pixels * kBarFrameWidth / kBarPixels, sprite->size().y});
    }
}

void CardItemView::OnClickItem() {
    if (list && item) list->OpenDetail(item);
}

}  // namespace Vantrel
