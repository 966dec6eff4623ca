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

namespace Vantrel {

using Diagnostics::Debugger;

namespace {

VTPool* instance = nullptr;

std::string Lower(std::string_view name)
{
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Destroyed instances (their parent went) leave empty handles behind; they are dropped.
void Prune(std::vector<engine::Handle<VTRecycler>>& pool)
{
    std::erase_if(pool, [](const engine::Handle<VTRecycler>& item) { return !item; });
}

} // namespace

VTPool& VTPool::Instance()
{
    if (instance == nullptr) {
        static std::once_flag resetListener;
        // A reset world takes the instances and the recycle pass with it: start afresh.
        std::call_once(resetListener, [] {
            engine::World::AddResetListener([] { delete std::exchange(instance, nullptr); });
        });
        instance = new VTPool();
        instance->ReadSettings();
        instance->Initialise();
    }
    return *instance;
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
        if (templates.size() == kMaxTemplates) {
            Debugger::LogError("VTPool: more templates listed than " + std::to_string(kMaxTemplates));
            break;
        }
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
        if (molds.count(key) != 0) {
            Debugger::LogError("VTPool: template listed twice in the settings: " + name);
            continue;
        }
        molds[key] = Mold{name, {}};
        pools[key];
    }
    TaskManager::StartCoroutine(RecyclePass());
}

engine::Routine VTPool::RecyclePass()
{
    co_await engine::NextFrame{};
    while (true) {
        if (instance != nullptr) {
            instance->PrepareAbandoned();
        }
        co_await engine::NextFrame{};
    }
}

void VTPool::PrepareAbandoned()
{
    while (!prepareQueue.empty()) {
        if (VTRecycler* recycler = prepareQueue.front().get()) {
            recycler->State = VTRecycler::RECYCLE_STATE::PREPARED;
        }
        prepareQueue.pop_front();
    }
}

const VTPool::Mold* VTPool::CheckMold(std::string_view itemName, engine::SceneObject* parent)
{
    const std::string key = Lower(itemName);
    if (auto known = molds.find(key); known != molds.end()) {
        return &known->second;
    }
    const std::string path = templatePath + "/" + key;
    if (!engine::Templates::Has(path)) {
        Debugger::LogError("VTPool: no template named " + std::string(itemName));
        return nullptr;
    }
    engine::SceneObject* copy = engine::Templates::Instantiate(path, parent);
    if (copy == nullptr) {
        return nullptr;
    }
    copy->SetActive(false);
    copy->SetName(key);
    pools[key];
    return &(molds[key] = Mold{path, copy});
}

VTRecycler* VTPool::CreateInstance(const Mold& mold, const std::string& name, engine::SceneObject* parent)
{
    engine::SceneObject* item = engine::Templates::Instantiate(mold.templateName, parent);
    if (item == nullptr) {
        return nullptr;
    }
    item->SetName(name);
    VTRecycler* recycler = item->GetComponent<VTRecycler>();
    if (recycler == nullptr) {
        Debugger::LogError("VTPool: template " + mold.templateName + " carries no VTRecycler");
        engine::World::Destroy(item);
    }
    return recycler;
}

engine::SceneObject* VTPool::GetItem(std::string_view itemName, engine::SceneObject* parent)
{
    VTPool& pool = Instance();
    const Mold* mold = pool.CheckMold(itemName, parent);
    if (mold == nullptr) {
        return nullptr;
    }
    Pool& items = pool.pools[Lower(itemName)];
    Prune(items);
    auto found = std::find_if(items.begin(), items.end(),
                              [](const engine::Handle<VTRecycler>& item) { return item->IsPrepared(); });
    VTRecycler* recycler = found != items.end() ? found->get() : nullptr;
    if (recycler == nullptr) {
        recycler = pool.CreateInstance(*mold, std::string(itemName), parent);
        if (recycler == nullptr) {
            return nullptr;
        }
        items.emplace_back(recycler);
    } else if (parent != nullptr) {
        recycler->transform().SetParent(&parent->transform());
    }
    recycler->Reset();
    recycler->State = VTRecycler::RECYCLE_STATE::OCCUPIED;
    return recycler->sceneObject();
}

void VTPool::Abandon(engine::SceneObject* go)
{
    VTRecycler* recycler = go != nullptr ? go->GetComponent<VTRecycler>() : nullptr;
    if (recycler == nullptr) {
        Debugger::LogError("VTPool.Abandon: not a pooled object: " + (go != nullptr ? go->name() : std::string("null")));
        return;
    }
    recycler->State = VTRecycler::RECYCLE_STATE::ABANDONED;
    Instance().prepareQueue.emplace_back(recycler);
    recycler->Release();
}

bool VTPool::Contains(std::string_view itemName)
{
    return Instance().molds.count(Lower(itemName)) != 0;
}

void VTPool::WarmUpItem(std::string_view itemName, int count)
{
    VTPool& pool = Instance();
    const Mold* mold = pool.CheckMold(itemName, nullptr);
    if (mold == nullptr) {
        return;
    }
    Pool& items = pool.pools[Lower(itemName)];
    Prune(items);
    const int missing = count - static_cast<int>(items.size());
    for (int number = 0; number < missing; ++number) {
        VTRecycler* recycler = pool.CreateInstance(*mold, std::string(itemName) + "_" + std::to_string(number), nullptr);
        if (recycler == nullptr) {
            return;
        }
        recycler->Release();
        items.emplace_back(recycler);
    }
}

std::vector<engine::SceneObject*> VTPool::GetUsingItems(std::string_view itemName)
{
    VTPool& pool = Instance();
    std::vector<engine::SceneObject*> using_;
    const auto collect = [&using_](const Pool& items) {
        for (const auto& item : items) {
            if (item && !item->IsPrepared()) {
                using_.push_back(item->sceneObject());
            }
        }
    };
    if (itemName.empty()) {
        for (const auto& [name, items] : pool.pools) {
            collect(items);
        }
    } else if (auto named = pool.pools.find(Lower(itemName)); named != pool.pools.end()) {
        collect(named->second);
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

void VTPool::DestroyInstances()
{
    for (auto& [name, items] : pools) {
        for (const auto& item : items) {
            if (item) {
                engine::World::Destroy(item->sceneObject());
            }
        }
        items.clear();
    }
    prepareQueue.clear();
}

void VTPool::Clear()
{
    VTPool& pool = Instance();
    pool.DestroyInstances();
    pool.pools.clear();
    pool.molds.clear();
}

void VTPool::ClearPool()
{
    Instance().DestroyInstances();
}

std::optional<std::string> VTPool::GetMold(std::string_view itemName)
{
    VTPool& pool = Instance();
    const std::string key = Lower(itemName);
    if (auto known = pool.molds.find(key); known != pool.molds.end()) {
        return known->second.templateName;
    }
    const std::string path = pool.templatePath + "/" + std::string(itemName);
    if (!engine::Templates::Has(path)) {
        return std::nullopt;
    }
    pool.molds[key] = Mold{path, {}};
    pool.pools[key];
    return path;
}

} // namespace Vantrel
