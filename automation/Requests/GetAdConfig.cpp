/*
 * Serializes the ad manager's configuration and its zone list separately and joins the two into
 * one JSON text.
 */
#include "automation/Requests/GetAdConfig.h"

#include "ads/AdManager.h"
#include "automation/RequestError.h"
#include "automation/Responses/StringResponse.h"
#include "puzzle/JsonWriter.h"

namespace Orvane::Requests {

std::unique_ptr<JobResponse> GetAdConfig::Process()
{
    const auto& config = Vantrel::Promotion::AdManager::Config();
    if (!config)
        throw RequestError(kNoConfig);
    puzzle::JsonWriterSettings compact;
    compact.prettyPrint = false;
    // The outer braces and keys are written by hand, which works because each serialized piece is
    // a complete JSON value in itself.
    const std::string text = "{\"config\":" + puzzle::JsonWriter::Serialize(*config, compact)
                             + ",\"zoneList\":" + puzzle::JsonWriter::Serialize(config->zoneList, compact) + "}";
    return std::make_unique<Responses::StringResponse>(text);
}

}  // namespace Orvane::Requests
