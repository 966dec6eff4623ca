/*
 * Passes toast texts to a native class found by name. Both public calls go through one cached
 * class pointer, which a process-state reset empties so that the next call looks the class up
 * again.
 */
#include "framework/ToastBridge.h"

#include "engine/core/ProcessState.h"
#include "engine/native/NativeRegistry.h"

namespace Vantrel {
namespace {

engine::NativeClassPtr& ToastClass()
{
    static engine::NativeClassPtr toastClass;
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register([] { ToastClass() = nullptr; });
    return toastClass;
}

} // namespace

bool ToastBridge::TryToFindToastBridge()
{
    auto& toastClass = ToastClass();
    // Only a successful lookup is kept, so a missing class is searched for again at the next call.
    if (!toastClass)
        toastClass = engine::NativeRegistry::Find(CLASS_NAME);
    return toastClass != nullptr;
}

void ToastBridge::showToast(const std::string& msg)
{
    if (TryToFindToastBridge())
        ToastClass()->Call("showToast", { msg });
}

} // namespace Vantrel
