// The card collection's detail panel: one card's level, description and progress, and the
// two purchases (one fragment, or ten: only the missing ones when fewer are missing, at the
// card's price each). A purchase goes ahead exactly when the total score covers its real
// price; otherwise the toast "Not enough score". A card bought to completion shows the
// card-won panel. The list opens the panel with SetCardInfo.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "progression/CardMergeInfo.h"

namespace Vantrel {

class CardDetailPannel : public engine::Component {
public:
    static constexpr const char* kShowEvent = "card_detail_show";
    static constexpr const char* kOneEvent = "card_one_frag_click";
    static constexpr const char* kTenEvent = "card_ten_frag_click";
    static constexpr const char* kReceiveEvent = "card_receive";
    static constexpr const char* kNotEnoughToast = "Not enough score";
    static constexpr float kBarWidth = 8.44f;
    static constexpr float kMinBarWidth = 0.8f;

    std::shared_ptr<CardMergeInfo> card;

    CardDetailPannel();

    void SetCardInfo(std::shared_ptr<CardMergeInfo> cardMergeInfo);
    void OnclickOneCupExchange();
    void OnclickTenCupExchange();

    // The level's name: 2 "Rare" to 5 "Mythic", any other "Common".
    static const char* LevelName(int level);
    // The progress bar's width for `full` at 100 %: a sliver at least `minimum`, none at 0.
    static float BarWidth(const CardMergeInfo& card, float full, float minimum);
    // "fragments / needed".
    static std::string ProgressText(const CardMergeInfo& card);
    // The row picture of the card ("Image/cardcollection/people/Archer", "_Unlock" when not owned).
    static std::string ImageName(const CardMergeInfo& card);

private:
    void Buy(int wanted, const char* event);
    void Refresh();
    void ShowWon();
    engine::SceneObject* Part(const char* path) const;
};

}  // namespace Vantrel
