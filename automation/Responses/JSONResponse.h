// A successful reply whose value is a JSON object of named text values, or an array of
// such objects; entries of any kind are turned into member lists by a formatter.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "automation/JobResponse.h"

namespace Orvane::Responses {

class JSONResponse : public JobResponse {
public:
    template <class T>
    using ArrayEntryFormatter = std::function<PropertyList(const T&)>;

    explicit JSONResponse(const PropertyList& object) : JobResponse(object) {}
    explicit JSONResponse(const std::vector<PropertyList>& array) : JobResponse(array) {}

    static std::unique_ptr<JSONResponse> FromObject(const PropertyList& object)
    {
        return std::make_unique<JSONResponse>(object);
    }

    template <class T>
    static std::unique_ptr<JSONResponse> FromArray(const std::vector<T>& entries,
                                                   const ArrayEntryFormatter<T>& formatter)
    {
        std::vector<PropertyList> lists;
        lists.reserve(entries.size());
        for (const T& entry : entries)
            lists.push_back(formatter(entry));
        return std::make_unique<JSONResponse>(lists);
    }
};

}  // namespace Orvane::Responses
