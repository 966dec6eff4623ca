/*
 * Wraps one stored preference in an ordered JSON object and replies its text through a
 * StringResponse.
 */
#include "automation/Requests/GetPlatformPerformance.h"

#include <nlohmann/json.hpp>

#include "automation/Responses/StringResponse.h"
#include "automation/TextForm.h"
#include "engine/storage/Preferences.h"
#include "shell/Scene.h"

namespace Orvane::Requests {

std::unique_ptr<JobResponse> GetPlatformPerformance::Process()
{
    // With nothing stored, the fallback 0 is formatted and replied, so the request does not fail.
    const float bootTime = engine::Preferences::GetFloat(Vantrel::Scene::kBootTimeKey, 0.0f);
    const nlohmann::ordered_json report = {{"boottime", TextForm::GroupedTwoDecimals(bootTime)}};
    return std::make_unique<Responses::StringResponse>(report.dump());
}

}  // namespace Orvane::Requests
