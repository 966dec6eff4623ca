/*
 * Both loads start a PRequest::Send routine through Dravix::Run and turn its reply into GameVar
 * values for the callback.
 */
#include "online/PGameVars.h"

#include "online/Dravix.h"
#include "online/PRequest.h"

namespace Vantrel {

void PGameVars::Load(AllCallback callback)
{
    Dravix::Run(PRequest::Send(SECTION, LOAD, PRequest::Json::object(), [callback](const PResponse& response) {
        std::map<std::string, GameVar> vars;
        if (response.success) {
            for (const auto& [key, value] : response.json.items()) {
                // The reply holds "success" and "errorcode" beside the variables; neither is an
                // object, so this test skips them.
                if (value.is_object())
                    vars.emplace(key, GameVar(value));
            }
        }
        if (callback)
            callback(vars, response);
    }));
}

void PGameVars::Load(const std::string& name, OneCallback callback)
{
    Dravix::Run(PRequest::Send(SECTION, SINGLE, { { "name", name } }, [callback, name](const PResponse& response) {
        GameVar var;
        // A name absent from a successful reply gives a default GameVar with a successful
        // response.
        if (response.success && response.json.contains(name))
            var = GameVar(response.json[name]);
        if (callback)
            callback(var, response);
    }));
}

} // namespace Vantrel
