// Fills the level editor's hooks on the shell: the bounds of an object, the scene change, and
// the running game read back through the gameplay's boot hooks (looked up at each call, so
// hooks the gameplay installs later are the ones used). Installed with the editor's scene.
#pragma once

namespace Vantrel {

class EditorShellHooks {
public:
    static void Install();
};

}  // namespace Vantrel
