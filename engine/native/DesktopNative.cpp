#include "engine/native/DesktopNative.h"

#include "engine/native/AdHost.h"
#include "engine/native/AttributionSdk.h"
#include "engine/native/DesktopActivity.h"
#include "engine/native/DeviceLocale.h"
#include "engine/native/DeviceLog.h"
#include "engine/native/NativeRegistry.h"
#include "engine/native/NetworkSettingsScreen.h"
#include "engine/native/RequestHeaderBuilder.h"
#include "engine/native/StatsEventLog.h"
#include "engine/native/ToastOverlay.h"
#include "engine/native/Toasts.h"
#include "engine/storage/Preferences.h"

namespace engine {
namespace {

constexpr const char* kCannotSaveText = "Progress cannot be saved right now: the storage is full";

} // namespace

void DesktopNative::Install()
{
    NativeRegistry::Register(DeviceLog::CreateClass());
    NativeRegistry::Register(Toasts::CreateClass());
    ToastOverlay::Install();
    // Preferences knows nothing of toasts here; these two listeners turn its save failures and
    // opening notices into messages the player sees.
    Preferences::SetSaveFailureListener([] { Toasts::Show(kCannotSaveText); });
    Preferences::SetOpenNoticeListener([](const std::string& notice) { Toasts::Show(notice); });
    NativeRegistry::Register(RequestHeaderBuilder::CreateClass());
    NativeRegistry::Register(NetworkSettingsScreen::CreateClass());
    NativeRegistry::Register(DeviceLocale::CreateClass());
    NativeRegistry::Register(StatsEventLog::CreateClass());
    NativeRegistry::Register(AttributionSdk::CreateClass());
    // With "adHost.available" false the game finds no ad host, as on a build without one.
    if (const auto adHost = AdHostSettings::Load(); adHost.available)
        NativeRegistry::Register(AdHost::CreateClass(adHost));
    // The ad host's settings were read once above, but the activity looks up the package name and
    // version at each query.
    NativeRegistry::SetCurrentActivity(DesktopActivity::Create());
}

} // namespace engine
