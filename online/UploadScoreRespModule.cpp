/*
 * Turns an upload reply into a plain record, leaving its score at 0 when there is no result.
 */
#include "online/UploadScoreRespModule.h"

#include "online/ReplyFields.h"

namespace Vantrel {

UploadScoreRespModule UploadScoreRespModule::FromResult(const std::optional<nlohmann::json>& result)
{
    UploadScoreRespModule module;
    if (result)
        module.max_score = ReplyFields::Int32(*result, "max_score");
    return module;
}

} // namespace Vantrel
