// Listener proxy for the Android side's memory warnings ("com.vantrel.vantrelext.
// MemoryListener": onTrimMemory(level, pss)), which logs each warning with the device's
// memory size. Nothing in this app starts it; StartReporting only warns when one runs.
#pragma once

#include "engine/native/NativeObject.h"

#include <memory>
#include <string>

namespace Vantrel::Native {

class MemoryReporter : public engine::NativeObject {
public:
    static constexpr const char* LISTENER_INTERFACE = "com.vantrel.vantrelext.MemoryListener";

    MemoryReporter();

    static void StartReporting();
    static std::shared_ptr<MemoryReporter>& mr();

    void onTrimMemory(int level, const std::string& pss) const;
    static long SystemMemoryMegabytes();
};

} // namespace Vantrel::Native
