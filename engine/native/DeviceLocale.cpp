/*
 * Derives the device's country and language from the settings or, when those are empty, from the
 * environment's locale name. Both end as plain letters in a fixed case, or as an empty string when
 * the text does not fit. CreateClass offers the country to native callers through getDefault and
 * getCountry.
 */
#include "engine/native/DeviceLocale.h"

#include "engine/storage/Settings.h"

#include <cctype>
#include <cstdlib>

namespace engine {
namespace {

constexpr size_t kCountryLength = 2;

std::string UpperCountryOrEmpty(const std::string& text)
{
    if (text.size() != kCountryLength)
        return {};
    std::string country;
    for (const char c : text) {
        // The cast matters: isalpha and toupper are undefined for negative char values, which
        // non-ASCII bytes can be.
        if (!std::isalpha(static_cast<unsigned char>(c)))
            return {};
        country += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return country;
}

std::string EnvironmentLocaleName()
{
    // LC_ALL overrides LANG, as in POSIX, and a variable set to nothing counts as unset.
    for (const char* variable : { "LC_ALL", "LANG" }) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return {};
}

} // namespace

std::string DeviceLocale::CountryOfLocaleName(const std::string& localeName)
{
    const auto underscore = localeName.find('_');
    if (underscore == std::string::npos)
        return {};
    // In "de_AT.UTF-8" the underscore is at 2 and the dot at 5, so 5 - 2 - 1 = 2 characters
    // remain: "AT". Without a suffix, npos takes the rest.
    const auto end = localeName.find_first_of(".@", underscore + 1);
    return UpperCountryOrEmpty(localeName.substr(underscore + 1, end == std::string::npos ? end : end - underscore - 1));
}

std::string DeviceLocale::Country()
{
    const std::string configured = Settings::GetString(COUNTRY_SETTING, "");
    // A configured value that is not two letters gives an empty country; it does not fall back to
    // the environment.
    if (!configured.empty())
        return UpperCountryOrEmpty(configured);
    return CountryOfLocaleName(EnvironmentLocaleName());
}

std::string DeviceLocale::LanguageOfLocaleName(const std::string& localeName)
{
    const auto end = localeName.find_first_of("_.@");
    std::string language;
    for (const char c : localeName.substr(0, end)) {
        if (!std::isalpha(static_cast<unsigned char>(c)))
            return {};
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return language;
}

std::string DeviceLocale::Language()
{
    const std::string configured = Settings::GetString(LANGUAGE_SETTING, "");
    // The setting goes through the same parser, so "pt_BR" is accepted and gives "pt".
    return LanguageOfLocaleName(configured.empty() ? EnvironmentLocaleName() : configured);
}

NativeClassPtr DeviceLocale::CreateClass()
{
    auto localeClass = NativeClass::Create(CLASS_NAME);
    localeClass->DefineMethod("getDefault", [](const NativeArgs&) -> NativeValue {
        auto locale = std::make_shared<NativeObject>(CLASS_NAME);
        // Captured by value, so a locale object keeps its country; a later getDefault reads it
        // again.
        const std::string country = Country();
        locale->DefineMethod("getCountry", [country](const NativeArgs&) -> NativeValue { return country; });
        return NativeObjectPtr(locale);
    });
    return localeClass;
}

} // namespace engine
