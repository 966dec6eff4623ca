/*
 * Keeps an object's methods and fields in tables looked up by name, and reads the variant values
 * passed to and from them. One mutex guards both tables during a lookup or a store, but is not
 * held while a method runs.
 */
#include "engine/native/NativeObject.h"

#include "engine/core/Log.h"

namespace engine {

NativeObject::NativeObject(std::string className)
    : className_(std::move(className))
{
}

void NativeObject::DefineMethod(const std::string& name, NativeMethod method)
{
    std::lock_guard lock(mutex_);
    // Defining a name again replaces the earlier method.
    methods_[name] = std::move(method);
}

NativeValue NativeObject::Call(const std::string& name, const NativeArgs& args) const
{
    // A copy, so the call stays valid after the unlock even if another thread redefines the method
    // meanwhile.
    NativeMethod method;
    {
        std::lock_guard lock(mutex_);
        const auto it = methods_.find(name);
        if (it != methods_.end())
            method = it->second;
    }
    if (!method) {
        Log::Error("Native: no method " + name + " on " + className_);
        return {};
    }
    // Called outside the lock: a method may call back into its own object.
    return method(args);
}

void NativeObject::SetField(const std::string& name, NativeValue value)
{
    std::lock_guard lock(mutex_);
    fields_[name] = std::move(value);
}

NativeValue NativeObject::GetField(const std::string& name) const
{
    std::lock_guard lock(mutex_);
    const auto it = fields_.find(name);
    // A missing field reads as an empty value and, unlike a missing method, logs nothing.
    return it == fields_.end() ? NativeValue{} : it->second;
}

const NativeValue& NativeObject::Arg(const NativeArgs& args, size_t index)
{
    // Static because a reference to it is returned. Otherwise the reference points into args and
    // lives no longer than they do.
    static const NativeValue nothing;
    return index < args.size() ? args[index] : nothing;
}

std::string NativeObject::AsString(const NativeValue& value, const std::string& fallback)
{
    const auto* text = std::get_if<std::string>(&value);
    return text ? *text : fallback;
}

int NativeObject::AsInt(const NativeValue& value, int fallback)
{
    // Matches the exact type and converts nothing: the text "5" gives the fallback, not 5.
    const auto* number = std::get_if<int>(&value);
    return number ? *number : fallback;
}

bool NativeObject::AsBool(const NativeValue& value, bool fallback)
{
    const auto* flag = std::get_if<bool>(&value);
    return flag ? *flag : fallback;
}

NativeObjectPtr NativeObject::AsObject(const NativeValue& value)
{
    const auto* object = std::get_if<NativeObjectPtr>(&value);
    // Null stands both for a value of another type and for a stored null object.
    return object ? *object : nullptr;
}

} // namespace engine
