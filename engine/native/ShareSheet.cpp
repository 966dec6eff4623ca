/*
 * Holds the installed share sheet in one slot; an empty slot, at start or after a reset, is filled
 * with the desktop sheet on the next Current.
 */
#include "engine/native/ShareSheet.h"

#include "engine/core/ProcessState.h"
#include "engine/native/DesktopShareSheet.h"

namespace engine {
namespace {

std::shared_ptr<ShareSheet>& Installed() {
    static std::shared_ptr<ShareSheet> sheet;
    [[maybe_unused]] static const bool resets = ProcessState::Register([] { Installed() = nullptr; });
    return sheet;
}

}  // namespace

ShareSheet& ShareSheet::Current() {
    std::shared_ptr<ShareSheet>& sheet = Installed();
    if (!sheet) sheet = std::make_shared<DesktopShareSheet>();
    return *sheet;
}

// Drops the slot's hold on the previous sheet, so a reference from Current must not be relied on
// across this call.
void ShareSheet::Install(std::shared_ptr<ShareSheet> sheet) { Installed() = std::move(sheet); }

}  // namespace engine
