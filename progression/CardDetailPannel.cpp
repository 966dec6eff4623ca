/*
 * Shows one card and sells its fragments. SetCardInfo stores the card and Refresh writes it into
 * child objects found by path. A click on a buy button goes through Buy to
 * CardCollectionCache::Exchange, which works on that same card, and Refresh then draws the result.
 * The children come from CardCollectionLayout::BuildDetail, and one that is not found is passed
 * over.
 */
#include "progression/CardDetailPannel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/SceneObjectHelpers.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/render/TextRenderer.h"
#include "framework/ToastBridge.h"
#include "progression/CardCollectionCache.h"
#include "progression/CardFigureAnima.h"
#include "progression/CardFigureTemplate.h"
#include "progression/CardRewardItem.h"
#include "shell/AdsShellServices.h"
#include "shell/VTSoundHelper.h"

namespace Vantrel {

namespace {

void SetText(engine::SceneObject* object, const std::string& text) {
    if (!object) return;
    if (auto* label = object->GetComponent<engine::TextRenderer>()) label->SetText(text);
}

}  // namespace

// These names must match the method texts that CardCollectionLayout gives the two buy buttons.
CardDetailPannel::CardDetailPannel() {
    Answer("OnclickOneCupExchange", [this] { OnclickOneCupExchange(); });
    Answer("OnclickTenCupExchange", [this] { OnclickTenCupExchange(); });
}

// Level 1 and any level outside 2 to 5 read as "Common".
const char* CardDetailPannel::LevelName(int level) {
    switch (level) {
        case 2: return "Rare";
        case 3: return "Epic";
        case 4: return "Legend";
        case 5: return "Mythic";
        default: return "Common";
    }
}

// Gives the fill's width in pixels, from 0 to full. A card without a fragment goal is either full
// or empty, by ownership, which also avoids dividing by zero. With full 200 and minimum 20, 1 of 4
// fragments gives 50; 1 of 64 gives 3, raised to 20; 1 of 400 rounds down to 0 and stays 0.
int CardDetailPannel::BarPixels(const CardMergeInfo& card, int full, int minimum) {
    if (!card.baseInfo || card.baseInfo->exchangeFrag <= 0) return card.isOwned() ? full : 0;
    const double share = std::clamp(static_cast<double>(card.currentFrag()) / card.baseInfo->exchangeFrag, 0.0, 1.0);
    const int width = static_cast<int>(std::floor(share * full));
    return width > 0 && width < minimum ? minimum : width;
}

std::string CardDetailPannel::ProgressText(const CardMergeInfo& card) {
    return std::to_string(card.currentFrag()) + " / " + std::to_string(card.baseInfo ? card.baseInfo->exchangeFrag : 0);
}

// The layout registers its tiles under these names, so both sides change together. An owned person
// card "Archer" gives "Image/cardcollection/people/Archer"; a card without base info counts as a
// person.
std::string CardDetailPannel::ImageName(const CardMergeInfo& card) {
    const bool person = !card.baseInfo || card.baseInfo->type == CardBaseInfo::kPersonType;
    return std::string("Image/cardcollection/") + (person ? "people" : "dinosaur") + "/" + card.name +
           (card.isOwned() ? "" : "_Unlock");
}

// The path starts at this panel's own children. The result is null when nothing matches, so
// callers test it.
engine::SceneObject* CardDetailPannel::Part(const char* path) const {
    engine::Transform* found = sceneObject()->transform().Find(path);
    return found ? found->sceneObject() : nullptr;
}

void CardDetailPannel::SetCardInfo(std::shared_ptr<CardMergeInfo> cardMergeInfo) {
    card = std::move(cardMergeInfo);
    // The panel may still be up from the card shown before.
    if (engine::SceneObject* won = Part("CardRewardPannel")) won->SetActive(false);
    Refresh();
    AdsShellServices::ReportEvent(kShowEvent);
}

void CardDetailPannel::Refresh() {
    // Without base info the parts keep what they showed; ShowFigure relies on this check, as it
    // reads baseInfo untested.
    if (!card || !card->baseInfo) return;
    const CardBaseInfo& base = *card->baseInfo;
    const bool owned = card->isOwned();
    SetText(Part("DescPannel/Name"), base.name);
    SetText(Part("DescPannel/LevelName"), LevelName(base.level));
    SetText(Part("DescPannel/Desc"), base.desc);
    SetText(Part("DescPannel/Progress"), ProgressText(*card));
    SetText(Part("OneCup/OneCupScore"), std::to_string(CardCollectionCache::PriceOf(*card, 1)));
    SetText(Part("TenCup/TenCupScore"), std::to_string(CardCollectionCache::PriceOf(*card, CardCollectionCache::kTenFragments)));
    ShowOwnedState(owned);
    ShowLevelBadge(base.level);
    ShowFigure(owned);
    if (engine::SceneObject* bar = Part("ProgressBar/ProgressValue")) {
        if (auto* sprite = bar->GetComponent<engine::SpriteRenderer>()) {
            const int pixels = BarPixels(*card, kBarPixels, kMinBarPixels);
            // Scales pixels to scene units, so kBarPixels fills the frame's whole width; the
            // height is kept.
            sprite->SetSize({pixels * kBarFrameWidth / kBarPixels, sprite->size().y});
        }
    }
}

void CardDetailPannel::ShowOwnedState(bool owned) {
    for (const char* part : {"OneCup", "TenCup", "ProgressBar"}) {
        if (engine::SceneObject* object = Part(part)) object->SetActive(!owned);
    }
    if (engine::SceneObject* badge = Part("DescPannel/LevelBadge")) badge->SetActive(owned);
    if (engine::SceneObject* content = Part("ContentBG")) {
        if (auto* sprite = content->GetComponent<engine::SpriteRenderer>()) {
            const float height = (owned ? kOwnedContentHeight : kContentHeight) * kUnitsPerPixel;
            sprite->SetSize({sprite->size().x, height});
            engine::Vec3 at = content->transform().localPosition();
            // The backdrop is placed by its middle, so a new height needs a new middle to hold the
            // top edge at kContentTop: a height of 4 puts it 2 below.
            at.y = kContentTop - height / 2;
            content->transform().SetLocalPosition(at);
        }
    }
    if (engine::SceneObject* desc = Part("DescPannel")) {
        engine::Vec3 at = desc->transform().localPosition();
        at.y = kContentTop + (owned ? kOwnedDescY : kDescY) * kUnitsPerPixel;
        desc->transform().SetLocalPosition(at);
    }
}

void CardDetailPannel::ShowLevelBadge(int level) {
    engine::SceneObject* badge = Part("DescPannel/LevelBadge");
    if (!badge) return;
    auto* sprite = badge->GetComponent<engine::SpriteRenderer>();
    const std::string name = kLevelBadgePrefix + std::to_string(level);
    // Without that level's picture the badge keeps the one it shows.
    if (sprite && engine::Sprites::Exists(name)) sprite->SetSprite(name);
}

void CardDetailPannel::ShowFigure(bool owned) {
    engine::SceneObject* curtain = Part("CardStage/Curtain");
    if (!curtain) return;
    engine::Transform& stage = curtain->transform();
    // Loops over a copy of the list, because destroying a child may change the original.
    for (engine::Transform* child : std::vector<engine::Transform*>(stage.children())) engine::World::Destroy(child->sceneObject());
    // Clears any turn left from the last figure, so that each new one starts at kFigureTurn.
    stage.SetLocalRotation(engine::Quat::Identity());
    engine::SceneObject* figure = engine::Templates::Instantiate(CardFigureTemplate::TemplateName(*card->baseInfo), curtain);
    if (!figure) return;
    figure->transform().SetLocalPosition(kFigurePosition);
    figure->transform().SetLocalEulerAngles({0, kFigureTurn, 0});
    for (auto* picture : figure->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        // Black turns the figure of a card not owned into a silhouette.
        picture->SetColor(owned ? engine::Color::White() : engine::Color::Black());
    }
    engine::GetOrAddComponent<CardFigureAnima>(*figure);
}

void CardDetailPannel::OnclickOneCupExchange() { Buy(1, kOneEvent); }

void CardDetailPannel::OnclickTenCupExchange() { Buy(CardCollectionCache::kTenFragments, kTenEvent); }

void CardDetailPannel::Buy(int wanted, const char* event) {
    AdsShellServices::ReportEvent(event);
    VTSoundHelper::Play("button");
    if (!card) return;
    // Read before Exchange, which can make this same card owned; the card-won panel is for that
    // change alone, not for every purchase.
    const bool wasOwned = card->isOwned();
    switch (CardCollectionCache::INSTANCE().Exchange(*card, wanted)) {
        case CardCollectionCache::ExchangeResult::NotEnoughScore: ToastBridge::showToast(kNotEnoughToast); return;
        case CardCollectionCache::ExchangeResult::NotForSale: return;
        case CardCollectionCache::ExchangeResult::Bought: break;
    }
    if (!wasOwned && card->isOwned()) ShowWon();
    Refresh();
}

// Called once the card is owned, so ImageName gives the owned picture.
void CardDetailPannel::ShowWon() {
    AdsShellServices::ReportEvent(kReceiveEvent);
    engine::SceneObject* won = Part("CardRewardPannel");
    if (auto* reward = won ? won->GetComponent<CardRewardItem>() : nullptr) reward->Show(ImageName(*card));
}

}  // namespace Vantrel
