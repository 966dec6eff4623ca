/*
 * Copies the decoded user-information result into a plain record through ReplyFields, so a member
 * of the wrong type yields the same default as a missing one.
 */
#include "online/QueryUserNameModule.h"

#include "online/ReplyFields.h"

namespace Vantrel {

QueryUserNameModule QueryUserNameModule::FromResult(const std::optional<nlohmann::json>& result)
{
    QueryUserNameModule module;
    if (!result)
        return module;
    module.sid = ReplyFields::Int64(*result, "sid");
    module.username = ReplyFields::Text(*result, "username").value_or("");
    module.nameValid = ReplyFields::Bool(*result, "name_valid");
    return module;
}

} // namespace Vantrel
