// The description of the app's engine scenes and the screens each one holds (its scene roots
// and popup roots), read from the packed JSON text "SceneGraph". The automation server sends it
// to test drivers; nothing else reads it. Read anew at every Get(); nothing is cached.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/JsonFields.h"

namespace VTCommon {

class SceneGraph {
public:
    static constexpr const char* kFullTypeName = "VTCommon.SceneGraph";
    static constexpr const char* kResourceName = "SceneGraph";
    // The packed text lists a handful of scenes; anything far larger is not ours.
    static constexpr std::size_t kMaxTextBytes = 256 * 1024;

    // One engine scene: its name and the names of its scene and popup roots.
    struct EmberScene {
        static constexpr const char* kFullTypeName = "VTCommon.SceneGraph.EmberScene";

        std::string name;
        std::vector<std::string> scenes;
        std::vector<std::string> popups;

        static const puzzle::JsonFields<EmberScene>& Fields();
    };

    std::vector<EmberScene> uScenes;

    // The graph, or none (logged) when the resource is missing or cannot be read.
    static std::optional<SceneGraph> Get();

    static const puzzle::JsonFields<SceneGraph>& Fields();

private:
    static std::optional<SceneGraph> Parse(const std::string& text);
};

}  // namespace VTCommon
