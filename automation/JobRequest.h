// The base of every automation request: it keeps the request's "params" object, reads its
// parameters by name (text, numbers, switches; a value of the wrong kind fails the request)
// and owns the element registry that turns element ids into elements: ids handed out by the
// find requests, and Sticky ids and instance ids resolved on demand. Requests are built on
// the HTTP side from the params alone and run by Process() on the main thread.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "automation/ElementHandle.h"
#include "automation/JobResponse.h"

namespace Orvane {

class JobRequest {
public:
    static constexpr const char* kNullDataError = "JobRequest cannot assign null data";
    static constexpr const char* kNotObjectError = "JobRequest cannot assign data that is not an object";
    static constexpr const char* kNoSuchElement = "no such element: ";
    static constexpr const char* kElementIdParam = "elementId";

    // `params` is the request's "params" node; null when the request had none.
    explicit JobRequest(const nlohmann::json* params);
    virtual ~JobRequest() = default;
    JobRequest(const JobRequest&) = delete;
    JobRequest& operator=(const JobRequest&) = delete;

    // The reply, or null while the request needs more frames. Failures throw.
    virtual std::unique_ptr<JobResponse> Process() = 0;

    const nlohmann::json& Data() const { return m_data; }

    static std::string ConstructElementId(const ElementHandle& element);
    static void RegisterElement(const std::string& id, const ElementHandle& element);
    // The live element of an id; fails (RequestError) when the id names nothing alive.
    static ElementHandle GetElementById(const std::string& id);

protected:
    // A text parameter: strings as they are, numbers and switches in their JSON form; none
    // when absent or null.
    std::optional<std::string> Text(std::string_view name) const;
    // A number (or numeric text); 0 when absent.
    float Number(std::string_view name) const;
    // A switch (or the text "true"/"false"); false when absent.
    bool Switch(std::string_view name) const;
    // The element named by "elementId".
    ElementHandle TargetElement() const;

private:
    const nlohmann::json* Param(std::string_view name) const;
    static ElementHandle Resolve(const std::string& id);
    static void PruneRegistry();

    nlohmann::json m_data;
};

}  // namespace Orvane
