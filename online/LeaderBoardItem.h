// One row of the leaderboard panel: rank (a medal sprite when one exists for the rank, else
// its text), name ("Me" for the player's own row), score and country flag. A server's name
// is shown as plain text (the text renderer reads no markup) on one line; a flag is drawn
// only for a well-formed country code. Filled by LeaderBoardInnerPanel.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "online/LeaderBoardRowData.h"

namespace Vantrel {

class LeaderBoardItem : public engine::Component {
public:
    static constexpr const char* kRankSpritePrefix = "Image/leaderboard/lb_rank_";
    static constexpr std::int64_t kFullRankLimit = 10000;

    engine::Handle<engine::TextRenderer> orderTv, scoreTv, userNameTv;
    engine::Handle<engine::SpriteRenderer> orderImg, countryFlag;
    int rawNum = 0;

    void initItemData(int rowIndex, const LeaderBoardRowData& data);

    // "-" for 0, the rank up to 10000, thousands and "K+" above.
    static std::string RankText(std::int64_t rank);
    // A server's name as shown: control characters (line breaks among them) dropped.
    static std::string PlainName(const std::string& name);
};

} // namespace Vantrel
