// The card collection's detail panel: one card's level, description and progress, and the
// two purchases (one fragment, or ten: only the missing ones when fewer are missing, at the
// card's price each). A purchase goes ahead exactly when the total score covers its real
// price; otherwise the toast "Not enough score". A card bought to completion shows the
// card-won panel. The card's figure stands on "CardStage", turned by dragging and acting out a
// motion every few seconds. The list opens the panel with SetCardInfo.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "progression/CardMergeInfo.h"

namespace Vantrel {

class CardDetailPannel : public engine::Component {
public:
    static constexpr const char* kShowEvent = "card_detail_show";
    static constexpr const char* kOneEvent = "card_one_frag_click";
    static constexpr const char* kTenEvent = "card_ten_frag_click";
    static constexpr const char* kReceiveEvent = "card_receive";
    static constexpr const char* kNotEnoughToast = "Not enough score";
    // The progress bar counts in pixels of a full bar; the frame is that wide on the panel.
    static constexpr int kBarPixels = 844;
    static constexpr int kMinBarPixels = 80;
    static constexpr float kBarFrameWidth = 4.22f;
    // The background and the description block follow the owned state; the layout's units are
    // the panel's pixels at this scale.
    static constexpr float kOwnedContentHeight = 1300.0f;
    static constexpr float kContentHeight = 1670.0f;
    static constexpr float kOwnedDescY = -1000.0f;
    static constexpr float kDescY = -1070.0f;
    static constexpr float kUnitsPerPixel = 0.0048f;
    static constexpr float kContentTop = 4.4f;
    static constexpr const char* kLevelBadgePrefix = "Image/cardcollection/card_desc_level_";
    // Where the figure stands on the stage's curtain, turned round to face the viewer.
    static constexpr engine::Vec3 kFigurePosition{0.03875732f, -0.4627686f, 0.001905382f};
    static constexpr float kFigureTurn = 180.0f;

    std::shared_ptr<CardMergeInfo> card;

    CardDetailPannel();

    void SetCardInfo(std::shared_ptr<CardMergeInfo> cardMergeInfo);
    void OnclickOneCupExchange();
    void OnclickTenCupExchange();

    // The level's name: 2 "Rare" to 5 "Mythic", any other "Common".
    static const char* LevelName(int level);
    // The progress bar's width in whole pixels of a `full` bar: a sliver at least `minimum`, none at 0.
    static int BarPixels(const CardMergeInfo& card, int full, int minimum);
    // "fragments / needed".
    static std::string ProgressText(const CardMergeInfo& card);
    // The row picture of the card ("Image/cardcollection/people/Archer", "_Unlock" when not owned).
    static std::string ImageName(const CardMergeInfo& card);

private:
    void Buy(int wanted, const char* event);
    void Refresh();
    void ShowWon();
    void ShowOwnedState(bool owned);
    void ShowLevelBadge(int level);
    // A fresh figure of the card on "CardStage/Curtain", white when owned, a black silhouette otherwise.
    void ShowFigure(bool owned);
    engine::SceneObject* Part(const char* path) const;
};

}  // namespace Vantrel
