/*
 * Holds the screen builders of each kind for the process and turns them into object trees under
 * three containers. Add fills the lists, BuildContainers walks them once and passes each entry to
 * BuildScreen, and HideScreens works on the containers that walk left behind. A screen therefore
 * has to be added before BuildContainers runs, and HideScreens has to come after it. Clear drops
 * both the builders and the container handles, but destroys no object.
 */
#include "shell/ScreenCatalog.h"

#include <array>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Veil.h"
#include "shell/PopupMotionTable.h"
#include "shell/Scene.h"
#include "shell/UICamera.h"

namespace Vantrel {
namespace {

struct Entry {
    std::string name;
    ScreenCatalog::Builder builder;
};

// The containers are kept as handles, so one that died with its engine scene reads as null and
// HideScreens passes over it.
struct CatalogState {
    std::array<std::vector<Entry>, 3> entries;
    // The containers the last BuildContainers made.
    std::vector<engine::Handle<engine::SceneObject>> containers;
};

// The first use also registers Clear with ProcessState, so a catalog that nobody touched has
// nothing to reset.
CatalogState& Catalog() {
    static CatalogState state;
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&ScreenCatalog::Clear);
    return state;
}

// The enum value is the array index, so ScreenKind has to keep its values 0 to 2 in step with the
// array size.
std::vector<Entry>& Of(ScreenKind kind) { return Catalog().entries[static_cast<std::size_t>(kind)]; }

// This order is also the build order, and so decides which places along x each kind gets.
constexpr std::array<std::pair<ScreenKind, const char*>, 3> kContainers{{
    {ScreenKind::Scene, Scene::kGameSceneName},
    {ScreenKind::Popup, Scene::kPopupWndName},
    {ScreenKind::Overlay, Scene::kUIOverlayName},
}};

}  // namespace

void ScreenCatalog::Add(ScreenKind kind, std::string name, Builder builder) {
    for (Entry& entry : Of(kind)) {
        if (entry.name == name) {
            // Only the builder changes: the entry keeps its place in the list, and so its screen
            // keeps its position.
            entry.builder = std::move(builder);
            return;
        }
    }
    Of(kind).push_back({std::move(name), std::move(builder)});
}

bool ScreenCatalog::Has(ScreenKind kind, std::string_view name) {
    for (const Entry& entry : Of(kind)) {
        if (entry.name == name) return true;
    }
    return false;
}

void ScreenCatalog::Clear() { Catalog() = CatalogState{}; }

engine::SceneObject* ScreenCatalog::BuildScreen(engine::SceneObject& container, const std::string& name,
                                                const Builder& builder, engine::Vec3 position) {
    engine::World::BuildScope scope;
    engine::SceneObject* root = engine::World::Create(name, &container);
    // A world position, so the distance between screens does not depend on where the container
    // stands.
    root->transform().SetPosition(position);

    engine::SceneObject* cam = engine::World::Create(Scene::kCameraChildName, root);
    cam->transform().SetLocalPosition({0, 0, kCameraZ});
    cam->AddComponent<engine::Camera>()->SetClearFlags(engine::CameraClearFlags::DepthOnly);
    // Every screen keeps its whole design frame inside a window of any shape.
    cam->AddComponent<UICamera>()->autoScale = UICamera::AutoScale::FitVisible;

    engine::SceneObject* curtain = engine::World::Create(Scene::kCurtainChildName, root);
    // At z -1 the curtain lies between the camera at -10 and the root's own plane at 0.
    curtain->transform().SetLocalPosition({0, 0, kCurtainZ});
    curtain->AddComponent<engine::BoxCollider>();

    // Calling an empty std::function would throw; a screen without a builder is just a camera and
    // a curtain.
    if (builder) builder(*root);
    return root;
}

void ScreenCatalog::AddDim(engine::SceneObject& popupRoot) {
    engine::SceneObject* dim = engine::World::Create(Scene::kDimChildName, &popupRoot);
    dim->AddComponent<engine::Veil>()->SetColor({0, 0, 0, kDimAlpha});
    dim->SetActive(false);
}

void ScreenCatalog::BuildContainers() {
    // Counts on across all kinds: with 2 scenes and 3 popups the first overlay is number 5 and
    // stands at x = 500.
    int index = 0;
    Catalog().containers.clear();
    for (const auto& [kind, containerName] : kContainers) {
        engine::SceneObject* container = engine::World::Create(containerName);
        Catalog().containers.emplace_back(container);
        for (const Entry& entry : Of(kind)) {
            // Holds the entry by reference, so a builder must not add screens of its own kind
            // while this loop runs: the vector could move its entries.
            const Builder popupBuilder = [&entry](engine::SceneObject& root) {
                if (entry.builder) entry.builder(root);
                PopupMotionTable::Attach(root);
                AddDim(root);
            };
            engine::SceneObject* root = BuildScreen(*container, entry.name,
                                                    kind == ScreenKind::Popup ? popupBuilder : entry.builder,
                                                    {kScreenSpacing * static_cast<float>(index++), 0, 0});
            // Scenes lie at the bottom and clear the screen; popups and overlays draw over them.
            engine::Camera* cam = kind == ScreenKind::Scene ? Scene::GetCamera(root) : nullptr;
            if (cam) cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
        }
    }
}

void ScreenCatalog::HideScreens() {
    for (const auto& container : Catalog().containers) {
        if (!container) continue;
        // Copy: a handler's OnDisable may add or drop children.
        const std::vector<engine::Transform*> roots = container->transform().children();
        for (engine::Transform* root : roots) root->sceneObject()->SetActive(false);
    }
}

}  // namespace Vantrel
