/*
 * Brings the app up and defines its two engine scenes. Start installs input, the screen hooks, the
 * framework template and the shell's screens, then registers the scene builders and loads the boot
 * scene. The builders create the scenes' root objects when the engine runs them, not at
 * registration.
 */
#include "shell/Boot.h"

#include <utility>
#include <vector>

#include "engine/core/EngineScenes.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/storage/Settings.h"
#include "framework/Module.h"
#include "framework/Platform.h"
#include "framework/PlatformContext.h"
#include "shell/AppScreens.h"
#include "shell/Director.h"
#include "shell/EmptyScene.h"
#include "shell/IHandlerBase.h"
#include "shell/IOSSwitch.h"
#include "shell/OrientationObserver.h"
#include "shell/Scene.h"
#include "shell/ScreenCatalog.h"

namespace Vantrel {
namespace {

void BuildBootScene() {
    engine::SceneObject* boot = engine::World::Create("EmptyScene");
    auto* cam = boot->AddComponent<engine::Camera>();
    // EmptyScene receives its camera here, right after both components are on the same object.
    boot->AddComponent<EmptyScene>()->cam = cam;
}

void BuildPlayScene() {
    // The containers come first, so they already exist when the Director component is created.
    ScreenCatalog::BuildContainers();
    engine::World::Create("Director")->AddComponent<Director>();
}

constexpr const char* kAppIdSetting = "platform.appID";
constexpr const char* kPubIdSetting = "platform.pubID";
constexpr const char* kDisplayNameSetting = "platform.appDisplayName";

// The platform component with the build's ids; the subsystems add theirs through
// Module::AddComponents.
void EnsureFrameworkTemplate() {
    // A template registered earlier under this name is kept, and the ids below are then not
    // applied by this function.
    if (engine::Templates::Has(Module::ModuleCntx)) return;
    engine::Templates::Register(Module::ModuleCntx, [](engine::SceneObject& root) {
        auto* platform = root.AddComponent<PlatformContext>();
        // The settings are read when the template is built, not when it is registered, so they may
        // still be filled in between.
        platform->appID = engine::Settings::GetString(kAppIdSetting);
        platform->pubID = engine::Settings::GetString(kPubIdSetting);
        platform->appDisplayName = engine::Settings::GetString(kDisplayNameSetting);
    });
}

// The screens' handlers hear of turns, and switches read the pointer through their screen's
// camera: the top overlay's, else the open popup's, else the current scene's.
void InstallScreenHooks() {
    OrientationObserver::SetBroadcaster([](const char* message, engine::ScreenOrientation orientation) {
        Scene::SendMessage<IHandlerBase>(message, orientation);
    });
    // The order of the tests matters: the overlay flag wins even while a popup is open, and a
    // popup wins over the scene beneath it. The result can be null when no scene is current, so
    // the caller has to allow for that.
    IOSSwitch::SetCameraSource([](bool useOnOverlay) -> engine::Camera* {
        if (useOnOverlay) return Scene::TopOverlayCamera();
        if (Scene::IsPopupOpen()) return Scene::PopupCamera();
        return Scene::CurrentScene() ? Scene::SceneCamera() : nullptr;
    });
}

}  // namespace

void Boot::RegisterEngineScenes() {
    engine::EngineScenes::Register(kBootEngineScene, BuildBootScene);
    engine::EngineScenes::Register(kPlayEngineScene, BuildPlayScene);
}

// Registration precedes use: screens and engine scenes are in place before the first load, whose
// scene is found by its name.
void Boot::Start() {
    Platform::StartDiagnostics();
    engine::Input::Install();
    InstallScreenHooks();
    EnsureFrameworkTemplate();
    AppScreens::Register();
    RegisterEngineScenes();
    // This stays last, because everything the boot scene may reach has to be registered by now.
    engine::EngineScenes::Load(kBootEngineScene);
}

}  // namespace Vantrel
