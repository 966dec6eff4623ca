#include "engine/native/RequestHeaderBuilder.h"

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"

namespace engine {
namespace {

constexpr char kPairSeparator = ';';
constexpr char kNameValueSeparator = '#';
constexpr const char* kForbidden = "#;\r\n";

bool IsSafePart(const std::string& text)
{
    return text.find_first_of(kForbidden) == std::string::npos;
}

} // namespace

std::string RequestHeaderBuilder::BuildHeader()
{
    const auto pairs = Settings::Get(HEADER_SETTING);
    if (!pairs || !pairs->is_object())
        return {};
    std::string header;
    for (const auto& [name, value] : pairs->items()) {
        if (!value.is_string() || name.empty() || !IsSafePart(name) || !IsSafePart(value.get<std::string>())) {
            Log::Warning(std::string("RequestHeaderBuilder: left out the unusable header setting ") + name);
            continue;
        }
        if (!header.empty())
            header += kPairSeparator;
        header += name + kNameValueSeparator + value.get<std::string>();
    }
    return header;
}

NativeClassPtr RequestHeaderBuilder::CreateClass()
{
    auto serverClass = NativeClass::Create(CLASS_NAME);
    serverClass->DefineMethod("buildServerRequestHeader", [](const NativeArgs&) -> NativeValue { return BuildHeader(); });
    return serverClass;
}

} // namespace engine
