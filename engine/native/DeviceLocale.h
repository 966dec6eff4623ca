// Desktop stand-in of the device's default locale ("java.util.Locale": static getDefault,
// then getCountry on the locale object). The country comes from the user's environment
// (LC_ALL, else LANG, as in "de_DE.UTF-8"), unless the setting "native.localeCountry"
// names one, which lets a run or a test pose as a device of any country. The language comes
// the same way ("native.localeLanguage").
#pragma once

#include "engine/native/NativeClass.h"

#include <string>

namespace engine {

class DeviceLocale {
public:
    static constexpr const char* CLASS_NAME = "java.util.Locale";
    static constexpr const char* COUNTRY_SETTING = "native.localeCountry";
    static constexpr const char* LANGUAGE_SETTING = "native.localeLanguage";

    // Two upper-case letters, or the empty text when the environment names no country.
    static std::string Country();
    // The device's language as a lower-case ISO 639 code ("nb" of "nb_NO.UTF-8"), from the
    // setting LANGUAGE_SETTING when set, else the environment; empty when neither names one.
    static std::string Language();
    static std::string LanguageOfLocaleName(const std::string& localeName);
    // The country part of a POSIX locale name ("pt_BR.UTF-8@x" gives "BR").
    static std::string CountryOfLocaleName(const std::string& localeName);

    static NativeClassPtr CreateClass();
};

} // namespace engine
