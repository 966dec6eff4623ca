/*
 * Merges the packed card table with the player's stored progress into one entry per card name, and
 * sells fragments for total score. The first INSTANCE call builds it all: the table is parsed,
 * then the stored list, and both are joined through Entry. Both parsers are all or nothing, so a
 * single bad record refuses its whole list. Exchange raises a card's fragments, writes the
 * progress through SaveCardExchangeInfos and then takes the charge from the score.
 */
#include "progression/CardCollectionCache.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/BoundedJson.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "gameplay/ScoreUtil.h"

namespace Vantrel {

namespace {

void Complain(const std::string& why) { engine::Log::Error("CardCollectionCache: " + why); }

// An integer member within [low, high], or `fallback` when absent; none when present but bad.
std::optional<int> IntMember(const nlohmann::json& object, const char* name, int fallback, int low, int high) {
    const auto member = object.find(name);
    // The fallback is not held against the range, so a caller can pass one outside it.
    if (member == object.end()) return fallback;
    if (!member->is_number_integer()) return std::nullopt;
    // Read as 64 bits and narrowed only after the range check: 5000000000 is refused here rather
    // than wrapped into some smaller int.
    const long long value = member->get<long long>();
    if (value < low || value > high) return std::nullopt;
    return static_cast<int>(value);
}

// Absent gives an empty text, a wrong type or too many bytes gives none.
std::optional<std::string> TextMember(const nlohmann::json& object, const char* name, std::size_t maxLength) {
    const auto member = object.find(name);
    if (member == object.end()) return std::string();
    if (!member->is_string() || member->get_ref<const std::string&>().size() > maxLength) return std::nullopt;
    return member->get<std::string>();
}

std::optional<CardBaseInfo> ReadCard(const nlohmann::json& entry) {
    if (!entry.is_object()) return std::nullopt;
    constexpr int kMaxLevel = 5;
    CardBaseInfo card;
    const auto type = IntMember(entry, "type", CardBaseInfo::kPersonType, 0, 1000);
    const auto level = IntMember(entry, "level", 1, 1, kMaxLevel);
    const auto name = TextMember(entry, "name", CardCollectionCache::kMaxNameLength);
    const auto desc = TextMember(entry, "desc", CardCollectionCache::kMaxDescLength);
    // A card needs at least one fragment, and a fragment never pays the player.
    const auto frags = IntMember(entry, "exchangeFrag", 0, 1, CardCollectionCache::kMaxFragments);
    const auto price = IntMember(entry, "singleExpend", 0, 0, CardCollectionCache::kMaxPrice);
    // A missing name arrives as an empty text and fails IsCardName, so the name is required while
    // the description may be left out.
    if (!type || !level || !name || !desc || !frags || !price || !CardCollectionCache::IsCardName(*name)) {
        return std::nullopt;
    }
    // An absent count passes IntMember as the fallback 0, below the minimum of 1, so its presence
    // is checked separately.
    if (!entry.contains("exchangeFrag")) return std::nullopt;
    card.type = *type;
    card.level = *level;
    card.name = *name;
    card.desc = *desc;
    card.exchangeFrag = *frags;
    card.singleExpend = *price;
    return card;
}

}  // namespace

bool CardCollectionCache::IsCardName(std::string_view name) {
    // Plain ASCII ranges, independent of the locale. The name is also part of image names, so
    // slashes, dots and spaces are kept out.
    return !name.empty() && name.size() <= kMaxNameLength && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::optional<std::vector<CardBaseInfo>> CardCollectionCache::ParseTable(std::string_view text) {
    // Checked before parsing, so an oversized text costs no parsing work.
    if (text.size() > kMaxTextBytes) {
        Complain("the card table is larger than " + std::to_string(kMaxTextBytes) + " bytes");
        return std::nullopt;
    }
    const std::optional<nlohmann::json> json = engine::BoundedJson::ParseObject(text, RESOURCE);
    if (!json) return std::nullopt;
    const auto list = json->find("cardInfoList");
    if (list == json->end() || !list->is_array() || list->size() > kMaxCards) {
        Complain("the card table needs a cardInfoList of at most " + std::to_string(kMaxCards) + " cards");
        return std::nullopt;
    }
    std::vector<CardBaseInfo> cards;
    for (const nlohmann::json& entry : *list) {
        std::optional<CardBaseInfo> card = ReadCard(entry);
        if (!card) {
            // All earlier entries were added, so the size plus one is the position counted from 1:
            // with two cards read, the bad one is card 3.
            Complain("card " + std::to_string(cards.size() + 1) + " has a bad name, level, fragment count or price");
            return std::nullopt;
        }
        cards.push_back(std::move(*card));
    }
    return cards;
}

std::optional<CardExchangeInfos> CardCollectionCache::ParseStored(std::string_view text) {
    if (text.empty() || text.size() > kMaxTextBytes) return std::nullopt;
    const std::optional<nlohmann::json> json = engine::BoundedJson::ParseObject(text, KEY);
    if (!json) return std::nullopt;
    const auto list = json->find("cardExchangeInfoList");
    if (list == json->end() || !list->is_array() || list->size() > kMaxCards) return std::nullopt;
    CardExchangeInfos infos;
    for (const nlohmann::json& entry : *list) {
        if (!entry.is_object()) return std::nullopt;
        const auto name = TextMember(entry, "name", kMaxNameLength);
        const auto frags = IntMember(entry, "currentFrag", 0, 0, kMaxFragments);
        const auto owned = entry.find("isOwned");
        // A missing isOwned reads as false, but one that is not a boolean refuses the list.
        if (!name || !frags || !IsCardName(*name) || (owned != entry.end() && !owned->is_boolean())) return std::nullopt;
        infos.cardExchangeInfoList.push_back({*name, *frags, owned != entry.end() && owned->get<bool>()});
    }
    return infos;
}

CardCollectionCache& CardCollectionCache::INSTANCE() {
    std::lock_guard<std::mutex> guard(lock);
    // The constructor runs Build while the lock is held, and a std::mutex cannot be taken twice by
    // one thread: nothing called from Build may call INSTANCE.
    if (!instance) instance.reset(new CardCollectionCache());
    return *instance;
}

void CardCollectionCache::Reset() {
    std::lock_guard<std::mutex> guard(lock);
    // References from INSTANCE end here and must not be kept across a Reset; the next call reads
    // the table and the progress anew.
    instance.reset();
}

CardCollectionCache::CardCollectionCache() { Build(); }

std::shared_ptr<CardMergeInfo> CardCollectionCache::Entry(const std::string& name) {
    // A new name goes into the map and the list together, both sharing one object, so the list
    // keeps the order in which names first came.
    auto& entry = cardDict[name];
    if (!entry) {
        entry = std::make_shared<CardMergeInfo>();
        entry->name = name;
        cardMergeInfos.push_back(entry);
    }
    return entry;
}

void CardCollectionCache::Build() {
    if (const std::optional<std::string> text = engine::Resources::Load(RESOURCE)) {
        cardBaseInfos = ParseTable(*text).value_or(std::vector<CardBaseInfo>{});
    } else {
        Complain(std::string("no resource ") + RESOURCE);
    }
    const std::string stored = engine::Preferences::GetString(KEY);
    if (!stored.empty()) {
        std::optional<CardExchangeInfos> infos = ParseStored(stored);
        // Hands over the unreadable text now, because the next save writes a new list under the
        // same key.
        if (!infos) engine::Preferences::KeepUnreadable(KEY, stored, "not a card progress list");
        cardExchangeInfos = infos.value_or(CardExchangeInfos{});
    }
    // The table goes first, so its cards lead the list in table order.
    for (const CardBaseInfo& base : cardBaseInfos) {
        auto entry = Entry(base.name);
        entry->baseInfo = std::make_shared<CardBaseInfo>(base);
        if (base.name == kAlwaysOwned) entry->exchangeInfo = std::make_shared<CardExchangeInfo>(CardExchangeInfo{base.name, 0, true});
    }
    for (const CardExchangeInfo& info : cardExchangeInfos.cardExchangeInfoList) {
        // The card that is always owned has its record from the loop above, and a stored one must
        // not replace it.
        if (info.name == kAlwaysOwned) continue;
        // Progress for a name no longer in the table still gets an entry, but without baseInfo,
        // and so it is not for sale. The entry holds a copy: a change to it reaches the stored
        // list only through SaveCardExchangeInfos.
        Entry(info.name)->exchangeInfo = std::make_shared<CardExchangeInfo>(info);
    }
}

std::shared_ptr<CardMergeInfo> CardCollectionCache::Find(const std::string& name) const {
    const auto found = cardDict.find(name);
    return found == cardDict.end() ? nullptr : found->second;
}

std::string CardCollectionCache::StoredJson() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const CardExchangeInfo& info : cardExchangeInfos.cardExchangeInfoList) {
        // These member names must match the ones ParseStored reads.
        list.push_back({{"name", info.name}, {"currentFrag", info.currentFrag}, {"isOwned", info.isOwned}});
    }
    return nlohmann::ordered_json{{"cardExchangeInfoList", list}}.dump();
}

void CardCollectionCache::SaveCardExchangeInfos(const CardExchangeInfo& exchangeInfo) {
    std::vector<CardExchangeInfo>& list = cardExchangeInfos.cardExchangeInfoList;
    const auto same = std::find_if(list.begin(), list.end(),
                                   [&](const CardExchangeInfo& info) { return info.name == exchangeInfo.name; });
    if (same == list.end()) {
        list.push_back(exchangeInfo);
    } else {
        same->currentFrag = exchangeInfo.currentFrag;
        same->isOwned = exchangeInfo.isOwned;
    }
    engine::Preferences::SetString(KEY, StoredJson());
    engine::Preferences::Save();
}

int CardCollectionCache::FragmentsToBuy(const CardMergeInfo& card, int wanted) {
    // Also guarantees a positive upper bound for the clamp below, which needs its low bound not
    // above its high one.
    if (!card.baseInfo || card.isOwned() || wanted <= 0) return 0;
    const int missing = card.baseInfo->exchangeFrag - card.currentFrag();
    // With 10 fragments needed, 7 held and 5 wanted, 3 are bought. Should more be held than
    // needed, the negative difference becomes 0.
    return std::clamp(missing, 0, wanted);
}

long long CardCollectionCache::PriceOf(const CardMergeInfo& card, int wanted) {
    if (!card.baseInfo) return 0;
    // Widened before multiplying, so the product is not computed in int.
    return static_cast<long long>(wanted) * card.baseInfo->singleExpend;
}

long long CardCollectionCache::ChargeOf(const CardMergeInfo& card, int wanted) {
    if (!card.baseInfo) return 0;
    return static_cast<long long>(FragmentsToBuy(card, wanted)) * card.baseInfo->singleExpend;
}

CardCollectionCache::ExchangeResult CardCollectionCache::Exchange(CardMergeInfo& card, int wanted) {
    const int fragments = FragmentsToBuy(card, wanted);
    if (fragments <= 0) return ExchangeResult::NotForSale;
    ScoreUtil& score = ScoreUtil::INSTANCE();
    // The score must cover the full wanted amount, while only the missing fragments are charged:
    // at 200 each, with 5 wanted and 3 missing, 1000 is required and 600 taken.
    if (score.ObtainTotalScore() < PriceOf(card, wanted)) return ExchangeResult::NotEnoughScore;
    // Worked out before the count rises, since ChargeOf counts the missing fragments again and
    // would find fewer, or none, afterwards.
    const long long charge = ChargeOf(card, wanted);
    if (!card.exchangeInfo) card.exchangeInfo = std::make_shared<CardExchangeInfo>(CardExchangeInfo{card.name, 0, false});
    card.exchangeInfo->currentFrag += fragments;
    // FragmentsToBuy stops at the missing number, so a purchase can reach the needed count but not
    // pass it.
    if (card.exchangeInfo->currentFrag >= card.baseInfo->exchangeFrag) card.exchangeInfo->isOwned = true;
    // The fragments and the charge are stored in the same step, each saved at once.
    SaveCardExchangeInfos(*card.exchangeInfo);
    // The charge is at most the price compared above, so the score covers it.
    score.DecreaseTotalScore(static_cast<int>(charge));
    return ExchangeResult::Bought;
}

}  // namespace Vantrel
