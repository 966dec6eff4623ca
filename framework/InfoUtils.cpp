/*
 * Answers questions about the device, the app and the player's locale as text. Each query reads
 * its own source afresh, such as uname, the environment, the network interfaces, the settings or
 * the native layer, and keeps no state between calls. Several have a fixed fallback text for when
 * their source gives nothing.
 */
#include "framework/InfoUtils.h"

#include "engine/native/NativeRegistry.h"
#include "engine/storage/Settings.h"
#include "framework/NativeInterface.h"
#include "framework/Profile.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <memory>

namespace Vantrel {
namespace {

struct LanguageName {
    const char* code;
    const char* name;
};

constexpr LanguageName kLanguages[] = { { "en", "English" }, { "de", "German" }, { "fr", "French" },
    { "es", "Spanish" }, { "it", "Italian" }, { "pt", "Portuguese" }, { "nl", "Dutch" }, { "ru", "Russian" },
    { "ja", "Japanese" }, { "ko", "Korean" }, { "zh", "Chinese" } };

std::string LocaleLanguageCode()
{
    // LC_ALL comes first because it overrides LANG; an empty variable counts as unset.
    // "de_DE.UTF-8" gives "de".
    for (const char* variable : { "LC_ALL", "LANG" }) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return std::string(value).substr(0, 2);
    }
    return {};
}

std::string HardwareAddressText(const sockaddr_ll& address)
{
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    // sll_halen is the address length, and the second limit keeps the loop inside the array. Bytes
    // 0x0A 0xFF become "0AFF", without separators.
    for (int i = 0; i < address.sll_halen && i < static_cast<int>(sizeof address.sll_addr); ++i) {
        text += kHex[address.sll_addr[i] >> 4];
        text += kHex[address.sll_addr[i] & 0x0F];
    }
    return text;
}

} // namespace

std::string InfoUtils::GetDeviceModel() const
{
    utsname name{};
    if (uname(&name) != 0)
        return "Desktop";
    return std::string(name.sysname) + " " + name.machine;
}

std::string InfoUtils::GetOperatingSystem() const
{
    utsname name{};
    if (uname(&name) != 0)
        return "Linux";
    return std::string(name.sysname) + " " + name.release;
}

std::string InfoUtils::GetPackageName() const
{
    // Where there is a current activity, it is asked for the name; otherwise the bundle identifier
    // stands in.
    const auto activity = engine::NativeRegistry::CurrentActivity();
    return activity ? engine::NativeObject::AsString(activity->Call("getPackageName"))
                    : NativeInterface::GetBundleIdentifier();
}

std::string InfoUtils::GetApkVersion() const
{
    return NativeInterface::GetBundleVersion();
}

std::string InfoUtils::GetProductName() const
{
    return engine::Settings::GetString(PRODUCT_NAME_SETTING, DEFAULT_PRODUCT_NAME);
}

std::string InfoUtils::GetLanguage() const
{
    const std::string code = LocaleLanguageCode();
    // The match is exact, so a locale such as "C" falls through to "Unknown".
    for (const auto& language : kLanguages) {
        if (code == language.code)
            return language.name;
    }
    return "Unknown";
}

std::string InfoUtils::GetCountry() const
{
    return NativeInterface::GetCurrentLocaleID();
}

std::string InfoUtils::GetMacAddress() const
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return {};
    // getifaddrs allocates the whole list, and one freeifaddrs call on its head releases it
    // however the method ends.
    std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owner(list, &freeifaddrs);
    std::string address;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // An interface may carry no address, and only AF_PACKET entries hold a sockaddr_ll, so the
        // cast below depends on this check.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET)
            continue;
        address = HardwareAddressText(*reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr));
        // The first non-empty address ends the search; an interface without one is passed over
        // unless it is en0, which ends the search either way.
        if (std::string(entry->ifa_name) == "en0" || !address.empty())
            break;
    }
    return address;
}

std::string InfoUtils::GetUuid() const
{
    // When no hardware address is found, the result is the profile's UUID alone.
    return GetMacAddress() + Profile::UUID();
}

} // namespace Vantrel
