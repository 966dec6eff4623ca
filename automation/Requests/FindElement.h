// Finds elements for the driver by "strategy" and "selector" ("context" is read and not
// used). Single form: by object "name", element "id", "tag name", component "class name" or
// active-object "xpath", then the component the selector names after ":" (the transform
// when it names none); the id is registered and replied as {"ELEMENT": id}. Multiple form
// ("multiple" true): by "name", "tag name" or "class name", the transforms of every match
// as an array of {"ELEMENT": id}, not registered.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "automation/ElementHandle.h"
#include "automation/JobRequest.h"

namespace Orvane::Requests {

class FindElement : public JobRequest {
public:
    static constexpr const char* kByName = "name";
    static constexpr const char* kById = "id";
    static constexpr const char* kByTag = "tag name";
    static constexpr const char* kByClass = "class name";
    static constexpr const char* kByXPath = "xpath";
    static constexpr const char* kUnsupportedStrategy = "Find strategy type unsupported: ";
    static constexpr const char* kClassWithComponent = "Find strategy type class name cannot have component part: ";
    static constexpr const char* kMultipleWithComponent =
        "FindElement - Multiple strategy does not currently support component selection";
    static constexpr const char* kMultipleById = "FindElement - You cannot find multiple of the same id";
    static constexpr const char* kMultipleByXPath = "FindElement - Do not currently support xpath";

    using JobRequest::JobRequest;
    std::unique_ptr<JobResponse> Process() override;

private:
    std::unique_ptr<JobResponse> FindOne(const std::string& strategy, const std::string& selector) const;
    std::unique_ptr<JobResponse> FindAll(const std::string& strategy, const std::string& selector) const;
    // The object the single form's strategy finds; null for an empty object part.
    static engine::SceneObject* FindObject(const std::string& strategy, const std::string& objectPart);
    static std::vector<engine::SceneObject*> ObjectsOfType(const std::string& typeName);
};

}  // namespace Orvane::Requests
