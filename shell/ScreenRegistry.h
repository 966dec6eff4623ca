// The scene manager's three registries of screen roots by name (scenes, popups, overlays).
// Build finds each kind's container (the active object whose name contains "GameScene",
// "PopupWnd" or "UIOverlay"), registers its direct children under their names, deactivates
// them and raises the popups' base camera depth above every scene and overlay camera. Names
// match exactly. The registries own nothing: the roots die with their engine scene. Main thread.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "shell/ScreenKind.h"

namespace Vantrel {

class ScreenRegistry {
public:
    // False (with an error line, and no registry changed) when a container is missing.
    static bool Build();
    // The registered root, or null.
    static engine::SceneObject* Find(ScreenKind kind, std::string_view name);
    // The registered root, or null with the key-not-found error logged for `caller`.
    static engine::SceneObject* Lookup(ScreenKind kind, std::string_view name, std::string_view caller);
    // Registers an extra root under its own name and deactivates it; false when the name is taken.
    static bool Register(ScreenKind kind, engine::SceneObject& root);
    static std::vector<std::string> Names(ScreenKind kind);
    // Registered overlay roots that are active now, in name order.
    static std::vector<engine::SceneObject*> ActiveOverlays();
    static std::vector<engine::SceneObject*> RegisteredOverlays();

    // Camera depth of a popup that opens with none below it.
    static float popupBaseDepth();

    // Forgets every screen and the popup depth, as before the first build.
    static void Reset();

private:
    using Registry = std::map<std::string, engine::Handle<engine::SceneObject>, std::less<>>;
    static Registry& Of(ScreenKind kind);
    static engine::SceneObject* FindContainer(const char* namePart);
    static void Fill(ScreenKind kind, engine::SceneObject& container);
};

}  // namespace Vantrel
