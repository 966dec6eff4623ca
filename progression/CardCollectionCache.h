// The card collection's data: the packed card table merged with the player's stored progress
// ("card_exchange_infos", {"cardExchangeInfoList": [{"name", "currentFrag", "isOwned"}]}).
// Both are read as hostile data: bounded size and counts, card names limited to the letters,
// digits and underscores that may name images, fragment counts and prices of at least 1 and
// 0; a table that breaks a rule is refused whole, a stored list that does is logged, kept
// aside under the unreadable key, and progress starts afresh. "Archer" is always owned. One
// instance per process, made on first use under a lock; Reset drops it (tests). Exchange buys fragments with the total score and stores the progress at once.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "progression/CardBaseInfo.h"
#include "progression/CardExchangeInfo.h"
#include "progression/CardExchangeInfos.h"
#include "progression/CardMergeInfo.h"

namespace Vantrel {

class CardCollectionCache {
public:
    static constexpr const char* RESOURCE = "Json/CardCollectionItems";
    static constexpr const char* KEY = "card_exchange_infos";
    static constexpr const char* kAlwaysOwned = "Archer";
    static constexpr std::size_t kMaxTextBytes = 256 * 1024;
    static constexpr std::size_t kMaxCards = 256;
    static constexpr std::size_t kMaxNameLength = 48;
    static constexpr std::size_t kMaxDescLength = 1024;
    static constexpr int kMaxFragments = 100000;
    static constexpr int kMaxPrice = 1000000;
    static constexpr int kTenFragments = 10;

    // What a purchase did.
    enum class ExchangeResult { Bought, NotEnoughScore, NotForSale };

    static CardCollectionCache& INSTANCE();
    static void Reset();

    std::vector<std::shared_ptr<CardMergeInfo>>& ObtainCardMergeInfos() { return cardMergeInfos; }
    std::shared_ptr<CardMergeInfo> Find(const std::string& name) const;
    void SaveCardExchangeInfos(const CardExchangeInfo& exchangeInfo);

    // The fragments a purchase of `wanted` (1 or 10) buys: fewer than wanted when fewer are
    // missing. Its price is that of `wanted` fragments, shown on the button and asked of the
    // total score; its charge is that of the fragments bought.
    static int FragmentsToBuy(const CardMergeInfo& card, int wanted);
    static long long PriceOf(const CardMergeInfo& card, int wanted);
    static long long ChargeOf(const CardMergeInfo& card, int wanted);
    // Buys up to `wanted` fragments of the card when the total score covers the price.
    ExchangeResult Exchange(CardMergeInfo& card, int wanted);

    static std::optional<std::vector<CardBaseInfo>> ParseTable(std::string_view text);
    static std::optional<CardExchangeInfos> ParseStored(std::string_view text);
    static bool IsCardName(std::string_view name);

    std::vector<CardBaseInfo> cardBaseInfos;
    CardExchangeInfos cardExchangeInfos;
    std::map<std::string, std::shared_ptr<CardMergeInfo>> cardDict;
    std::vector<std::shared_ptr<CardMergeInfo>> cardMergeInfos;

private:
    CardCollectionCache();
    void Build();
    std::shared_ptr<CardMergeInfo> Entry(const std::string& name);
    std::string StoredJson() const;

    static inline std::unique_ptr<CardCollectionCache> instance;
    static inline std::mutex lock;
};

}  // namespace Vantrel
