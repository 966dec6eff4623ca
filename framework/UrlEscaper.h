// The URL escaping used for request parameters and stored texts such as the install time:
// letters, digits, "-", "_" and "." stay, a space becomes "+", every other byte becomes "%"
// and two lower-case hex digits. The strict form, used by the event log, keeps only ASCII
// letters, digits and "-". Unescaping reverses it and keeps malformed "%" sequences as
// they are, so stored or received texts never make it fail.
#pragma once

#include <string>
#include <string_view>

namespace Vantrel {

class UrlEscaper {
public:
    static std::string Escape(std::string_view text);
    static std::string EscapeStrict(std::string_view text);
    static std::string Unescape(std::string_view text);
};

} // namespace Vantrel
