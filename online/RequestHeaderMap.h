// The headers of one game-server request in the order they were added: the caller's own
// (the access token, the content type) and then the common client header's pairs. A name may
// appear only once (compared without case, as HTTP does), so a header the caller set can
// never be overridden or doubled by the common header. Built by the online tools, read by
// ServerRequestTool.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vantrel {

class RequestHeaderMap {
public:
    using Entry = std::pair<std::string, std::string>;

    RequestHeaderMap() = default;
    RequestHeaderMap(std::initializer_list<Entry> entries);

    // False (nothing added) when the name is already there.
    bool Add(std::string name, std::string value);
    bool Contains(std::string_view name) const;
    bool empty() const { return entries_.empty(); }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

} // namespace Vantrel
