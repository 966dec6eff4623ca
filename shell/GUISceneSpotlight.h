// The spotlight rig of the spotlight transitions: an instance of the template "Spotlight"
// (children "plane", "spot" carrying a mesh renderer, and "cam") made at first use and kept
// inactive between uses. Show grows the spot (a circle, star or hexagon fan, or the image
// spot of "transition/spotImg") to twice the view's diagonal; Hide grows it the same way with
// an in-quadratic ease, then hides the rig and shrinks the spot to nothing. Main thread.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Camera;
class Mesh;
}

namespace Vantrel {

class GUISceneSpotlight {
public:
    static constexpr const char* kSpotlightTag = "spotlightTransition";
    static constexpr const char* kTemplateName = "Spotlight";
    static constexpr const char* kImageSpotTemplate = "transition/spotImg";

    static void Show(float sec, const std::string& mode);
    static void Hide(float sec, const std::string& mode);

    // The spot shapes: fans around vertex 0 at the origin, points clockwise from straight up.
    static std::shared_ptr<engine::Mesh> CircleMesh();
    static std::shared_ptr<engine::Mesh> StarMesh();
    static std::shared_ptr<engine::Mesh> HexagonMesh();

    // The rig while it lives (inactive between uses); null before the first use.
    static engine::SceneObject* Rig();
    static engine::SceneObject* Spot();
    static float amount();

private:
    static bool SInit();
    static void ChooseShape(const std::string& mode);
    static engine::SceneObject* ImageSpot();
    static std::shared_ptr<engine::Mesh> Fan(int points, float innerRadius);
};

}  // namespace Vantrel
