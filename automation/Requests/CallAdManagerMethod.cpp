/*
 * Maps the one method name it knows onto the live ad manager and answers with a fixed JSON text.
 * The reply is built the same way after a shown ad, an unknown method or a missing manager, so it
 * carries no outcome.
 */
#include "automation/Requests/CallAdManagerMethod.h"

#include "ads/AdManager.h"
#include "ads/AdManagerInstaller.h"
#include "automation/Responses/StringResponse.h"
#include "engine/core/Log.h"
#include "puzzle/JsonValue.h"
#include "puzzle/JsonWriter.h"

namespace Orvane::Requests {

using Vantrel::Promotion::AdManager;
using Vantrel::Promotion::AdManagerInstaller;

std::unique_ptr<JobResponse> CallAdManagerMethod::Process()
{
    const std::string method = Text("mname").value_or("");
    if (method == kShowAd)
        ShowAd(Text("p1").value_or(""), Text("p2").value_or(""));
    else
        engine::Log::Error("Unknown method name in AdManagerV4 : " + method);
    puzzle::JsonWriterSettings compact;
    compact.prettyPrint = false;
    const puzzle::JsonValue reply = puzzle::JsonValue::MakeObject({ { "result", "False" } });
    return std::make_unique<Responses::StringResponse>(puzzle::JsonWriter::Serialize(reply, compact));
}

void CallAdManagerMethod::ShowAd(const std::string& kind, const std::string& zone)
{
    AdManager* manager = AdManagerInstaller::Live();
    // Without a live manager the call is dropped without a log entry or an error, and the driver
    // still gets the usual reply.
    if (!manager)
        return;
    if (kind == kInterstitial)
        manager->ShowInterstitial(zone, true, nullptr);
    else if (kind == kVideo)
        manager->ShowVideo(zone, nullptr);
}

}  // namespace Orvane::Requests
