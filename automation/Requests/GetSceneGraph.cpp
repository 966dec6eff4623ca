#include "automation/Requests/GetSceneGraph.h"

#include "automation/Responses/StringResponse.h"
#include "puzzle/JsonWriter.h"
#include "shell/SceneGraph.h"

namespace Orvane::Requests {

std::unique_ptr<JobResponse> GetSceneGraph::Process()
{
    puzzle::JsonWriterSettings compact;
    compact.prettyPrint = false;
    std::string text;
    puzzle::JsonWriter writer(text, compact);
    // A missing or unreadable graph (logged by its reader) is written as null.
    if (const std::optional<VTCommon::SceneGraph> graph = VTCommon::SceneGraph::Get())
        writer.Write(*graph);
    else
        writer.WriteNull();
    return std::make_unique<Responses::StringResponse>(text);
}

}  // namespace Orvane::Requests
