/*
 * Keeps one handle to the framework's object and a named list of builders that add components to
 * it. Builders have to be added before Init, which runs them once; one added afterwards is stored
 * but not run.
 */
#include "framework/Module.h"

#include "engine/core/EngineScenes.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Templates.h"
#include "framework/Debugger.h"

#include <vector>

namespace Vantrel {
namespace {

engine::Handle<engine::SceneObject>& HolderHandle()
{
    static engine::Handle<engine::SceneObject> holder;
    return holder;
}

std::vector<std::pair<std::string, Module::ComponentBuilder>>& Builders()
{
    static std::vector<std::pair<std::string, Module::ComponentBuilder>> builders;
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&Module::ClearComponents);
    return builders;
}

} // namespace

void Module::AddComponents(const std::string& name, ComponentBuilder builder)
{
    // A list searched by name, not a map, because the order matters: adding A, B and then A again
    // still builds A before B.
    for (auto& [added, build] : Builders()) {
        if (added == name) {
            build = std::move(builder);
            return;
        }
    }
    Builders().emplace_back(name, std::move(builder));
}

void Module::ClearComponents()
{
    Builders().clear();
}

void Module::Init()
{
    if (HolderHandle()) {
        engine::Log::Warning("Multiple Module cctor() called");
        return;
    }
    engine::SceneObject* holder = engine::Templates::Has(ModuleCntx) ? engine::Templates::Instantiate(ModuleCntx) : nullptr;
    if (!holder) {
        // The handle stays empty on this path, so a later Init can try again.
        engine::Log::Error(std::string("No ") + ModuleCntx + ".prefab found in Resources folder!");
        return;
    }
    holder->transform().SetLocalPosition(engine::Vec3{});
    holder->transform().SetLocalEulerAngles(engine::Vec3{});
    holder->SetName(HOLDER_NAME);
    engine::EngineScenes::DontDestroyOnLoad(holder);
    // Set before the builders run, so they can already use Holder(); code that runs during
    // Instantiate cannot. A builder must not add another one, as that could move the list under
    // this loop.
    HolderHandle() = holder;
    for (const auto& [name, build] : Builders())
        build(*holder);
}

engine::SceneObject* Module::Holder()
{
    engine::SceneObject* holder = HolderHandle().get();
    Diagnostics::Debugger::Assert(holder != nullptr);
    return holder;
}

} // namespace Vantrel
