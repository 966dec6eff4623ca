/*
 * Grows one shared shape until it covers the view. Show and Hide both pass through SInit, which
 * builds the rig when there is none and measures its camera, then through ChooseShape, which picks
 * what to grow, and end in a scale tween towards the measured amount. They share one RigState, so
 * a chosen shape stays until a later call changes it. Hide's completion switches the rig off, and
 * Show switches it on again.
 */
#include "shell/GUISceneSpotlight.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"

namespace Vantrel {
namespace {

constexpr engine::Vec3 kRigPosition{0, 0, -150};
constexpr engine::Vec3 kImageSpotPosition{0, 0, 5};
// Fan puts a corner straight up and the corners are 60 degrees apart, so a turn of 30 brings a
// flat side to the top.
constexpr engine::Vec3 kHexagonTurn{0, 0, 30};
constexpr float kPlaneDepth = 0.1f;
constexpr int kCirclePoints = 30;
constexpr int kStarPoints = 10;
constexpr int kHexagonPoints = 6;
// At full scale the notches still lie one view diagonal from the spot's centre, while the corners
// of a view centred on it are only half a diagonal away.
constexpr float kStarInnerRadius = 0.5f;

struct RigState {
    engine::Handle<engine::SceneObject> spotlight;
    engine::Handle<engine::SceneObject> plane;
    engine::Handle<engine::SceneObject> spot;
    engine::Handle<engine::SceneObject> spotImg;
    engine::Handle<engine::Camera> cam;
    float amount = 0;
};

RigState& State() {
    static RigState rig;
    return rig;
}

engine::SceneObject* Child(engine::SceneObject& parent, const char* name) {
    engine::Transform* child = parent.transform().Find(name);
    return child ? child->sceneObject() : nullptr;
}

}  // namespace

// Spaces the points evenly and puts the odd ones at innerRadius, so a star needs an even count: 10
// points give five tips and five notches, 36 degrees apart.
std::shared_ptr<engine::Mesh> GUISceneSpotlight::Fan(int points, float innerRadius) {
    std::vector<engine::Vec3> vertices{engine::Vec3::Zero()};
    const double step = 2.0 * std::numbers::pi / points;
    for (int k = 0; k < points; ++k) {
        const float radius = (k % 2 == 1) ? innerRadius : 1.0f;
        const double angle = step * k;
        vertices.push_back({radius * static_cast<float>(std::sin(angle)), radius * static_cast<float>(std::cos(angle)), 0});
    }
    std::vector<int> triangles;
    // Each triangle joins the centre to two neighbouring rim points, and the last closes the ring:
    // 6 points end with {0, 5, 6} and {0, 6, 1}.
    for (int k = 1; k <= points; ++k) {
        triangles.insert(triangles.end(), {0, k, k == points ? 1 : k + 1});
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

std::shared_ptr<engine::Mesh> GUISceneSpotlight::CircleMesh() { return Fan(kCirclePoints, 1.0f); }
std::shared_ptr<engine::Mesh> GUISceneSpotlight::StarMesh() { return Fan(kStarPoints, kStarInnerRadius); }
std::shared_ptr<engine::Mesh> GUISceneSpotlight::HexagonMesh() { return Fan(kHexagonPoints, 1.0f); }

engine::SceneObject* GUISceneSpotlight::Rig() { return State().spotlight.get(); }
engine::SceneObject* GUISceneSpotlight::Spot() { return State().spot.get(); }
float GUISceneSpotlight::amount() { return State().amount; }

// Records the rig only after plane, spot and camera are all found, so true means amount is
// measured; on false, Show and Hide do nothing.
bool GUISceneSpotlight::SInit() {
    RigState& rig = State();
    if (rig.spotlight) return true;
    engine::SceneObject* spotlight = engine::Templates::Instantiate(kTemplateName);
    if (!spotlight) return false;
    spotlight->SetName(kSpotlightTag);
    engine::SceneObject* plane = Child(*spotlight, "plane");
    engine::SceneObject* spot = Child(*spotlight, "spot");
    engine::SceneObject* camObject = Child(*spotlight, "cam");
    engine::Camera* cam = camObject ? camObject->GetComponent<engine::Camera>() : nullptr;
    if (!plane || !spot || !cam) {
        engine::Log::Error("GUISceneSpotlight : the template \"Spotlight\" lacks plane, spot or cam");
        return false;
    }
    spotlight->transform().SetLocalPosition(kRigPosition);
    const float nearPlane = cam->nearClipPlane();
    // Opposite view corners at the near plane give the world extent: 8 by 6 has the diagonal 10,
    // hence an amount of 20.
    const engine::Vec3 size =
        cam->ViewportToWorldPoint({1, 1, nearPlane}) - cam->ViewportToWorldPoint({0, 0, nearPlane});
    rig.amount = 2.0f * std::sqrt(size.x * size.x + size.y * size.y);
    plane->transform().SetLocalScale({size.x, size.y, kPlaneDepth});
    rig.spotlight = spotlight;
    rig.plane = plane;
    rig.spot = spot;
    rig.cam = cam;
    return true;
}

engine::SceneObject* GUISceneSpotlight::ImageSpot() {
    RigState& rig = State();
    if (!rig.spotImg) {
        engine::SceneObject* image = engine::Templates::Instantiate(kImageSpotTemplate, rig.spotlight.get());
        if (!image) return nullptr;
        image->transform().SetLocalPosition(kImageSpotPosition);
        rig.spotImg = image;
    }
    return rig.spotImg.get();
}

// "Custom" replaces the spot object itself, while the other modes swap the current spot's mesh. If
// the image cannot be made the previous spot stays, and an unknown mode keeps the previous mesh.
void GUISceneSpotlight::ChooseShape(const std::string& mode) {
    RigState& rig = State();
    if (mode == "Custom") {
        if (engine::SceneObject* image = ImageSpot()) rig.spot = image;
        return;
    }
    // Once the image spot is in use it serves every mode.
    if (rig.spotImg && rig.spot == rig.spotImg) return;
    auto* renderer = rig.spot ? rig.spot->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer) return;
    if (mode == "StarSpotlight") {
        renderer->SetMesh(StarMesh());
    } else if (mode == "Spotlight") {
        renderer->SetMesh(CircleMesh());
    } else if (mode == "HexagonSpotlight") {
        renderer->SetMesh(HexagonMesh());
        rig.spot->transform().SetLocalEulerAngles(kHexagonTurn);
    }
}

void GUISceneSpotlight::Show(float sec, const std::string& mode) {
    if (!SInit()) return;
    RigState& rig = State();
    rig.spotlight->SetActive(true);
    ChooseShape(mode);
    if (rig.spot) engine::Tween::Scale(*rig.spot, engine::Vec3{rig.amount, rig.amount, 1}, sec);
}

void GUISceneSpotlight::Hide(float sec, const std::string& mode) {
    if (!SInit()) return;
    RigState& rig = State();
    ChooseShape(mode);
    if (!rig.spot) return;
    engine::Tween::Scale(*rig.spot, engine::Vec3{rig.amount, rig.amount, 1}, sec)
        .SetEase(engine::Ease::InQuad)
        .OnComplete([] {
            // Looks the rig up again, since its objects may be gone when the tween ends.
            RigState& done = State();
            if (done.spotlight) done.spotlight->SetActive(false);
            if (done.spot) done.spot->transform().SetLocalScale(engine::Vec3::Zero());
        });
}

}  // namespace Vantrel
