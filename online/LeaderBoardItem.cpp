/*
 * Fills one row view from a LeaderBoardRowData. Rows are reused, so initItemData sets every part
 * it has again on each call, showing or hiding the rank image, the rank text and the flag as the
 * new data needs. RankText and PlainName turn raw values into the text drawn.
 */
#include "online/LeaderBoardItem.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Sprites.h"
#include "online/CountryFlag.h"

namespace Vantrel {

namespace {

constexpr std::int64_t kThousand = 1000;
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7f;

void ShowSprite(const engine::Handle<engine::SpriteRenderer>& image, const std::optional<std::string>& sprite)
{
    if (!image)
        return;
    image->sceneObject()->SetActive(sprite.has_value());
    if (sprite)
        image->SetSprite(*sprite);
}

} // namespace

std::string LeaderBoardItem::RankText(std::int64_t rank)
{
    if (rank == 0)
        return "-";
    if (rank <= kFullRankLimit)
        return std::to_string(rank);
    // Whole thousands, rounded down: 10000 is still shown in full, 10001 becomes "10K+" and 25999
    // "25K+".
    return std::to_string(rank / kThousand) + "K+";
}

std::string LeaderBoardItem::PlainName(const std::string& name)
{
    std::string plain;
    for (const char c : name) {
        // char may be signed; without the cast, the bytes of a UTF-8 letter outside ASCII would be
        // negative, compare below 0x20 and be dropped.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < kFirstPrintable || byte == kDelete)
            continue;
        plain += c;
    }
    return plain;
}

void LeaderBoardItem::initItemData(int rowIndex, const LeaderBoardRowData& data)
{
    rawNum = rowIndex;
    if (userNameTv)
        userNameTv->SetText(data.isMe ? std::string("Me") : PlainName(data.userName));
    if (scoreTv)
        scoreTv->SetText(std::to_string(data.score));
    const std::string medal = kRankSpritePrefix + std::to_string(data.order);
    const bool hasMedal = engine::Sprites::Exists(medal);
    ShowSprite(orderImg, hasMedal ? std::optional<std::string>(medal) : std::nullopt);
    if (orderTv) {
        orderTv->sceneObject()->SetActive(!hasMedal);
        orderTv->SetText(RankText(data.order));
    }
    std::optional<std::string> flag = CountryFlag::SpritePath(data.countryIso);
    // A country code can yield a path that has no sprite; the flag is then hidden rather than set
    // to a missing image.
    if (flag && !engine::Sprites::Exists(*flag))
        flag.reset();
    ShowSprite(countryFlag, flag);
}

} // namespace Vantrel
