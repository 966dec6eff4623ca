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
#include "progression/CardBoardPopup.h"
#include "progression/CardCollectionBtnClickListener.h"
#include "progression/CardCollectionCache.h"
#include "progression/CardDetailPannel.h"
#include "progression/CardFigureTemplate.h"
#include "progression/CardInnerPannel.h"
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
constexpr float kFigureY = 2.2f;
constexpr float kStageScale = 2.0f;
constexpr int kCardPixelsWide = 96;
constexpr int kCardPixelsHigh = 120;
constexpr float kCardPixelsPerUnit = 100.0f;

SceneObject* AddBar(SceneObject& parent, Vec3 at, float width) {
    SceneObject* bar = Layout::AddSliced(parent, "ProgressBar", "panel_dark", at, {width, 0.2f});
    SceneObject* value = Layout::AddSliced(*bar, "ProgressValue", "button_green", {-width / 2, 0, -0.01f}, {0, 0.2f});
    value->GetComponent<engine::SpriteRenderer>()->SetPivot({0, 0.5f});
    return bar;
}

std::shared_ptr<engine::Sprite> PaintCard(const CardBaseInfo& card, bool owned) {
    engine::SpritePainter painter(kCardPixelsWide, kCardPixelsHigh);
    const bool person = card.type == CardBaseInfo::kPersonType;
    const engine::Color face = owned ? (person ? engine::Color(0.30f, 0.55f, 0.95f, 1) : engine::Color(0.35f, 0.75f, 0.35f, 1))
                                     : engine::Color(0.25f, 0.25f, 0.3f, 1);
    painter.RoundedBox(engine::Rect(2, 2, kCardPixelsWide - 4, kCardPixelsHigh - 4), 12, face);
    const std::string initial = card.name.substr(0, 1);
    painter.Text(owned ? initial : "?", {kCardPixelsWide / 2.0f, kCardPixelsHigh / 2.0f}, 54, engine::Color::White(), 0,
                 engine::Color::White());
    return engine::Sprite::FromImage(painter.Take(), kCardPixelsPerUnit);
}

// A tab button whose caption is its own child, so that mirroring both keeps the caption readable.
void AddTab(SceneObject& inner, CardInnerPannel* list, CardInnerPannel::Tab tab, const char* name, const char* text,
            const char* caption, float x) {
    SceneObject* button = Layout::AddButton(inner, name, caption, {x, kTabY}, "", CardInnerPannel::kTabOff);
    button->transform().Find("label")->sceneObject()->SetName(text);
    auto* item = button->GetComponent<UIItem>();
    item->SetMessageTarget(button);
    item->SetMessage(UIItemEvent::Click, CardCollectionBtnClickListener::kClickMessage);
    auto* listener = button->AddComponent<CardCollectionBtnClickListener>();
    listener->tab = tab;
    listener->list = list;
}

}  // namespace

void CardCollectionLayout::RegisterCardSprites() {
    for (const auto& card : CardCollectionCache::INSTANCE().ObtainCardMergeInfos()) {
        if (!card->baseInfo) continue;
        const CardBaseInfo base = *card->baseInfo;
        CardMergeInfo shown;
        shown.name = base.name;
        shown.baseInfo = std::make_shared<CardBaseInfo>(base);
        const std::string locked = CardDetailPannel::ImageName(shown);
        shown.exchangeInfo = std::make_shared<CardExchangeInfo>(CardExchangeInfo{base.name, 0, true});
        const std::string owned = CardDetailPannel::ImageName(shown);
        engine::Sprites::Register(owned, [base] { return PaintCard(base, true); });
        engine::Sprites::Register(locked, [base] { return PaintCard(base, false); });
    }
}

float CardCollectionLayout::ListLength(int cardCount) {
    const int lastRow = std::max(0, cardCount - 1) / 2;
    const float lastBottom = kContentY + kFirstRowY - kRowStep * static_cast<float>(lastRow) - kRowSize.y / 2;
    return kViewTop - lastBottom + kListMargin;
}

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
    item->SetMessageTarget(row);
    item->SetMessage(UIItemEvent::Click, "OnClickItem");
    SceneObject* image = engine::World::Create("Image", row);
    image->transform().SetLocalPosition({-0.85f, 0, kFrontZ});
    image->AddComponent<engine::SpriteRenderer>("");
    Layout::AddLabel(*row, "Name", "", {0.45f, 0.45f, kFrontZ}, 22.0f);
    Layout::AddLabel(*row, "Progress", "", {0.45f, -0.05f, kFrontZ}, 20.0f);
    AddBar(*row, {0.45f, -0.45f, kFrontZ}, CardItemView::kBarWidth * 0.6f);
    row->AddComponent<CardItemView>();
    return row;
}

SceneObject* CardCollectionLayout::BuildDetail(SceneObject& root) {
    SceneObject* detail = engine::World::Create("DetailPannel", &root);
    detail->transform().SetLocalPosition({0, 0, kDetailZ});
    Layout::AddPanel(*detail, kPanelSize);
    auto* panel = detail->AddComponent<CardDetailPannel>();
    (void)panel;
    SceneObject* stage = engine::World::Create("CardStage", detail);
    stage->transform().SetLocalPosition({0, kFigureY - CardDetailPannel::kFigurePosition.y * kStageScale, kFrontZ});
    stage->transform().SetLocalScale({kStageScale, kStageScale, 1});
    engine::World::Create("Curtain", stage)->AddComponent<CardRotateModel>();
    Layout::AddLabel(*detail, "Name", "", {0, 0.65f, kFrontZ}, 40.0f, engine::Color::Black());
    Layout::AddLabel(*detail, "LevelName", "", {0, 0.15f, kFrontZ}, 28.0f, {0.75f, 0.2f, 0.8f, 1});
    SceneObject* badge = engine::World::Create("LevelBadge", detail);
    badge->transform().SetLocalPosition({1.9f, 0.15f, kFrontZ});
    badge->AddComponent<engine::SpriteRenderer>("icon_star")->SetColor({1, 0.8f, 0.2f, 1});
    Layout::AddLabel(*detail, "Desc", "", {0, -0.5f, kFrontZ}, 22.0f, engine::Color::Black());
    Layout::AddLabel(*detail, "Progress", "", {0, -1.2f, kFrontZ}, 26.0f, engine::Color::Black());
    AddBar(*detail, {0, -1.6f, kFrontZ}, CardDetailPannel::kBarWidth / 2);
    SceneObject* one = Layout::AddButton(*detail, "OneCup", "1 FRAG", {-1.3f, -2.6f}, "OnclickOneCupExchange");
    Layout::AddLabel(*one, "OneCupScore", "", {0, -0.6f, kFrontZ}, 22.0f, engine::Color::Black());
    SceneObject* ten = Layout::AddButton(*detail, "TenCup", "10 FRAGS", {1.3f, -2.6f}, "OnclickTenCupExchange");
    Layout::AddLabel(*ten, "TenCupScore", "", {0, -0.6f, kFrontZ}, 22.0f, engine::Color::Black());
    SceneObject* close = Layout::AddButton(*detail, "close", "BACK", {0, -3.8f}, "OnclickDetailPannelClose", "button_gray");
    close->GetComponent<UIItem>()->SetMessageTarget(root.transform().Find("InnerPannel")->sceneObject());
    SceneObject* won = Layout::AddSliced(*detail, "CardRewardPannel", "panel_dark", {0, 0, 3 * kFrontZ}, kPanelSize);
    won->AddComponent<engine::BoxCollider>(Vec3{kPanelSize.x, kPanelSize.y, 0.1f});
    auto* wonItem = won->AddComponent<UIItem>();
    wonItem->SetMessageTarget(detail);
    wonItem->SetMessage(UIItemEvent::Down, "OnclickCardWonClose");
    SceneObject* wonImage = engine::World::Create("Image", won);
    wonImage->transform().SetLocalPosition({0, 0.5f, kFrontZ});
    wonImage->transform().SetLocalScale({2.5f, 2.5f, 1});
    wonImage->AddComponent<engine::SpriteRenderer>("");
    Layout::AddLabel(*won, "Title", "NEW CARD!", {0, -1.9f, kFrontZ}, 48.0f, {1, 0.85f, 0.2f, 1});
    won->SetActive(false);
    detail->SetActive(false);
    return detail;
}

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
    view->AddComponent<engine::BoxCollider>(Vec3{kViewBreadth, kViewLength, 0.1f}, Vec3{0, -kViewLength / 2, 0});
    list->scroll = scroll;
    SceneObject* content = engine::World::Create("CardContent", scroll->contentContainer());
    content->transform().SetLocalPosition({0, kContentY - kViewTop, 0});
    list->content = content;
    Layout::AddButton(*inner, "close", "CLOSE", {0, -4.0f}, "OnclickPannelClose", "button_gray");
    list->detail = BuildDetail(root);
    SceneObject* parking = engine::World::Create("CardItemPool", &root);
    parking->SetActive(false);
    list->pool.SetParking(parking);
}

}  // namespace Vantrel
