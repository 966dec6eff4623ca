/*
 * Lends out reusable scene objects, one pool per template name, and takes them back. A request
 * resolves its name to a pool index, takes the earliest made free instance or creates one, and
 * marks it occupied. An abandoned instance waits in prepareQueue until the recycle coroutine marks
 * it prepared and links it into its pool's free list. Names are matched without regard to case,
 * and the generation counter tells cached ItemRefs when their index is out of date. The single
 * VTPool is created on demand and deleted when the world resets.
 */
#include "framework/VTPool.h"

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/storage/SettingsAssets.h"
#include "framework/Debugger.h"
#include "framework/TaskManager.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <utility>

namespace Vantrel {

using Diagnostics::Debugger;

namespace {

VTPool* instance = nullptr;
// Rises whenever the pools are forgotten, so that every ItemRef resolves again.
unsigned generation = 1;

std::string Lower(std::string_view name)
{
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Destroyed instances (their parent went) leave empty handles behind; they are dropped when
// the list would grow.
void Prune(std::vector<engine::Handle<VTRecycler>>& items)
{
    // Checked only when the next append would reallocate, so the scan doesn't run on each new
    // instance.
    if (items.size() == items.capacity()) {
        std::erase_if(items, [](const engine::Handle<VTRecycler>& item) { return !item; });
    }
}

} // namespace

VTPool& VTPool::Instance()
{
    if (instance == nullptr) {
        static std::once_flag resetListener;
        // A reset world takes the instances and the recycle pass with it: start afresh.
        std::call_once(resetListener, [] {
            // exchange nulls the pointer before the delete, so a Forget that arrives during or
            // after it finds no pool and does nothing.
            engine::World::AddResetListener([] { delete std::exchange(instance, nullptr); });
        });
        // The pointer is set before Initialise starts the recycle pass, which reads it. The raised
        // generation makes refs that hold indexes from an earlier pool resolve again.
        instance = new VTPool();
        ++generation;
        instance->ReadSettings();
        instance->Initialise();
    }
    return *instance;
}

VTPool::~VTPool()
{
    for (Pool& pool : pools) {
        for (const auto& item : pool.items) {
            if (item) {
                // Instances that outlive the pool are detached; with pool_ at -1 a later List
                // ignores them.
                item->listed_ = false;
                item->pool_ = -1;
            }
        }
    }
}

void VTPool::ReadSettings()
{
    const auto settings = engine::SettingsAssets::Load(poolSettingsAssetName);
    if (!settings) {
        return;
    }
    if (auto path = settings->find("templatePath"); path != settings->end() && path->is_string()) {
        templatePath = path->get<std::string>();
    }
    auto listed = settings->find("templates");
    if (listed == settings->end() || !listed->is_array()) {
        return;
    }
    for (const auto& entry : *listed) {
        // Tested before the append, so a list of exactly kMaxTemplates entries passes without an
        // error.
        if (templates.size() == kMaxTemplates) {
            Debugger::LogError("VTPool: more templates listed than " + std::to_string(kMaxTemplates));
            break;
        }
        // An entry that isn't a string is stored as an empty name, which Initialise skips.
        templates.push_back(entry.is_string() ? entry.get<std::string>() : std::string());
    }
}

void VTPool::Initialise()
{
    for (const std::string& name : templates) {
        if (name.empty()) {
            continue;
        }
        const std::string key = Lower(name);
        // Keys are lower case, so "Coin" and "coin" count as the same template and the first one
        // wins.
        if (byKey.count(key) != 0) {
            Debugger::LogError("VTPool: template listed twice in the settings: " + name);
            continue;
        }
        AddPool(key, name, nullptr);
    }
    TaskManager::StartCoroutine(RecyclePass());
}

int VTPool::AddPool(const std::string& key, std::string templateName, engine::SceneObject* copy)
{
    // The index is the pool's position. Pools are appended and not removed singly, so an index
    // holds until Clear empties them all.
    const int index = static_cast<int>(pools.size());
    pools.push_back(Pool{std::move(templateName), copy, {}, nullptr, nullptr, 0});
    byKey[key] = index;
    return index;
}

// Resumed only in the frames that find something returned: an idle frame only asks.
engine::Routine VTPool::RecyclePass()
{
    while (true) {
        // The instance is tested at each wake-up because a world reset can delete it while this
        // coroutine is waiting.
        co_await engine::WaitUntil([] { return instance != nullptr && !instance->prepareQueue.empty(); });
        instance->PrepareAbandoned();
    }
}

void VTPool::PrepareAbandoned()
{
    while (!prepareQueue.empty()) {
        // A handle is empty if its object was destroyed while queued; such an entry is just
        // removed.
        if (VTRecycler* recycler = prepareQueue.front().get()) {
            recycler->State = VTRecycler::RECYCLE_STATE::PREPARED;
            List(*recycler);
        }
        prepareQueue.pop_front();
    }
}

// Links an item into its pool's free list, which is kept in order of made_. An item already listed
// or without a pool is left alone, so a repeated call does no harm.
void VTPool::List(VTRecycler& item)
{
    if (item.listed_ || item.pool_ < 0) {
        return;
    }
    Pool& pool = pools[static_cast<std::size_t>(item.pool_)];
    // Returns mostly come in creation order, so the place is sought from the tail.
    VTRecycler* before = pool.freeTail;
    // With 1 and 4 free and 3 returned, the walk passes 4 and stops at 1, and 3 goes between them.
    // If it reaches null, the item becomes the new head.
    while (before != nullptr && before->made_ > item.made_) {
        before = before->previousFree_;
    }
    VTRecycler* after = before != nullptr ? before->nextFree_ : pool.freeHead;
    item.previousFree_ = before;
    item.nextFree_ = after;
    (before != nullptr ? before->nextFree_ : pool.freeHead) = &item;
    (after != nullptr ? after->previousFree_ : pool.freeTail) = &item;
    item.listed_ = true;
}

// Takes an item out of the free list without a search: its neighbours are joined, or the head or
// tail moves when there is no neighbour on that side. It must run while pool_ is still valid.
void VTPool::Unlist(VTRecycler& item)
{
    if (!item.listed_) {
        return;
    }
    Pool& pool = pools[static_cast<std::size_t>(item.pool_)];
    (item.previousFree_ != nullptr ? item.previousFree_->nextFree_ : pool.freeHead) = item.nextFree_;
    (item.nextFree_ != nullptr ? item.nextFree_->previousFree_ : pool.freeTail) = item.previousFree_;
    item.previousFree_ = nullptr;
    item.nextFree_ = nullptr;
    item.listed_ = false;
}

void VTPool::Forget(VTRecycler& item)
{
    // Uses the pointer directly, since Instance() would create a pool just to forget an item.
    if (instance != nullptr) {
        instance->Unlist(item);
    }
}

// Looks a name up without loading a template or logging, first by exact spelling, then in lower
// case.
VTPool::Pool* VTPool::Known(std::string_view itemName)
{
    if (auto spelled = bySpelling.find(itemName); spelled != bySpelling.end()) {
        return &pools[static_cast<std::size_t>(spelled->second)];
    }
    if (auto known = byKey.find(Lower(itemName)); known != byKey.end()) {
        return &pools[static_cast<std::size_t>(known->second)];
    }
    return nullptr;
}

// Finds the pool for a name and, unlike Known, makes one from the template folder if there is
// none. The spelling is remembered, so the next lookup needs no lower-casing. Failures return -1
// and are not remembered, so a later call tries again.
int VTPool::CheckMold(std::string_view itemName, engine::SceneObject* parent)
{
    if (auto spelled = bySpelling.find(itemName); spelled != bySpelling.end()) {
        return spelled->second;
    }
    const std::string key = Lower(itemName);
    int index = -1;
    if (auto known = byKey.find(key); known != byKey.end()) {
        index = known->second;
    } else {
        const std::string path = templatePath + "/" + key;
        if (!engine::Templates::Has(path)) {
            Debugger::LogError("VTPool: no template named " + std::string(itemName));
            return -1;
        }
        engine::SceneObject* copy = engine::Templates::Instantiate(path, parent);
        if (copy == nullptr) {
            return -1;
        }
        // This copy is kept inactive in the pool's record; the instances lent out are created from
        // the template path instead.
        copy->SetActive(false);
        copy->SetName(key);
        index = AddPool(key, path, copy);
    }
    bySpelling.emplace(std::string(itemName), index);
    return index;
}

int VTPool::Resolve(ItemRef& item, engine::SceneObject* parent)
{
    if (item.generation != generation) {
        item.pool = CheckMold(item.name, parent);
        // A failed lookup stores 0, which the counter, starting at 1 and rising, does not match;
        // the ref is therefore looked up again next time.
        item.generation = item.pool >= 0 ? generation : 0;
    }
    return item.pool;
}

// Makes an instance and records it in its pool, but neither lists nor occupies it: Lend occupies
// it and WarmUpItem lists it. Null means that the template gave no object or one without a
// VTRecycler.
VTRecycler* VTPool::CreateInstance(int poolIndex, const std::string& name, engine::SceneObject* parent)
{
    // Copied, and the pool is fetched again further down, so no reference into pools is held
    // across Instantiate.
    const std::string templateName = pools[static_cast<std::size_t>(poolIndex)].templateName;
    engine::SceneObject* item = engine::Templates::Instantiate(templateName, parent);
    if (item == nullptr) {
        return nullptr;
    }
    item->SetName(name);
    VTRecycler* recycler = item->GetComponent<VTRecycler>();
    if (recycler == nullptr) {
        Debugger::LogError("VTPool: template " + templateName + " carries no VTRecycler");
        engine::World::Destroy(item);
        return nullptr;
    }
    recycler->pool_ = poolIndex;
    Pool& pool = pools[static_cast<std::size_t>(poolIndex)];
    // The per-pool creation number, by which List orders the free instances.
    recycler->made_ = pool.made++;
    Prune(pool.items);
    pool.items.emplace_back(recycler);
    return recycler;
}

// The first made reusable instance; one shown again by its owner stays listed and is passed
// over until it is hidden.
VTRecycler* VTPool::TakeFree(Pool& pool)
{
    for (VTRecycler* item = pool.freeHead; item != nullptr; item = item->nextFree_) {
        if (item->IsPrepared()) {
            Unlist(*item);
            return item;
        }
    }
    return nullptr;
}

void VTPool::Occupy(VTRecycler& recycler)
{
    // Reset comes first, so the state ends as OCCUPIED whatever Reset leaves in it.
    recycler.Reset();
    recycler.State = VTRecycler::RECYCLE_STATE::OCCUPIED;
}

VTRecycler* VTPool::Lend(int poolIndex, std::string_view itemName, engine::SceneObject* parent,
                                  Placement placement)
{
    VTRecycler* recycler = TakeFree(pools[static_cast<std::size_t>(poolIndex)]);
    if (recycler == nullptr) {
        recycler = CreateInstance(poolIndex, std::string(itemName), parent);
        if (recycler == nullptr) {
            return nullptr;
        }
    } else if (parent != nullptr) {
        // Only a reused instance needs moving, as a new one is created under the parent. With a
        // null parent a reused instance stays where it is, and it keeps its earlier name too.
        recycler->transform().SetParent(&parent->transform(), placement == Placement::KeepWorld);
    }
    Occupy(*recycler);
    return recycler;
}

VTRecycler* VTPool::LendItem(std::string_view itemName, engine::SceneObject* parent)
{
    VTPool& pool = Instance();
    const int index = pool.CheckMold(itemName, parent);
    return index >= 0 ? pool.Lend(index, itemName, parent, Placement::KeepWorld) : nullptr;
}

VTRecycler* VTPool::LendItem(ItemRef& item, engine::SceneObject* parent, Placement placement)
{
    VTPool& pool = Instance();
    const int index = pool.Resolve(item, parent);
    return index >= 0 ? pool.Lend(index, item.name, parent, placement) : nullptr;
}

engine::SceneObject* VTPool::GetItem(std::string_view itemName, engine::SceneObject* parent)
{
    VTRecycler* lent = LendItem(itemName, parent);
    return lent != nullptr ? lent->sceneObject() : nullptr;
}

engine::SceneObject* VTPool::GetItem(ItemRef& item, engine::SceneObject* parent, Placement placement)
{
    VTRecycler* lent = LendItem(item, parent, placement);
    return lent != nullptr ? lent->sceneObject() : nullptr;
}

// Lets an owner take back the very instance it gave up, without a search or a change of parent. It
// succeeds only if that instance is still free, belongs to the named pool and sits under the same
// parent; on false nothing has changed hands and the owner must borrow another.
bool VTPool::Reclaim(ItemRef& item, VTRecycler& recycler, const engine::SceneObject* parent)
{
    VTPool& pool = Instance();
    const engine::Transform* under = recycler.transform().parent();
    // listed_ is tested first: a detached instance has pool_ at -1, which would equal the -1 of a
    // failed Resolve.
    const bool reusable = recycler.listed_ && recycler.pool_ == pool.Resolve(item, nullptr) && recycler.IsPrepared()
        && (under != nullptr ? under->sceneObject() : nullptr) == parent;
    if (!reusable) {
        return false;
    }
    pool.Unlist(recycler);
    Occupy(recycler);
    return true;
}

void VTPool::Abandon(engine::SceneObject* go)
{
    VTRecycler* recycler = go != nullptr ? go->GetComponent<VTRecycler>() : nullptr;
    if (recycler == nullptr) {
        Debugger::LogError("VTPool.Abandon: not a pooled object: " + (go != nullptr ? go->name() : std::string("null")));
        return;
    }
    Abandon(*recycler);
}

// Starts an instance's return. It can't be lent again until the recycle pass has prepared it, so a
// borrower in the meantime gets another instance.
void VTPool::Abandon(VTRecycler& recycler)
{
    VTPool& pool = Instance();
    recycler.State = VTRecycler::RECYCLE_STATE::ABANDONED;
    // An instance its owner had shown again may still be in the free list, and has to leave it
    // before it is queued.
    pool.Unlist(recycler);
    pool.prepareQueue.emplace_back(&recycler);
    recycler.Release();
}

bool VTPool::Contains(std::string_view itemName)
{
    return Instance().Known(itemName) != nullptr;
}

void VTPool::WarmUpItem(std::string_view itemName, int count)
{
    VTPool& pool = Instance();
    const int index = pool.CheckMold(itemName, nullptr);
    if (index < 0) {
        return;
    }
    std::vector<engine::Handle<VTRecycler>>& items = pool.pools[static_cast<std::size_t>(index)].items;
    // Destroyed instances are dropped first, so that they don't count towards the wanted number.
    std::erase_if(items, [](const engine::Handle<VTRecycler>& item) { return !item; });
    // Lent instances count as well as free ones: with a count of 5 and 3 alive, 2 are made,
    // numbered 0 and 1. Zero or less makes none.
    const int missing = count - static_cast<int>(items.size());
    for (int number = 0; number < missing; ++number) {
        VTRecycler* recycler = pool.CreateInstance(index, std::string(itemName) + "_" + std::to_string(number), nullptr);
        if (recycler == nullptr) {
            return;
        }
        recycler->Release();
        // Listed directly, without waiting in the queue for the recycle pass.
        pool.List(*recycler);
    }
}

std::vector<engine::SceneObject*> VTPool::GetUsingItems(std::string_view itemName)
{
    VTPool& pool = Instance();
    std::vector<engine::SceneObject*> using_;
    const auto collect = [&using_](const Pool& named) {
        for (const auto& item : named.items) {
            // Asks the instance and not its listed_ flag, because one shown again by its owner is
            // in use while still listed.
            if (item && !item->IsPrepared()) {
                using_.push_back(item->sceneObject());
            }
        }
    };
    // An empty name collects from the pools of all names.
    if (itemName.empty()) {
        for (const auto& [key, index] : pool.byKey) {
            collect(pool.pools[static_cast<std::size_t>(index)]);
        }
    } else if (const Pool* named = pool.Known(itemName)) {
        collect(*named);
    }
    return using_;
}

bool VTPool::IsOccupied(engine::SceneObject* go)
{
    VTRecycler* recycler = go != nullptr ? go->GetComponent<VTRecycler>() : nullptr;
    if (recycler == nullptr) {
        engine::Log::Error("VTPool.IsOccupied: not a pooled object: " + (go != nullptr ? go->name() : std::string("null")));
        return false;
    }
    return recycler->State == VTRecycler::RECYCLE_STATE::OCCUPIED;
}

// Destroys the instances but keeps the pools and their names, so indexes held in ItemRefs stay
// valid and the generation need not change.
void VTPool::DestroyInstances()
{
    for (Pool& pool : pools) {
        for (const auto& item : pool.items) {
            if (item) {
                Unlist(*item);
                // Cleared after Unlist, which needs the index, and before Destroy, so the dying
                // object can't be listed again.
                item->pool_ = -1;
                engine::World::Destroy(item->sceneObject());
            }
        }
        pool.items.clear();
        pool.freeHead = nullptr;
        pool.freeTail = nullptr;
    }
    prepareQueue.clear();
}

void VTPool::Clear()
{
    VTPool& pool = Instance();
    pool.DestroyInstances();
    pool.pools.clear();
    pool.byKey.clear();
    pool.bySpelling.clear();
    // The indexes now point at nothing, so refs resolved earlier must look their names up again.
    ++generation;
}

void VTPool::ClearPool()
{
    Instance().DestroyInstances();
}

std::optional<std::string> VTPool::GetMold(std::string_view itemName)
{
    VTPool& pool = Instance();
    if (const Pool* known = pool.Known(itemName)) {
        return known->templateName;
    }
    const std::string path = pool.templatePath + "/" + std::string(itemName);
    if (!engine::Templates::Has(path)) {
        return std::nullopt;
    }
    // Registers the pool without a copy or instances; a later CheckMold finds it by its key, and
    // the first loan creates an instance.
    pool.AddPool(Lower(itemName), path, nullptr);
    return path;
}

} // namespace Vantrel
