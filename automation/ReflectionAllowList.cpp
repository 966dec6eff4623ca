/*
 * Checks a call by building "Type.Method" from the type's short and full name and comparing it,
 * exactly and case-sensitively, with each text in a setting. A setting that is missing or not an
 * array permits nothing.
 */
#include "automation/ReflectionAllowList.h"

#include <string>

#include "engine/storage/Settings.h"

namespace Orvane {

bool ReflectionAllowList::Permits(const TypeName& type, std::string_view method)
{
    const std::optional<nlohmann::json> list = engine::Settings::Get(kSettingKey);
    if (!list || !list->is_array())
        return false;
    for (const nlohmann::json& entry : *list) {
        // get_ptr gives null for an entry that is not a string, so one bad entry is passed over
        // and the rest still count.
        const std::string* text = entry.get_ptr<const std::string*>();
        if (!text)
            continue;
        for (const std::string* typeName : {&type.shortName, &type.fullName}) {
            if (!typeName->empty() && *text == *typeName + "." + std::string(method))
                return true;
        }
    }
    return false;
}

}  // namespace Orvane
