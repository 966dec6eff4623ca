#include "puzzle/ContextPool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "puzzle/ContextHolderBase.h"

namespace puzzle {

// Never destroyed: holders with static lifetime leave the list while the program exits, after
// a function-local list would already be gone.
std::vector<ContextHolderBase*>& ContextPool::instances()
{
    static auto* registered = new std::vector<ContextHolderBase*>();
    return *registered;
}

const std::vector<ContextHolderBase*>& ContextPool::list()
{
    return instances();
}

void ContextPool::Reset()
{
    instances().clear();
}

void ContextPool::Add(ContextHolderBase* holder)
{
    instances().push_back(holder);
}

void ContextPool::Remove(ContextHolderBase* holder)
{
    std::erase(instances(), holder);
}

std::vector<ContextHolderBase*> ContextPool::Snapshot()
{
    return instances();
}

bool ContextPool::IsRegistered(const ContextHolderBase* holder)
{
    return std::find(instances().begin(), instances().end(), holder) != instances().end();
}

// Loading a record can make or destroy holders, so the walk goes over a copy of the list and
// skips holders that left it meanwhile.
void ContextPool::LoadAllContext()
{
    engine::Log::Info("LoadAllContext");
    for (ContextHolderBase* holder : Snapshot()) {
        if (IsRegistered(holder)) {
            holder->LoadContext();
        }
    }
}

void ContextPool::SaveAllContext()
{
    engine::Log::Info("SaveAllContext");
    for (ContextHolderBase* holder : Snapshot()) {
        if (IsRegistered(holder)) {
            holder->SaveContext();
        }
    }
}

} // namespace puzzle
