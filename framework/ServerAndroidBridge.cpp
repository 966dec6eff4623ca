/*
 * Fetches the request header text from a native class. The lookup fills a slot shared within the
 * process and the call goes through it, so a failed lookup gives nullopt before anything is
 * called.
 */
#include "framework/ServerAndroidBridge.h"

#include "engine/core/ProcessState.h"
#include "engine/native/NativeRegistry.h"

namespace Vantrel {
namespace {

engine::NativeClassPtr& ServerClass()
{
    static engine::NativeClassPtr serverClass;
    // Registered on first access; the callback empties the slot, so the next request looks the
    // class up again.
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register([] { ServerClass() = nullptr; });
    return serverClass;
}

} // namespace

bool ServerAndroidBridge::tryToFindBridge()
{
    auto& serverClass = ServerClass();
    if (!serverClass)
        serverClass = engine::NativeRegistry::Find(CLASS_NAME);
    return serverClass != nullptr;
}

std::optional<std::string> ServerAndroidBridge::buildServerRequestUeader(const std::string& /*reqBody*/)
{
    if (!tryToFindBridge())
        return std::nullopt;
    const auto header = ServerClass()->Call("buildServerRequestHeader", { std::string() });
    return engine::NativeObject::AsString(header);
}

} // namespace Vantrel
