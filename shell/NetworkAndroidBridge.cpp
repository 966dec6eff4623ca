/*
 * Finds the native class by name, keeps it in a function-local static and calls its method through
 * that.
 */
#include "shell/NetworkAndroidBridge.h"

#include "engine/native/NativeRegistry.h"

namespace Vantrel {
namespace {

engine::NativeClassPtr& NetworkClass() {
    static engine::NativeClassPtr networkClass;
    return networkClass;
}

}  // namespace

bool NetworkAndroidBridge::TryToFindNetworkBridge() {
    auto& networkClass = NetworkClass();
    if (!networkClass) networkClass = engine::NativeRegistry::Find(CLASS_NAME);
    return networkClass != nullptr;
}

void NetworkAndroidBridge::OpenNetwork() {
    if (!TryToFindNetworkBridge()) return;
    // The check above has just made sure that the pointer is set.
    NetworkClass()->Call(OPEN_METHOD);
}

}  // namespace Vantrel
