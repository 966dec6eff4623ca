/*
 * Keeps three name-to-root maps and the camera depth at which popups start. Build first finds all
 * containers and only then lets Fill replace the maps, so a failed build leaves the former state
 * whole. The maps hold handles, so an entry can outlive its object; the queries treat such an
 * entry as absent. Fill and Build share the popup depth: Fill raises it to the highest camera
 * found, and Build then lifts it above that.
 */
#include "shell/ScreenRegistry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "shell/Scene.h"

namespace Vantrel {
namespace {

// The transparent comparator std::less<> lets Find search with a string_view without building a
// string.
struct Registries {
    std::array<std::map<std::string, engine::Handle<engine::SceneObject>, std::less<>>, 3> byKind;
    float popupBaseDepth = 0;
};

Registries& State() {
    static Registries registries;
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&ScreenRegistry::Reset);
    return registries;
}

const char* ContainerPart(ScreenKind kind) {
    switch (kind) {
        case ScreenKind::Scene: return Scene::kGameSceneName;
        case ScreenKind::Popup: return Scene::kPopupWndName;
        case ScreenKind::Overlay: return Scene::kUIOverlayName;
    }
    return "";
}

constexpr std::array<ScreenKind, 3> kBuildOrder{ScreenKind::Scene, ScreenKind::Popup, ScreenKind::Overlay};

}  // namespace

void ScreenRegistry::Reset() { State() = Registries{}; }

ScreenRegistry::Registry& ScreenRegistry::Of(ScreenKind kind) {
    return State().byKind[static_cast<std::size_t>(kind)];
}

// The name only has to contain the part, and with several matches the first one FindAll returns
// wins.
engine::SceneObject* ScreenRegistry::FindContainer(const char* namePart) {
    const std::string part(namePart);
    const auto found = engine::World::FindAll(
        [&part](const engine::SceneObject& object) { return object.name().find(part) != std::string::npos; });
    return found.empty() ? nullptr : found.front();
}

void ScreenRegistry::Fill(ScreenKind kind, engine::SceneObject& container) {
    Registry& registry = Of(kind);
    registry.clear();
    // Copy: deactivating a child does not reorder them, but keep the walk independent of it.
    const std::vector<engine::Transform*> children = container.transform().children();
    for (engine::Transform* child : children) {
        engine::SceneObject* root = child->sceneObject();
        // Of two children with the same name the later one takes the entry, yet both are
        // deactivated.
        registry[root->name()] = root;
        root->SetActive(false);
        // Popup cameras do not count, since the depth sought is the one popups must start above.
        if (kind == ScreenKind::Popup) continue;
        if (engine::Camera* cam = Scene::GetCamera(root)) {
            // The maximum starts from the stored value, 0 after a Reset, so cameras with a
            // negative depth never pull it below that.
            State().popupBaseDepth = std::max(State().popupBaseDepth, cam->depth());
        }
    }
}

bool ScreenRegistry::Build() {
    std::array<engine::SceneObject*, 3> containers{};
    for (ScreenKind kind : kBuildOrder) {
        engine::SceneObject* container = FindContainer(ContainerPart(kind));
        if (!container) {
            engine::Log::Error(std::string("ArgumentOutOfRangeException: no active container named *")
                               + ContainerPart(kind) + "* to register screens from");
            return false;
        }
        containers[static_cast<std::size_t>(kind)] = container;
    }
    // A separate pass, because Fill clears its map: filling during the search would lose
    // registered screens when a later container is missing.
    for (ScreenKind kind : kBuildOrder) Fill(kind, *containers[static_cast<std::size_t>(kind)]);
    // Gives the next whole number above the highest camera: 2.5 becomes 3, and 3 becomes 4.
    State().popupBaseDepth = std::trunc(State().popupBaseDepth + 1.0f);
    return true;
}

// Null has two causes: the name was never registered, or its object has since been destroyed.
engine::SceneObject* ScreenRegistry::Find(ScreenKind kind, std::string_view name) {
    const Registry& registry = Of(kind);
    const auto it = registry.find(name);
    return it == registry.end() ? nullptr : it->second.get();
}

engine::SceneObject* ScreenRegistry::Lookup(ScreenKind kind, std::string_view name, std::string_view caller) {
    if (engine::SceneObject* root = Find(kind, name)) return root;
    engine::Log::Error("KeyNotFoundException: The given key '" + std::string(name)
                       + "' was not present in the dictionary. (" + std::string(caller) + ")");
    return nullptr;
}

bool ScreenRegistry::Register(ScreenKind kind, engine::SceneObject& root) {
    Registry& registry = Of(kind);
    // A name whose former root is dead counts as free, and the new root takes over its entry.
    if (const auto it = registry.find(root.name()); it != registry.end() && it->second) {
        engine::Log::Error("'" + root.name() + "' is already registered.");
        return false;
    }
    registry[root.name()] = &root;
    root.SetActive(false);
    return true;
}

// Names come out sorted, as the map keeps them, and those of destroyed roots are left out.
std::vector<std::string> ScreenRegistry::Names(ScreenKind kind) {
    std::vector<std::string> names;
    for (const auto& [name, root] : Of(kind)) {
        if (root) names.push_back(name);
    }
    return names;
}

// The result holds plain pointers, good only while the roots live, so ask again rather than keep
// the list.
std::vector<engine::SceneObject*> ScreenRegistry::RegisteredOverlays() {
    std::vector<engine::SceneObject*> overlays;
    for (const auto& [name, root] : Of(ScreenKind::Overlay)) {
        if (root) overlays.push_back(root.get());
    }
    return overlays;
}

std::vector<engine::SceneObject*> ScreenRegistry::ActiveOverlays() {
    std::vector<engine::SceneObject*> overlays = RegisteredOverlays();
    // Tests the whole parent chain: a root switched on under an inactive container is not listed.
    std::erase_if(overlays, [](engine::SceneObject* root) { return !root->activeInHierarchy(); });
    return overlays;
}

float ScreenRegistry::popupBaseDepth() { return State().popupBaseDepth; }

}  // namespace Vantrel
