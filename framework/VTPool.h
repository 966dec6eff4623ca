// The named pool of object instances. Pooled objects (cells, pieces, effects, quest rows)
// are lent by template name and given back instead of being destroyed; a returned one is
// hidden and becomes reusable at the recycle pass of the next frame, which runs on the task
// runner. Names are compared in lower case. Templates are the ones the settings asset
// "VTPoolSetting" lists (engine template names) or are loaded on demand from its template
// folder as "<templatePath>/<lower-case name>". Main thread; every operation is static.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routines.h"
#include "framework/VTRecycler.h"

#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel {

class VTPool {
public:
    static constexpr const char* poolSettingsAssetName = "VTPoolSetting";
    static constexpr const char* poolSettingsPath = "Resources";
    static constexpr const char* poolSettingsAssetExtension = ".asset";
    static constexpr std::size_t kMaxTemplates = 256;

    // The pool; its first use reads the settings asset and starts the recycle pass.
    static VTPool& Instance();

    // Lends an instance of the named template, under parent when one is given; null (with an
    // error line) when no such template exists or it carries no VTRecycler.
    static engine::SceneObject* GetItem(std::string_view itemName, engine::SceneObject* parent = nullptr);
    template <class T>
    static T* GetItem(std::string_view itemName, engine::SceneObject* parent = nullptr)
    {
        engine::SceneObject* item = GetItem(itemName, parent);
        return item != nullptr ? item->GetComponent<T>() : nullptr;
    }
    // Gives a lent instance back: hidden now, reusable from the next recycle pass.
    static void Abandon(engine::SceneObject* go);
    static bool Contains(std::string_view itemName);
    // Tops the named pool up to count instances, hidden and reusable.
    static void WarmUpItem(std::string_view itemName, int count);
    // Instances that are not reusable now (lent, returned but not yet recycled, or shown
    // again) of the named pool, or of every pool when the name is empty.
    static std::vector<engine::SceneObject*> GetUsingItems(std::string_view itemName = {});
    template <class T>
    static std::vector<engine::SceneObject*> GetUsingItems(std::string_view itemName = {})
    {
        std::vector<engine::SceneObject*> items = GetUsingItems(itemName);
        std::erase_if(items, [](engine::SceneObject* item) { return item->GetComponent<T>() == nullptr; });
        return items;
    }
    static bool IsOccupied(engine::SceneObject* go);
    // Destroys every instance and forgets every template (reloaded from the folder later).
    static void Clear();
    // Destroys every instance, keeping the templates.
    static void ClearPool();
    // The engine template name behind itemName, loaded from the folder when not yet known.
    static std::optional<std::string> GetMold(std::string_view itemName);

    // Settings read from the asset.
    std::vector<std::string> templates;
    std::string templatePath;

private:
    struct Mold {
        std::string templateName;
        engine::Handle<engine::SceneObject> copy; // the hidden copy of a template loaded on demand
    };
    using Pool = std::vector<engine::Handle<VTRecycler>>;

    VTPool() = default;

    void ReadSettings();
    void Initialise();
    void PrepareAbandoned();
    const Mold* CheckMold(std::string_view itemName, engine::SceneObject* parent);
    VTRecycler* CreateInstance(const Mold& mold, const std::string& name, engine::SceneObject* parent);
    void DestroyInstances();

    static engine::Routine RecyclePass();

    std::map<std::string, Mold> molds;
    std::map<std::string, Pool> pools;
    std::deque<engine::Handle<VTRecycler>> prepareQueue;
};

} // namespace Vantrel
