/*
 * Turns a memory warning from the Android side into one log line. The constructor binds the
 * listener's method name to a handler that unpacks the arguments, and the handler adds the
 * physical memory size.
 */
#include "framework/Native/MemoryReporter.h"

#include "engine/core/Log.h"

#include <unistd.h>

namespace Vantrel::Native {

MemoryReporter::MemoryReporter()
    : NativeObject(LISTENER_INTERFACE)
{
    // The lambda captures a plain this pointer, so it may run only while this reporter lives.
    DefineMethod("onTrimMemory", [this](const engine::NativeArgs& args) {
        onTrimMemory(AsInt(Arg(args, 0)), AsString(Arg(args, 1)));
        return engine::NativeValue{};
    });
}

std::shared_ptr<MemoryReporter>& MemoryReporter::mr()
{
    static std::shared_ptr<MemoryReporter> running;
    return running;
}

void MemoryReporter::StartReporting()
{
    if (mr())
        engine::Log::Warning("MemoryReporter aleady running...");
}

void MemoryReporter::onTrimMemory(int level, const std::string& pss) const
{
    const std::string usage = pss + "/" + std::to_string(SystemMemoryMegabytes());
    engine::Log::Info("MemoryReporter.OnTrimMemory(" + std::to_string(level) + ") : " + usage + "mb");
}

long MemoryReporter::SystemMemoryMegabytes()
{
    constexpr long long kBytesPerMegabyte = 1024LL * 1024LL;
    const long long pages = sysconf(_SC_PHYS_PAGES);
    const long long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf gives -1 for a value it cannot tell, which ends as 0 here. For example, 1048576
    // pages of 4096 bytes make 4096 megabytes.
    return pages > 0 && pageSize > 0 ? static_cast<long>(pages * pageSize / kBytesPerMegabyte) : 0;
}

} // namespace Vantrel::Native
