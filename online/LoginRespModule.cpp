/*
 * Copies the reply's members one at a time into a default-made struct, which is returned untouched
 * when there is no result.
 */
#include "online/LoginRespModule.h"

#include "online/ReplyFields.h"

namespace Vantrel {

LoginRespModule LoginRespModule::FromResult(const std::optional<nlohmann::json>& result)
{
    LoginRespModule module;
    if (!result)
        return module;
    module.sid = ReplyFields::Int64(*result, "sid");
    // Text yields an optional, so an absent member becomes an empty string here.
    module.username = ReplyFields::Text(*result, "username").value_or("");
    module.token = ReplyFields::Text(*result, "token").value_or("");
    module.refresh = ReplyFields::Text(*result, "refresh").value_or("");
    module.expires = ReplyFields::Int64(*result, "expires");
    module.country = ReplyFields::Text(*result, "country").value_or("");
    return module;
}

} // namespace Vantrel
