/*
 * Holds one lazily built registry that pushes the theme in force to its components and maps a
 * sprite collection of one theme to its counterpart in another. The first Instance call reads the
 * asset; from then on Register applies currentThemeName to a joining component, while SetThemeName
 * records a new name and walks the list through Change. The list holds plain pointers, so a
 * component has to unregister before it is destroyed.
 */
#include "framework/VTTheme.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/storage/SettingsAssets.h"
#include "framework/Debugger.h"
#include "framework/VTThemeBase.h"

namespace Vantrel {
namespace {

std::unique_ptr<VTTheme>& Shared()
{
    static std::unique_ptr<VTTheme> instance;
    // The static initialiser hands Reset over once, however often Shared is called. Reset only
    // empties the pointer, and the next Instance call builds and loads anew.
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&VTTheme::Reset);
    return instance;
}

std::vector<ThemeInfo> ReadThemes(const nlohmann::json& asset)
{
    std::vector<ThemeInfo> themes;
    const auto infos = asset.find("themeInfos");
    if (infos == asset.end() || !infos->is_array()) return themes;
    for (const auto& entry : *infos) {
        ThemeInfo info;
        if (entry.is_object()) {
            info.themeName = entry.value("themeName", std::string());
            if (const auto c = entry.find("collections"); c != entry.end() && c->is_array())
                for (const auto& name : *c)
                    if (name.is_string()) info.collections.push_back(name.get<std::string>());
        }
        // An entry that is not an object still takes its place as a blank theme, which
        // ContainsTheme passes over.
        themes.push_back(std::move(info));
    }
    return themes;
}

} // namespace

VTTheme& VTTheme::Instance()
{
    auto& instance = Shared();
    if (!instance) {
        instance = std::make_unique<VTTheme>();
        instance->LoadAsset();
    }
    return *instance;
}

bool VTTheme::HasInstance() { return Shared() != nullptr; }

void VTTheme::Reset() { Shared().reset(); }

void VTTheme::LoadAsset()
{
    const auto asset = engine::SettingsAssets::Load(themeSettingsAssetName);
    if (!asset) return;
    themeInfos = ReadThemes(*asset);
    currentThemeName = asset->value("currentThemeName", std::string());
    if (currentThemeName.empty() && !themeInfos.empty()) currentThemeName = themeInfos.front().themeName;
}

void VTTheme::SetThemeName(const std::string& name)
{
    if (name == currentThemeName) return;
    // Recorded before the walk, so a component that registers during it already gets the new name.
    // Calling Change directly leaves this name as it was.
    currentThemeName = name;
    Change(name);
}

void VTTheme::Change(const std::string& themeName)
{
    // A copy: applying a theme shows objects, whose components register while we walk.
    const std::vector<VTThemeBase*> items = themeItems;
    // Applying a theme may also make components unregister, so each pointer is looked up in the
    // live list before it is used.
    for (VTThemeBase* item : items)
        if (std::find(themeItems.begin(), themeItems.end(), item) != themeItems.end()) item->Change(themeName);
}

void VTTheme::Register(VTThemeBase* themeItem)
{
    if (!themeItem) return;
    // Components register at every enable; the list keeps one entry, but the theme is applied
    // again each time.
    if (std::find(themeItems.begin(), themeItems.end(), themeItem) == themeItems.end()) themeItems.push_back(themeItem);
    if (!currentThemeName.empty()) themeItem->Change(currentThemeName);
}

void VTTheme::Unregister(VTThemeBase* themeItem) { std::erase(themeItems, themeItem); }

bool VTTheme::ContainsTheme(const std::string& themeName) const
{
    return std::any_of(themeInfos.begin(), themeInfos.end(), [&](const ThemeInfo& info) {
        return !info.themeName.empty() && info.themeName == themeName;
    });
}

// Pairs collections by position. With theme A holding a0, a1 and theme B holding b0, b1, asking
// for B with a1 finds index 1 and returns b1. The first theme that lists the collection decides
// the index, and every failed lookup returns the collection passed in.
SpriteCollection VTTheme::GetCollection(const std::string& themeName, const SpriteCollection& currentCollection) const
{
    if (themeInfos.empty()) {
        Diagnostics::Debugger::LogWarning("Can't find theme item.");
        return currentCollection;
    }
    for (const ThemeInfo& info : themeInfos) {
        const auto at = std::find(info.collections.begin(), info.collections.end(), currentCollection);
        if (at == info.collections.end()) continue;
        const auto j = static_cast<std::size_t>(at - info.collections.begin());
        const auto named = std::find_if(themeInfos.begin(), themeInfos.end(),
                                        [&](const ThemeInfo& t) { return t.themeName == themeName; });
        if (named == themeInfos.end()) return currentCollection;
        // Themes need not hold the same number of collections.
        if (j >= named->collections.size()) {
            Diagnostics::Debugger::LogError("Theme " + themeName + " has no collection at " + std::to_string(j) +
                                            " for " + currentCollection);
            return currentCollection;
        }
        return named->collections[j];
    }
    Diagnostics::Debugger::LogWarning("Can't find pair theme collection.");
    return currentCollection;
}

} // namespace Vantrel
