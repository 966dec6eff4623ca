// The screens the engine scene "Play" holds, registered by the subsystems that own them: each
// is a builder by name under one of the three containers ("GameScene", "PopupWnd",
// "UIOverlay"). BuildContainers, run by the "Play" scene builder, makes the containers and
// under them one root per screen in registration order: named after the screen, placed apart
// from the others so each camera sees only its own screen, with a child "cam" (the screen's
// camera, depth 0) and a child "curtain" (a box collider in front of the contents, on: a
// screen takes input only once the manager has shown it).
// The builder then adds the handler and the contents; a popup then gets the motion of its
// row in PopupMotionTable and a child "dim" (an inactive veil that PopupStack puts just under
// the popup's camera while it is the top popup). Every root is built active, so that its components wake with the
// scene; HideScreens then deactivates them all, before any frame can show a screen that
// nobody opened. A later registration of a name replaces the earlier one. Main thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "shell/ScreenKind.h"

namespace Vantrel {

class ScreenCatalog {
public:
    using Builder = std::function<void(engine::SceneObject& root)>;

    // World distance between two screen roots along x.
    static constexpr float kScreenSpacing = 100.0f;
    static constexpr float kCameraZ = -10.0f;
    static constexpr float kCurtainZ = -1.0f;
    // How dark a popup makes what lies below it, as an alpha of black.
    static constexpr float kDimAlpha = 0.55f;

    static void Add(ScreenKind kind, std::string name, Builder builder);
    static bool Has(ScreenKind kind, std::string_view name);
    static void Clear();

    static void BuildContainers();
    // Deactivates every screen root that the last BuildContainers made.
    static void HideScreens();
    // One screen root with its "cam" and "curtain", under `container`, built by `builder`.
    static engine::SceneObject* BuildScreen(engine::SceneObject& container, const std::string& name,
                                            const Builder& builder, engine::Vec3 position);
    static void AddDim(engine::SceneObject& popupRoot);
};

}  // namespace Vantrel
