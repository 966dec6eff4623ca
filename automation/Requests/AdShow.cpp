/*
 * Tries one ad placement outside the ad manager, chosen by "adtype". Banners and interstitials go
 * through a load callback that logs the outcome and shows the ad only when loading succeeded. The
 * reply is built without looking at that outcome, so a driver learns of a failed load from the log
 * alone.
 */
#include "automation/Requests/AdShow.h"

#include "ads/Banner.h"
#include "ads/Interstitial.h"
#include "ads/Video.h"
#include "automation/Responses/StringResponse.h"
#include "engine/core/Log.h"

namespace Orvane::Requests {
namespace {

using namespace Vantrel::Promotion;

const char* BoolText(bool value) { return value ? "True" : "False"; }

void TryBanner(const std::string& network, const std::string& key)
{
    std::shared_ptr<Banner> banner = Banner::Create(network, key, true);
    banner->Initialize();
    // The load callback keeps the placement alive until the network answers.
    banner->Load([banner](bool loaded) {
        engine::Log::Info(std::string("banner load : ") + BoolText(loaded));
        if (loaded)
            banner->Show();
    });
}

void TryInterstitial(const std::string& network, const std::string& key)
{
    std::shared_ptr<Interstitial> interstitial = Interstitial::Create(network, key, {"none"});
    // The callback holds its own copy of "network", since the parameter is a reference that may be
    // gone when the load answers. The show callback captures the placement again, so it also stays
    // alive until the click result arrives.
    interstitial->Load([interstitial, network](bool loaded) {
        engine::Log::Info("interstitial load : " + network + " res:" + BoolText(loaded));
        if (!loaded)
            return;
        interstitial->Show(AdShow::kTestZone, nullptr, [interstitial, network](bool clicked) {
            engine::Log::Info("interstitial show : " + network + " click:" + BoolText(clicked));
        });
    });
}

} // namespace

std::unique_ptr<JobResponse> AdShow::Process()
{
    // Absent fields become empty texts, so a request without "adtype" ends in the last branch and
    // is logged as unknown instead of failing.
    const std::string adType = Text("adtype").value_or("");
    const std::string network = Text("network").value_or("");
    const std::string key = Text("key1").value_or("");
    if (adType == "banner")
        TryBanner(network, key);
    else if (adType == "interstitial")
        TryInterstitial(network, key);
    else if (adType == "video")
        Video::Create(network, key, {"none"});
    else
        engine::Log::Error("Unknown adType: " + adType);
    return std::make_unique<Responses::StringResponse>();
}

}  // namespace Orvane::Requests
