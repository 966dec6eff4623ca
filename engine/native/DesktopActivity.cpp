#include "engine/native/DesktopActivity.h"

#include "engine/storage/Settings.h"

namespace engine {
namespace {

// Read at every call, so a changed setting shows at the next query as a new install would.
std::string PackageName()
{
    return Settings::GetString(DesktopActivity::PACKAGE_NAME_SETTING, DesktopActivity::DEFAULT_PACKAGE_NAME);
}

std::string PackageVersion()
{
    return Settings::GetString(DesktopActivity::PACKAGE_VERSION_SETTING, DesktopActivity::DEFAULT_PACKAGE_VERSION);
}

NativeObjectPtr CreatePackageManager()
{
    auto manager = std::make_shared<NativeObject>("android.content.pm.PackageManager");
    manager->DefineMethod("getPackageInfo", [](const NativeArgs& args) -> NativeValue {
        // Only this app's own package is known on the desktop.
        if (NativeObject::AsString(NativeObject::Arg(args, 0)) != PackageName())
            return {};
        auto info = std::make_shared<NativeObject>("android.content.pm.PackageInfo");
        info->SetField("versionName", PackageVersion());
        return NativeObjectPtr(info);
    });
    return manager;
}

} // namespace

NativeObjectPtr DesktopActivity::Create()
{
    auto activity = std::make_shared<NativeObject>(CLASS_NAME);
    activity->DefineMethod("getPackageName", [](const NativeArgs&) -> NativeValue { return PackageName(); });
    activity->DefineMethod("getPackageManager", [](const NativeArgs&) -> NativeValue { return CreatePackageManager(); });
    return activity;
}

} // namespace engine
