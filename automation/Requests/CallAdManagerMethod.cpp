#include "automation/Requests/CallAdManagerMethod.h"

#include <nlohmann/json.hpp>

#include "ads/AdManager.h"
#include "ads/AdManagerInstaller.h"
#include "automation/ReflectionAllowList.h"
#include "automation/RequestError.h"
#include "automation/Responses/StringResponse.h"
#include "engine/core/Log.h"

namespace Orvane::Requests {
namespace {

using Vantrel::Promotion::AdManager;
using Vantrel::Promotion::AdManagerInstaller;

const TypeName kAdManagerType{"AdManager", "Vantrel.Promotion.AdManager"};

void RequireAllowed(const std::string& method)
{
    if (!ReflectionAllowList::Permits(kAdManagerType, method))
        throw RequestError("Not on the reflection allow-list: " + kAdManagerType.fullName + "." + method);
}

} // namespace

std::unique_ptr<JobResponse> CallAdManagerMethod::Process()
{
    const std::string method = Text("mname").value_or("");
    if (method != kShowAd) {
        const std::string message = "Unknown method name in AdManagerV4 : " + method;
        engine::Log::Error(message);
        throw RequestError(message);
    }
    const std::string kind = Text("p1").value_or("");
    const std::string zone = Text("p2").value_or("");
    if (kind == "interstitial") {
        RequireAllowed("ShowInterstitial");
        if (AdManager* manager = AdManagerInstaller::Live())
            manager->ShowInterstitial(zone, true, nullptr);
    } else if (kind == "video") {
        RequireAllowed("ShowVideo");
        if (AdManager* manager = AdManagerInstaller::Live())
            manager->ShowVideo(zone, nullptr);
    }
    const nlohmann::ordered_json reply = {{"result", "False"}};
    return std::make_unique<Responses::StringResponse>(reply.dump());
}

}  // namespace Orvane::Requests
