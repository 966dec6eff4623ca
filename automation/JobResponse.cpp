/*
 * Keeps the whole reply as one JSON node. Each constructor goes through MakeNode(), which creates
 * both members with a success status; later calls only replace their values, so the const readers
 * can index them without checking.
 */
#include "automation/JobResponse.h"

#include <charconv>

namespace Orvane {

namespace {
JobResponse::Json MakeNode(JobResponse::Json value)
{
    JobResponse::Json node = JobResponse::Json::object();
    // "status" goes in before "value" because the ordered JSON type writes members in insertion
    // order.
    node["status"] = std::to_string(static_cast<int>(JobResponse::EStatus::Success));
    node["value"] = std::move(value);
    return node;
}
}  // namespace

JobResponse::JobResponse(const std::string& text) : node_(MakeNode(text)) {}

JobResponse::JobResponse(const PropertyList& object) : node_(MakeNode(ObjectOf(object))) {}

JobResponse::JobResponse(const std::vector<PropertyList>& array) : node_(MakeNode(Json::array()))
{
    Json& entries = node_["value"];
    for (const PropertyList& entry : array)
        entries.push_back(ObjectOf(entry));
}

JobResponse::JobResponse(Json value) : node_(MakeNode(std::move(value))) {}

// "13" reads as 13; "13x" stops before the end of the text and so becomes UnhandledError.
int JobResponse::Status() const
{
    const Json& status = node_["status"];
    const std::string* text = status.get_ptr<const std::string*>();
    int value = 0;
    if (!text)
        return static_cast<int>(EStatus::UnhandledError);
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    return error == std::errc() && stop == end ? value : static_cast<int>(EStatus::UnhandledError);
}

void JobResponse::SetStatus(int status) { node_["status"] = std::to_string(status); }

std::string JobResponse::ToJsonText() const { return node_.dump(-1, ' ', false, Json::error_handler_t::replace); }

JobResponse::Json JobResponse::ObjectOf(const PropertyList& members)
{
    Json object = Json::object();
    for (const auto& [name, value] : members)
        object[name] = value;
    return object;
}

}  // namespace Orvane
