// The reply of one automation job: a JSON object with exactly the members "status" (the
// WebDriver wire status as decimal text) and "value" (the request's result: text, object or
// array). Requests build one from text, from a list of named values (an object whose members
// keep their order and are written as text) or from an array of such lists. The server
// writes it back to the driver as compact JSON.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace Orvane {

class JobResponse {
public:
    using Json = nlohmann::ordered_json;
    // One object's members in order: name and the value's text form.
    using PropertyList = std::vector<std::pair<std::string, std::string>>;

    // The status codes of the WebDriver JSON wire protocol.
    enum class EStatus {
        Success = 0,
        IndexOutOfBounds = 1,
        NoCollection = 2,
        NoString = 3,
        NoStringLength = 4,
        NoStringWrapper = 5,
        NoSuchDriver = 6,
        NoSuchElement = 7,
        NoSuchFrame = 8,
        UnknownCommand = 9,
        ObsoleteElement = 10,
        ElementNotDisplayed = 11,
        InvalidElementState = 12,
        UnhandledError = 13,
        ExpectedError = 14,
        ElementNotSelectable = 15,
        NoSuchDocument = 16,
        UnexpectedJavaScriptError = 17,
        NoScriptResult = 18,
        XPathLookupError = 19,
        NoSuchCollection = 20,
        Timeout = 21,
        NullPointer = 22,
        NoSuchWindow = 23,
        InvalidCookieDomain = 24,
        UnableToSetCookie = 25,
        UnexpectedAlertOpen = 26,
        NoAlertPresent = 27,
        AsyncScriptTimeout = 28,
        InvalidElementCoordinates = 29,
        InvalidSelector = 32,
    };

    explicit JobResponse(const std::string& text);
    explicit JobResponse(const PropertyList& object);
    explicit JobResponse(const std::vector<PropertyList>& array);
    explicit JobResponse(Json value);
    virtual ~JobResponse() = default;

    // Reading parses "status" back; text that is not a status number reads as UnhandledError.
    int Status() const;
    void SetStatus(int status);
    void SetStatus(EStatus status) { SetStatus(static_cast<int>(status)); }
    const Json& Content() const { return node_["value"]; }
    void SetContent(Json value) { node_["value"] = std::move(value); }

    const Json& Node() const { return node_; }
    // Compact JSON; bytes that are not UTF-8 are replaced rather than failing the reply.
    std::string ToJsonText() const;

    static Json ObjectOf(const PropertyList& members);

private:
    Json node_;
};

}  // namespace Orvane
