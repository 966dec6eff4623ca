/*
 * Keeps one process-wide flag that Start and Stop set and IsRunning reads.
 */
#include "shell/NativeActivityIndicator.h"

#include "engine/core/Log.h"

namespace Vantrel {
namespace {

bool& Running() {
    static bool running = false;
    return running;
}

}  // namespace

void NativeActivityIndicator::Start() {
    // The flag is tested before it is set, so a repeated Start logs nothing.
    if (!Running()) engine::Log::Info("NativeActivityIndicator: start");
    Running() = true;
}

void NativeActivityIndicator::Stop() {
    if (Running()) engine::Log::Info("NativeActivityIndicator: stop");
    Running() = false;
}

bool NativeActivityIndicator::IsRunning() { return Running(); }

}  // namespace Vantrel
