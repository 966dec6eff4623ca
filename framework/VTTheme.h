// The theme registry: the themes of the settings asset "VTThemeSettings" (in order, each with
// its sprite collections) and every themed component that is enabled or has been. Setting a new
// ThemeName re-applies every registered component in registration order; a component that
// registers gets the theme in force at once. The first theme of the asset is in force until
// someone sets another name; with no asset nothing is ever applied. Components register
// themselves (VTThemeBase); screens switch themes through ThemeName or VTThemeHelper. One
// shared instance for the whole run; main thread.
#pragma once

#include <string>
#include <vector>

#include "framework/ThemeItem.h"

namespace Vantrel {

class VTThemeBase;

class VTTheme {
public:
    static constexpr const char* themeSettingsAssetName = "VTThemeSettings";
    static constexpr const char* themeSettingsPath = "Resources";
    static constexpr const char* themeSettingsAssetExtension = ".asset";

    static VTTheme& Instance();
    // Whether the shared instance has been made (leaving components need not make it).
    static bool HasInstance();

    const std::string& ThemeName() const { return currentThemeName; }
    void SetThemeName(const std::string& name);
    void Change(const std::string& themeName);
    void Register(VTThemeBase* themeItem);
    void Unregister(VTThemeBase* themeItem);
    bool ContainsTheme(const std::string& themeName) const;
    // The collection standing in the named theme where `currentCollection` stands in its own.
    SpriteCollection GetCollection(const std::string& themeName, const SpriteCollection& currentCollection) const;

    std::string currentThemeName;
    std::vector<VTThemeBase*> themeItems;
    std::vector<ThemeInfo> themeInfos;

    // Drops the shared instance; the next use loads the asset again. For tests.
    static void Reset();

private:
    void LoadAsset();
};

// The facade screens use.
class VTThemeHelper {
public:
    static std::string ThemeName() { return VTTheme::Instance().ThemeName(); }
    static void SetThemeName(const std::string& name) { VTTheme::Instance().SetThemeName(name); }
    static bool ContainsTheme(const std::string& name) { return VTTheme::Instance().ContainsTheme(name); }
};

} // namespace Vantrel
