/*
 * Turns a JSON array such as [1200, 1500, false] into the popup's parameter, or gives none, never
 * a partly filled one.
 */
#include "gameplay/ResultPopupParam.h"

#include "shell/ScreenParam.h"

namespace Vantrel {

namespace {

constexpr std::size_t kValueCount = 3;

}  // namespace

std::optional<ResultPopupParam> ResultPopupParam::FromJson(const nlohmann::json& value) {
    // The size is tested first so that the three indexed reads stay in range.
    if (!value.is_array() || value.size() != kValueCount) return std::nullopt;
    const std::optional<int> score = ScreenParam::FromJson<int>(value[0]);
    const std::optional<int> best = ScreenParam::FromJson<int>(value[1]);
    const std::optional<bool> newBest = ScreenParam::FromJson<bool>(value[2]);
    if (!score || !best || !newBest) return std::nullopt;
    return ResultPopupParam{*score, *best, *newBest};
}

}  // namespace Vantrel
