/*
 * Works out the element's whole new text from the parameters and writes it in one call.
 */
#include "automation/Requests/SetElementText.h"

#include "automation/ElementText.h"
#include "automation/Responses/StringResponse.h"

namespace Orvane::Requests {

std::unique_ptr<JobResponse> SetElementText::Process()
{
    const ElementHandle element = TargetElement();
    const std::string text = Text("text").value_or("");
    const bool replace = Switch("replace");
    Switch("unicodeKeyboard");
    // With "ab" present and "c" sent, replace writes "c"; otherwise the old text is read first and
    // "abc" is written.
    ElementText::Set(element, replace ? text : ElementText::Get(element) + text);
    return std::make_unique<Responses::StringResponse>();
}

}  // namespace Orvane::Requests
