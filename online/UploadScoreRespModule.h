// The score-upload reply's result: the best score the server holds for the player (0 when
// absent). Read by LeaderBoardServerTool.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>

namespace Vantrel {

struct UploadScoreRespModule {
    int max_score = 0;

    static UploadScoreRespModule FromResult(const std::optional<nlohmann::json>& result);
};

} // namespace Vantrel
