#include "framework/ToastBridge.h"

#include "engine/native/NativeRegistry.h"

namespace Vantrel {
namespace {

engine::NativeClassPtr& ToastClass()
{
    static engine::NativeClassPtr toastClass;
    return toastClass;
}

} // namespace

bool ToastBridge::TryToFindToastBridge()
{
    auto& toastClass = ToastClass();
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
