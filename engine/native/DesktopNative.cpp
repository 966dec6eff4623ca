#include "engine/native/DesktopNative.h"

#include "engine/native/DesktopActivity.h"
#include "engine/native/DeviceLocale.h"
#include "engine/native/DeviceLog.h"
#include "engine/native/NativeRegistry.h"
#include "engine/native/NetworkSettingsScreen.h"
#include "engine/native/RequestHeaderBuilder.h"
#include "engine/native/Toasts.h"

namespace engine {

void DesktopNative::Install()
{
    NativeRegistry::Register(DeviceLog::CreateClass());
    NativeRegistry::Register(Toasts::CreateClass());
    NativeRegistry::Register(RequestHeaderBuilder::CreateClass());
    NativeRegistry::Register(NetworkSettingsScreen::CreateClass());
    NativeRegistry::Register(DeviceLocale::CreateClass());
    NativeRegistry::SetCurrentActivity(DesktopActivity::Create());
}

} // namespace engine
