// A class of the Android side found by its full name: its static methods and fields are the
// NativeObject methods and fields of the class itself, and NewObject builds an instance
// the way the Android side's constructor would. Registered in NativeRegistry.
#pragma once

#include "engine/native/NativeObject.h"

namespace engine {

class NativeClass;
using NativeClassPtr = std::shared_ptr<NativeClass>;
using NativeConstructor = std::function<NativeObjectPtr(const NativeArgs&)>;

class NativeClass : public NativeObject {
public:
    using NativeObject::NativeObject;

    static NativeClassPtr Create(std::string className);

    void SetConstructor(NativeConstructor constructor);
    // Null, with one error line, when the class has no constructor.
    NativeObjectPtr NewObject(const NativeArgs& args = {}) const;

private:
    NativeConstructor constructor_;
};

} // namespace engine
