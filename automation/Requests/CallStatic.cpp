/*
 * Runs a registered static function in three steps: resolve the class, find the method, then check
 * the allow-list before anything is called. Each failed step throws a RequestError with its own
 * message, so the function runs only after all three have passed.
 */
#include "automation/Requests/CallStatic.h"

#include <string>

#include "automation/ComponentTypes.h"
#include "automation/ReflectionAllowList.h"
#include "automation/RequestError.h"
#include "automation/Responses/StringResponse.h"
#include "automation/StaticMethods.h"

namespace Orvane::Requests {

std::unique_ptr<JobResponse> CallStatic::Process()
{
    const std::string className = Text("class").value_or("");
    const std::string methodName = Text("method").value_or("");
    const TypeName* type = StaticMethods::FindType(className);
    // Component types are searched only when the static registry does not know the class, so a
    // name known to both resolves to the static one.
    const ComponentType* componentType = type ? nullptr : ComponentTypes::Find(className);
    if (!type && !componentType)
        throw RequestError("type not found : " + className);
    const TypeName& resolved = type ? *type : componentType->name;
    const StaticMethod* method = StaticMethods::FindMethod(resolved, methodName);
    if (!method)
        throw RequestError("method not found : " + methodName);
    // The check uses the resolved type rather than the driver's spelling, so a short-name entry
    // also covers a request that gave the full name.
    if (!ReflectionAllowList::Permits(resolved, methodName))
        throw RequestError("Not on the reflection allow-list: " + resolved.fullName + "." + methodName);

    StaticMethod::Arguments arguments;
    // Numbers follow the parameter's position and not the count of texts: if only the second
    // parameter is text, it is read from "p2", and the first is passed as nullopt.
    for (std::size_t i = 0; i < method->params.size(); ++i) {
        const bool text = method->params[i] == StaticMethod::ParamKind::Text;
        arguments.push_back(text ? Text("p" + std::to_string(i + 1)) : std::nullopt);
    }
    return std::make_unique<Responses::StringResponse>(method->call(arguments).value_or(""));
}

}  // namespace Orvane::Requests
