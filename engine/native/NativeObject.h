// One object of the Android side as the desktop sees it: a class name, methods called by
// name with string, int and bool arguments, and fields read by name. Stand-in classes,
// their instances and the game's listener proxies are all NativeObjects, so the game calls
// each of them the same way. A call to a missing method logs one error line and answers
// nothing, as a missing native part never stops the game.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class NativeObject;
using NativeObjectPtr = std::shared_ptr<NativeObject>;

// An argument or a result: nothing, a bool, an int, a text or another native object.
using NativeValue = std::variant<std::monostate, bool, int, std::string, NativeObjectPtr>;
using NativeArgs = std::vector<NativeValue>;
using NativeMethod = std::function<NativeValue(const NativeArgs&)>;

class NativeObject {
public:
    explicit NativeObject(std::string className);
    virtual ~NativeObject() = default;

    NativeObject(const NativeObject&) = delete;
    NativeObject& operator=(const NativeObject&) = delete;

    const std::string& ClassName() const { return className_; }

    void DefineMethod(const std::string& name, NativeMethod method);
    NativeValue Call(const std::string& name, const NativeArgs& args = {}) const;

    void SetField(const std::string& name, NativeValue value);
    NativeValue GetField(const std::string& name) const;

    // The argument at `index`, or nothing when the call passed fewer.
    static const NativeValue& Arg(const NativeArgs& args, size_t index);
    // Typed views of a value; a value of another kind reads as the fallback.
    static std::string AsString(const NativeValue& value, const std::string& fallback = "");
    static int AsInt(const NativeValue& value, int fallback = 0);
    static bool AsBool(const NativeValue& value, bool fallback = false);
    static NativeObjectPtr AsObject(const NativeValue& value);

private:
    std::string className_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, NativeMethod> methods_;
    std::unordered_map<std::string, NativeValue> fields_;
};

} // namespace engine
