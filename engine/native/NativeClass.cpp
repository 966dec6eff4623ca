/*
 * Makes shared class objects and builds instances by handing the arguments to the constructor
 * function set last. That function is kept without a lock, so set it before other threads call
 * NewObject.
 */
#include "engine/native/NativeClass.h"

#include "engine/core/Log.h"

namespace engine {

NativeClassPtr NativeClass::Create(std::string className)
{
    return std::make_shared<NativeClass>(std::move(className));
}

void NativeClass::SetConstructor(NativeConstructor constructor)
{
    constructor_ = std::move(constructor);
}

NativeObjectPtr NativeClass::NewObject(const NativeArgs& args) const
{
    if (!constructor_) {
        Log::Error("Native: class " + ClassName() + " has no constructor");
        return nullptr;
    }
    return constructor_(args);
}

} // namespace engine
