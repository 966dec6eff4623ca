// The entry point the launcher calls once, after the preference store and the data folder are
// open: it starts the framework's diagnostics, registers the boot engine scene "Boot" (the
// consent flow of EmptyScene) and the engine scene "Play" (the three screen containers of the
// screen catalogue and the Director), registers the shell's own screens, and loads "Boot".
// From there the frame loop carries the app into "Play" and its first scene.
#pragma once

namespace Vantrel {

class Boot {
public:
    static constexpr const char* kBootEngineScene = "Boot";
    static constexpr const char* kPlayEngineScene = "Play";

    static void Start();
    // The two engine scenes alone (tests build them without the rest of Start).
    static void RegisterEngineScenes();
};

}  // namespace Vantrel
