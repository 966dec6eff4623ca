/*
 * Writes tagged lines to standard error, and wraps that writer in a class object whose level
 * methods all lead to it, so the level itself leaves no trace in the line.
 */
#include "engine/native/DeviceLog.h"

#include <cstdio>
#include <mutex>

namespace engine {

void DeviceLog::Write(const std::string& tag, const std::string& message)
{
    static std::mutex mutex;
    // Built whole before the lock, so the mutex covers a single write of a complete line.
    const std::string line = tag + " - " + message + "\n";
    std::lock_guard lock(mutex);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

NativeClassPtr DeviceLog::CreateClass()
{
    auto logClass = NativeClass::Create(CLASS_NAME);
    for (const char* level : { "d", "e", "i", "w" }) {
        logClass->DefineMethod(level, [](const NativeArgs& args) {
            Write(NativeObject::AsString(NativeObject::Arg(args, 0)), NativeObject::AsString(NativeObject::Arg(args, 1)));
            return NativeValue{};
        });
    }
    return logClass;
}

} // namespace engine
