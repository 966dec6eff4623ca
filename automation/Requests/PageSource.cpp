/*
 * Hands the text built by PageSourceWriter straight to a StringResponse, writing it anew on each
 * call.
 */
#include "automation/Requests/PageSource.h"

#include "automation/PageSourceWriter.h"
#include "automation/Responses/StringResponse.h"

namespace Orvane::Requests {

std::unique_ptr<JobResponse> PageSource::Process()
{
    return std::make_unique<Responses::StringResponse>(PageSourceWriter::Write());
}

}  // namespace Orvane::Requests
