// The named pool of object instances. Pooled objects (cells, pieces, effects, quest rows)
// are lent by template name and given back instead of being destroyed; a returned one is
// hidden and becomes reusable at the recycle pass of the next frame, which runs on the task
// runner. Names are compared in lower case. Templates are the ones the settings asset
// "VTPoolSetting" lists (engine template names) or are loaded on demand from its template
// folder as "<templatePath>/<lower-case name>". A lend takes the first reusable instance in
// creation order, so the same returns always give the same instances back; each pool keeps
// its reusable instances on a free list in that order, so a lend searches nothing. Hot
// callers resolve the name once through an ItemRef. Main thread; every operation is static.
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
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Vantrel {

class VTPool {
public:
    static constexpr const char* poolSettingsAssetName = "VTPoolSetting";
    static constexpr const char* poolSettingsPath = "Resources";
    static constexpr const char* poolSettingsAssetExtension = ".asset";
    static constexpr std::size_t kMaxTemplates = 256;

    // A template name resolved to its pool on first use (and again after Clear or a world
    // reset), so that lending through it looks no name up. The name must outlive it.
    struct ItemRef {
        explicit constexpr ItemRef(std::string_view itemName) : name(itemName) {}
        std::string_view name;
        int pool = -1;
        unsigned generation = 0;
    };

    // What a lend under a new parent keeps: the world placement, or the local values because
    // the caller sets position, rotation and scale right after.
    enum class Placement { KeepWorld, SetLocally };

    // The pool; its first use reads the settings asset and starts the recycle pass.
    static VTPool& Instance();

    // Lends an instance of the named template, under parent when one is given; null (with an
    // error line) when no such template exists or it carries no VTRecycler.
    static engine::SceneObject* GetItem(std::string_view itemName, engine::SceneObject* parent = nullptr);
    static engine::SceneObject* GetItem(ItemRef& item, engine::SceneObject* parent,
                                        Placement placement = Placement::KeepWorld);
    template <class T>
    static T* GetItem(std::string_view itemName, engine::SceneObject* parent = nullptr)
    {
        return ComponentOf<T>(LendItem(itemName, parent));
    }
    template <class T>
    static T* GetItem(ItemRef& item, engine::SceneObject* parent, Placement placement = Placement::KeepWorld)
    {
        return ComponentOf<T>(LendItem(item, parent, placement));
    }
    // Lends this very instance again, as GetItem would, when it is a reusable instance of the
    // item's pool still under parent; false (and nothing changed) otherwise. A returned piece
    // takes its own cells back so.
    static bool Reclaim(ItemRef& item, VTRecycler& instance, const engine::SceneObject* parent);
    // Gives a lent instance back: hidden now, reusable from the next recycle pass.
    static void Abandon(engine::SceneObject* go);
    static void Abandon(VTRecycler& item);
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

    VTPool(const VTPool&) = delete;
    VTPool& operator=(const VTPool&) = delete;
    ~VTPool();

private:
    friend class VTRecycler;

    static VTRecycler* LendItem(std::string_view itemName, engine::SceneObject* parent);
    static VTRecycler* LendItem(ItemRef& item, engine::SceneObject* parent, Placement placement);
    // The first T of a lent object; a pooled T is its recycler, found without a search.
    template <class T>
    static T* ComponentOf(VTRecycler* lent)
    {
        if (lent == nullptr) {
            return nullptr;
        }
        if constexpr (std::is_base_of_v<VTRecycler, T>) {
            // The usual exact type needs no walk through the bases.
            if (typeid(*lent) == typeid(T)) {
                return static_cast<T*>(lent);
            }
            if (T* recycler = dynamic_cast<T*>(lent)) {
                return recycler;
            }
        }
        return lent->sceneObject()->GetComponent<T>();
    }

    struct Pool {
        std::string templateName;
        engine::Handle<engine::SceneObject> copy; // the hidden copy of a template loaded on demand
        std::vector<engine::Handle<VTRecycler>> items; // creation order
        VTRecycler* freeHead = nullptr; // reusable instances, the first made first
        VTRecycler* freeTail = nullptr;
        unsigned long long made = 0; // instances made so far
    };
    using Index = std::map<std::string, int, std::less<>>;

    VTPool() = default;

    void ReadSettings();
    void Initialise();
    void PrepareAbandoned();
    int AddPool(const std::string& key, std::string templateName, engine::SceneObject* copy);
    int CheckMold(std::string_view itemName, engine::SceneObject* parent);
    int Resolve(ItemRef& item, engine::SceneObject* parent);
    Pool* Known(std::string_view itemName);
    VTRecycler* CreateInstance(int pool, const std::string& name, engine::SceneObject* parent);
    VTRecycler* TakeFree(Pool& pool);
    VTRecycler* Lend(int poolIndex, std::string_view itemName, engine::SceneObject* parent, Placement placement);
    static void Occupy(VTRecycler& instance);
    void List(VTRecycler& instance);
    void Unlist(VTRecycler& instance);
    // A destroyed instance leaves the free list of the live pool.
    static void Forget(VTRecycler& instance);
    void DestroyInstances();

    static engine::Routine RecyclePass();

    std::vector<Pool> pools;
    Index byKey;      // lower-case name to pool
    Index bySpelling; // every spelling asked for to pool, so a known name is not lowered again
    std::deque<engine::Handle<VTRecycler>> prepareQueue;
};

} // namespace Vantrel
