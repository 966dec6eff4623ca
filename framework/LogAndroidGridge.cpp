/*
 * Passes each level method to Write, which uses the level text as the name of the bridge method to
 * call. The bridge class is cached behind a mutex that is released when LogClass returns, so the
 * call itself runs outside the lock.
 */
#include "framework/LogAndroidGridge.h"

#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/native/NativeClass.h"
#include "engine/native/NativeRegistry.h"

namespace Vantrel {

namespace {

struct BridgeCache {
    std::mutex mutex;
    engine::NativeClassPtr logClass;
};

BridgeCache& Cache()
{
    static BridgeCache cache;
    // Clears only the pointer, since the mutex has to stay in place for other threads; the next
    // line written looks the class up again.
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register([] {
        std::lock_guard lock(Cache().mutex);
        Cache().logClass = nullptr;
    });
    return cache;
}

// Looked up until found, then kept.
engine::NativeClassPtr LogClass()
{
    BridgeCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    // A failed lookup leaves null, so a bridge registered later is still picked up.
    if (!cache.logClass)
        cache.logClass = engine::NativeRegistry::Find(LogAndroidGridge::kLogClass);
    return cache.logClass;
}

} // namespace

void LogAndroidGridge::Write(const char* level, const std::string& tag, const std::string& msg)
{
    if (const engine::NativeClassPtr bridge = LogClass()) {
        bridge->Call(level, { tag, msg });
        return;
    }
    engine::Log::Info(tag + " - " + msg);
}

void LogAndroidGridge::d(bool, const std::string& tag, const std::string& msg) { Write("d", tag, msg); }

void LogAndroidGridge::e(bool, const std::string& tag, const std::string& msg) { Write("e", tag, msg); }

void LogAndroidGridge::i(bool, const std::string& tag, const std::string& msg) { Write("i", tag, msg); }

void LogAndroidGridge::w(bool, const std::string& tag, const std::string& msg) { Write("w", tag, msg); }

} // namespace Vantrel
