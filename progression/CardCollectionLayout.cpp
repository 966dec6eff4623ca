/*
 * Builds the popup's object tree in code and registers the pictures it draws. Build registers
 * sprites and figure templates, creates the list side, then the detail side, and links them
 * through the fields of CardInnerPannel. Parts are tied together by name: CardDetailPannel finds
 * its children by path and buttons carry their message as text, so a name changed here must change
 * at its reader too. Build makes no rows; BuildRow makes one, PlaceRow moves it to another index,
 * and ListLength measures with the same constants.
 */
#include "progression/CardCollectionLayout.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/DragScrollView.h"
#include "engine/input/ScrollableArea.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpritePainter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/render/TextRenderer.h"
#include "progression/CardArt.h"
#include "progression/CardBoardPopup.h"
#include "progression/CardCollectionBtnClickListener.h"
#include "progression/CardCollectionCache.h"
#include "progression/CardDetailPannel.h"
#include "progression/CardFigureTemplate.h"
#include "progression/CardInnerPannel.h"
#include "progression/CardRewardItem.h"
#include "progression/CardItemView.h"
#include "progression/CardRotateModel.h"
#include "shell/AppPopupLayout.h"
#include "shell/UIItem.h"

namespace Vantrel {

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using Layout = AppPopupLayout;

constexpr Vec2 kPanelSize = Layout::kTallPanelSize;
constexpr Vec2 kRowSize{2.9f, 1.75f};
constexpr float kRowColumns[] = {-1.5f, 1.5f};
constexpr float kFirstRowY = 2.0f;
constexpr float kRowStep = 1.9f;
constexpr float kFrontZ = -0.05f;
// The list's view, between the tabs and the close button (in the list panel's units).
constexpr float kViewTop = 2.4f;
constexpr float kViewLength = 5.9f;
constexpr float kViewBreadth = 6.0f;
constexpr float kContentY = -0.5f;
constexpr float kListMargin = 0.1f;
constexpr float kDetailZ = -0.3f;
constexpr float kTabY = 2.8f;
// The figure's stage: where the figure's middle stands, and the stage's scale.
constexpr float kFigureY = 2.5f;
constexpr float kStageScale = 2.0f;
// The detail panel's parts; the description block's own parts sit relative to it.
constexpr float kDetailBreadth = 5.8f;
constexpr float kNameY = 1.4f;
constexpr float kLevelY = 0.9f;
constexpr float kDescTextY = 0.25f;
constexpr float kProgressY = -0.45f;
constexpr float kBarY = -1.6f;
constexpr float kBuyY = -2.6f;
constexpr float kBuyX = 1.3f;
constexpr float kPriceY = -0.6f;
constexpr float kPriceIconX = -0.32f;
constexpr float kPriceTextX = 0.12f;
constexpr float kBackY = -4.05f;
// Behind the buttons and texts, in front of the panel.
constexpr float kContentZ = 0.4f;
const engine::Color kContentColour{0.93f, 0.9f, 0.84f, 1};
// The card-won panel covers the whole detail page, its own parts above it.
constexpr int kWonSortingOrder = 2;
const engine::Color kWonColour{0.16f, 0.2f, 0.34f, 1};

// Returns the bar's frame. The fill starts at width 0 on the frame's left edge, and its pivot at
// the left middle makes it grow to the right when only its width is set, as
// CardDetailPannel::Refresh does.
SceneObject* AddBar(SceneObject& parent, Vec3 at, float width) {
    SceneObject* bar = Layout::AddSliced(parent, "ProgressBar", "panel_dark", at, {width, 0.2f});
    SceneObject* value = Layout::AddSliced(*bar, "ProgressValue", "button_green", {-width / 2, 0, -0.01f}, {0, 0.2f});
    value->GetComponent<engine::SpriteRenderer>()->SetPivot({0, 0.5f});
    return bar;
}

// A tab button whose caption is its own child, so that mirroring both keeps the caption readable.
void AddTab(SceneObject& inner, CardInnerPannel* list, CardInnerPannel::Tab tab, const char* name, const char* text,
            const char* caption, float x) {
    SceneObject* button = Layout::AddButton(inner, name, caption, {x, kTabY}, "", CardInnerPannel::kTabOff);
    // The caption must be fetched by its default name first; after the renaming, "label" no longer
    // finds it.
    button->transform().Find("label")->sceneObject()->SetName(text);
    auto* item = button->GetComponent<UIItem>();
    // The click goes to the button itself, where the listener added below knows its tab and list.
    item->SetMessageTarget(button);
    item->SetMessage(UIItemEvent::Click, CardCollectionBtnClickListener::kClickMessage);
    auto* listener = button->AddComponent<CardCollectionBtnClickListener>();
    listener->tab = tab;
    listener->list = list;
}

// A buy button with its price under it, marked with the total score's cup.
void AddBuyButton(SceneObject& detail, const char* name, const char* caption, const char* priceName, float x,
                  const char* method) {
    // The method must be one that CardDetailPannel answers to. Its Refresh finds the price label
    // by the path name/priceName, such as OneCup/OneCupScore, and writes the price there.
    SceneObject* button = Layout::AddButton(detail, name, caption, {x, kBuyY}, method);
    SceneObject* cup = Layout::AddSprite(*button, "PriceIcon", CardArt::kPriceIcon, {kPriceIconX, kPriceY, kFrontZ});
    cup->GetComponent<engine::SpriteRenderer>()->SetSortingOrder(1);
    Layout::AddLabel(*button, priceName, "", {kPriceTextX, kPriceY, kFrontZ}, 22.0f, engine::Color::Black());
}

// Built hidden; CardDetailPannel::ShowWon brings it up through CardRewardItem, and SetCardInfo
// hides it again. The price cups and the level badge use sorting order 1, so the panel takes 2 and
// its own picture and title take 3.
SceneObject* BuildWonPanel(SceneObject& detail) {
    // Opaque, so that nothing of the page shows through.
    SceneObject* won = Layout::AddSliced(detail, "CardRewardPannel", "panel", {0, 0, 3 * kFrontZ}, kPanelSize, kWonColour);
    won->GetComponent<engine::SpriteRenderer>()->SetSortingOrder(kWonSortingOrder);
    won->AddComponent<engine::BoxCollider>(Vec3{kPanelSize.x, kPanelSize.y, 0.1f});
    won->AddComponent<UIItem>();
    auto* reward = won->AddComponent<CardRewardItem>();
    SceneObject* wonImage = engine::World::Create("Image", won);
    wonImage->transform().SetLocalPosition({0, 0.5f, kFrontZ});
    wonImage->transform().SetLocalScale({2.5f, 2.5f, 1});
    reward->image = wonImage->AddComponent<engine::SpriteRenderer>("");
    reward->image->SetSortingOrder(kWonSortingOrder + 1);
    Layout::AddLabel(*won, "Title", "NEW CARD!", {0, -1.9f, kFrontZ}, 48.0f, {1, 0.85f, 0.2f, 1})
        ->SetSortingOrder(kWonSortingOrder + 1);
    won->SetActive(false);
    return won;
}

}  // namespace

void CardCollectionLayout::RegisterCardSprites() {
    for (const auto& card : CardCollectionCache::INSTANCE().ObtainCardMergeInfos()) {
        if (!card->baseInfo) continue;
        // A copy, captured by value in the painters, so that they do not depend on the cache's
        // cards, which CardCollectionCache::Reset drops.
        const CardBaseInfo base = *card->baseInfo;
        // This temporary card is named twice, first without progress and then as owned, so that
        // the keys come from the same ImageName that later looks the pictures up. Registering
        // under any other spelling would leave those lookups without a painter.
        CardMergeInfo shown;
        shown.name = base.name;
        shown.baseInfo = std::make_shared<CardBaseInfo>(base);
        const std::string locked = CardDetailPannel::ImageName(shown);
        shown.exchangeInfo = std::make_shared<CardExchangeInfo>(CardExchangeInfo{base.name, 0, true});
        const std::string owned = CardDetailPannel::ImageName(shown);
        engine::Sprites::Register(owned, [base] { return CardArt::Tile(base, true); });
        engine::Sprites::Register(locked, [base] { return CardArt::Tile(base, false); });
        engine::Sprites::Register(CardArt::kFigurePrefix + base.name, [base] { return CardArt::Figure(base); });
        // The list shows every card's tile at once: painted ahead, they cost its first frame nothing.
        engine::Sprites::PaintAhead(CardDetailPannel::ImageName(*card));
    }
    // Level 1 must be among these, as BuildDetail starts the badge with it. For a level above
    // kLevels no badge is registered here.
    for (int level = 1; level <= CardArt::kLevels; ++level) {
        engine::Sprites::Register(CardDetailPannel::kLevelBadgePrefix + std::to_string(level),
                                  [level] { return CardArt::LevelBadge(level); });
    }
    engine::Sprites::Register(CardArt::kPriceIcon, [] { return CardArt::PriceCup(); });
}

// Runs from the view's top to the last row's bottom edge, plus a margin. For 7 cards the last line
// is 6 / 2 = 3, its bottom lies at -0.5 + 2.0 - 5.7 - 0.875 = -5.075, and the length is 2.4 +
// 5.075 + 0.1 = 7.575. An empty list measures the same as one row, 1.875.
float CardCollectionLayout::ListLength(int cardCount) {
    const int lastRow = std::max(0, cardCount - 1) / 2;
    const float lastBottom = kContentY + kFirstRowY - kRowStep * static_cast<float>(lastRow) - kRowSize.y / 2;
    return kViewTop - lastBottom + kListMargin;
}

// Even indexes go left and odd ones right, two to a line: index 5 lands at x = 1.5 and y = 2.0 -
// 1.9 * 2 = -1.8. The index must not be negative, since its remainder picks the column from the
// array.
void CardCollectionLayout::PlaceRow(SceneObject& row, int index) {
    row.SetName("CardItem" + std::to_string(index));
    row.transform().SetLocalPosition({kRowColumns[index % 2], kFirstRowY - kRowStep * static_cast<float>(index / 2), kFrontZ});
}

SceneObject* CardCollectionLayout::BuildRow(SceneObject& content, int index) {
    SceneObject* row = Layout::AddSliced(content, "CardItem", "panel_dark", Vec3::Zero(), kRowSize);
    PlaceRow(*row, index);
    row->AddComponent<engine::BoxCollider>(Vec3{kRowSize.x, kRowSize.y, 0.1f});
    row->AddComponent<engine::DragScrollView>();
    auto* item = row->AddComponent<UIItem>();
    // Each row is its own target, so OnClickItem is sent to the row that was pressed.
    item->SetMessageTarget(row);
    item->SetMessage(UIItemEvent::Click, "OnClickItem");
    SceneObject* image = engine::World::Create("Image", row);
    image->transform().SetLocalPosition({-0.85f, 0, kFrontZ});
    image->AddComponent<engine::SpriteRenderer>("");
    Layout::AddLabel(*row, "Name", "", {0.45f, 0.45f, kFrontZ}, 22.0f);
    Layout::AddLabel(*row, "Progress", "", {0.45f, -0.05f, kFrontZ}, 20.0f);
    AddBar(*row, {0.45f, -0.45f, kFrontZ}, CardItemView::kBarFrameWidth);
    row->AddComponent<CardItemView>();
    return row;
}


// Lays the panel out for a card not yet owned. CardDetailPannel::ShowOwnedState later recomputes
// the places of ContentBG and DescPannel from the same constants, so both must keep to one
// formula.
SceneObject* CardCollectionLayout::BuildDetail(SceneObject& root) {
    SceneObject* detail = engine::World::Create("DetailPannel", &root);
    detail->transform().SetLocalPosition({0, 0, kDetailZ});
    Layout::AddPanel(*detail, kPanelSize);
    detail->AddComponent<CardDetailPannel>();
    const float tallest = CardDetailPannel::kContentHeight * CardDetailPannel::kUnitsPerPixel;
    Layout::AddSliced(*detail, "ContentBG", "panel", {0, CardDetailPannel::kContentTop - tallest / 2, kContentZ},
                      {kDetailBreadth, tallest}, kContentColour);
    SceneObject* stage = engine::World::Create("CardStage", detail);
    // Undoes the scaled offset that ShowFigure gives the figure, so that its middle lands at
    // kFigureY. If kFigurePosition.y were -1, the stage would stand at 2.5 + 2 = 4.5, and the
    // figure at 4.5 - 1 * 2 = 2.5.
    stage->transform().SetLocalPosition({0, kFigureY - CardDetailPannel::kFigurePosition.y * kStageScale, kFrontZ});
    stage->transform().SetLocalScale({kStageScale, kStageScale, 1});
    // ShowFigure destroys all children of this object before it adds the current figure, so
    // nothing lasting may be put under it.
    engine::World::Create("Curtain", stage)->AddComponent<CardRotateModel>();
    SceneObject* desc = engine::World::Create("DescPannel", detail);
    desc->transform().SetLocalPosition(
        {0, CardDetailPannel::kContentTop + CardDetailPannel::kDescY * CardDetailPannel::kUnitsPerPixel, 0});
    Layout::AddLabel(*desc, "Name", "", {0, kNameY, kFrontZ}, 40.0f, engine::Color::Black());
    Layout::AddLabel(*desc, "LevelName", "", {0, kLevelY, kFrontZ}, 28.0f, {0.75f, 0.2f, 0.8f, 1});
    SceneObject* badge = Layout::AddSprite(*desc, "LevelBadge", CardDetailPannel::kLevelBadgePrefix + std::string("1"),
                                           {1.6f, kLevelY, kFrontZ});
    badge->GetComponent<engine::SpriteRenderer>()->SetSortingOrder(1);
    Layout::AddLabel(*desc, "Desc", "", {0, kDescTextY, kFrontZ}, 22.0f, engine::Color::Black());
    Layout::AddLabel(*desc, "Progress", "", {0, kProgressY, kFrontZ}, 26.0f, engine::Color::Black());
    AddBar(*detail, {0, kBarY, kFrontZ}, CardDetailPannel::kBarFrameWidth);
    AddBuyButton(*detail, "OneCup", "1 FRAG", "OneCupScore", -kBuyX, "OnclickOneCupExchange");
    AddBuyButton(*detail, "TenCup", "10 FRAGS", "TenCupScore", kBuyX, "OnclickTenCupExchange");
    SceneObject* close = Layout::AddButton(*detail, "close", "BACK", {0, kBackY}, "OnclickDetailPannelClose", "button_gray");
    // BACK is sent to the list panel, which must therefore already exist under root when this
    // runs.
    close->GetComponent<UIItem>()->SetMessageTarget(root.transform().Find("InnerPannel")->sceneObject());
    BuildWonPanel(*detail);
    detail->SetActive(false);
    return detail;
}

// The order matters: pictures and templates are registered before the objects that use them, and
// InnerPannel is created before BuildDetail looks it up.
void CardCollectionLayout::Build(SceneObject& root) {
    RegisterCardSprites();
    CardFigureTemplate::RegisterAll();
    auto* popup = root.AddComponent<CardBoardPopup>();
    Layout::AddPanel(root, kPanelSize);
    SceneObject* inner = engine::World::Create("InnerPannel", &root);
    auto* list = inner->AddComponent<CardInnerPannel>();
    popup->inner = list;
    Layout::AddText(*inner, "title", "CARD COLLECTION", {0, 4.05f}, 40.0f);
    Layout::AddLabel(*inner, "TotalScoreCaption", "TOTAL SCORE", {-1.2f, 3.45f, 0}, 24.0f, engine::Color::Black());
    Layout::AddLabel(*inner, "TotalScore", "0", {1.2f, 3.45f, 0}, 30.0f, {0.85f, 0.45f, 0.05f, 1});
    AddTab(*inner, list, CardInnerPannel::Tab::All, "AllBtn", "AllText", "ALL", -1.2f);
    AddTab(*inner, list, CardInnerPannel::Tab::Unlock, "UnlockBtn", "UnlockText", "TO UNLOCK", 1.2f);
    SceneObject* view = engine::World::Create("CardScroll", inner);
    view->transform().SetLocalPosition({0, kViewTop, 0.3f});
    auto* scroll = view->AddComponent<engine::ScrollableArea>();
    scroll->direction = engine::ScrollableArea::Direction::Vertical;
    scroll->visibleAreaLength = kViewLength;
    scroll->viewBreadth = kViewBreadth;
    // The view's origin is its top edge, so the collider is centred half a length below it.
    view->AddComponent<engine::BoxCollider>(Vec3{kViewBreadth, kViewLength, 0.1f}, Vec3{0, -kViewLength / 2, 0});
    list->scroll = scroll;
    SceneObject* content = engine::World::Create("CardContent", scroll->contentContainer());
    // The view already stands at kViewTop; taking that off leaves the content at 2.4 - 2.9 = -0.5
    // in the list panel's units, the kContentY from which ListLength counts.
    content->transform().SetLocalPosition({0, kContentY - kViewTop, 0});
    list->content = content;
    Layout::AddButton(*inner, "close", "CLOSE", {0, -4.0f}, "OnclickPannelClose", "button_gray");
    list->detail = BuildDetail(root);
    // Inactive from the start, so that rows the pool keeps under it are not shown.
    SceneObject* parking = engine::World::Create("CardItemPool", &root);
    parking->SetActive(false);
    list->pool.SetParking(parking);
}

}  // namespace Vantrel
