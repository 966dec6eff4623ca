/*
 * Builds the trophy as a small tree under the scene's root: a backdrop carrying the glow, a node
 * carrying the cup, and two gold texts. Child creates each object at a position local to its
 * parent, and Build hangs a renderer on it with a draw order from 40 to 43, so the layers stack
 * the same way whatever order they are created in. Build then hands the controller the parts and
 * switches off the top object, which hides everything below it.
 */
#include "gameplay/TrophyLayout.h"

#include <string>

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "gameplay/Tavlor.h"

namespace Vantrel {

namespace {

using engine::SceneObject;

constexpr engine::Color kGold{1.0f, 0.84f, 0.24f, 1.0f};
constexpr engine::Vec3 kTrophyAt{0, 1.2f, -3.0f};
constexpr engine::Vec2 kBackdropSize{16.0f, 24.0f};
constexpr float kBackdropAlpha = 0.6f;
constexpr float kGlowScale = 9.0f;
constexpr float kGlowAlpha = 0.55f;
constexpr float kCupScale = 7.0f;
constexpr engine::Vec3 kRibbonAt{0, -3.9f, -0.2f};
constexpr float kRibbonSize = 1.4f;
constexpr engine::Vec3 kNewAt{2.6f, 2.6f, -0.2f};
constexpr float kNewSize = 0.9f;
// Above the board's cells, the pieces and the flying stars.
constexpr int kBackdropOrder = 40;
constexpr int kGlowOrder = 41;
constexpr int kCupOrder = 42;
constexpr int kTextOrder = 43;

SceneObject* Child(SceneObject& parent, const char* name, engine::Vec3 at = {}) {
    SceneObject* child = engine::World::Create(name, &parent);
    child->transform().SetLocalPosition(at);
    return child;
}

engine::TextRenderer* AddText(SceneObject& parent, const char* name, const std::string& text, engine::Vec3 at,
                              float size) {
    auto* renderer = Child(parent, name, at)->AddComponent<engine::TextRenderer>(text);
    renderer->SetSize(size);
    renderer->SetAnchor(engine::TextAnchor::MiddleCenter);
    renderer->SetAlignment(engine::TextAlignment::Center);
    renderer->SetColor(kGold);
    renderer->SetSortingOrder(kTextOrder);
    return renderer;
}

}  // namespace

// Each call creates a new tree and overwrites the controller's pointers, so a second call would
// leave the first trophy in the scene with nothing here pointing to it.
void TrophyLayout::Build(SceneObject& root, Tavlor& tavlor) {
    SceneObject* trophy = Child(root, "trophy", kTrophyAt);
    SceneObject* backdrop = Child(*trophy, "trophyBG");
    auto* dim = backdrop->AddComponent<engine::SpriteRenderer>("black");
    dim->SetDrawMode(engine::SpriteDrawMode::Sliced);
    // The size is set on the renderer and not as a scale, so the glow, a child of the backdrop, is
    // not stretched with it.
    dim->SetSize(kBackdropSize);
    dim->SetAlpha(kBackdropAlpha);
    dim->SetSortingOrder(kBackdropOrder);
    SceneObject* glow = Child(*backdrop, "glow", {0, 0, -0.1f});
    glow->transform().SetLocalScale({kGlowScale, kGlowScale, 1});
    auto* shine = glow->AddComponent<engine::SpriteRenderer>("glow");
    shine->SetColor({kGold.r, kGold.g, kGold.b, kGlowAlpha});
    shine->SetSortingOrder(kGlowOrder);

    SceneObject* node = Child(*trophy, "trophyNode", {0, 0, -0.2f});
    SceneObject* cup = Child(*node, "cup");
    // The scale sits on the cup, leaving its node at 1: a node scaled to 0.5 shows the cup at 3.5.
    cup->transform().SetLocalScale({kCupScale, kCupScale, 1});
    auto* cupSprite = cup->AddComponent<engine::SpriteRenderer>("icon_cup");
    cupSprite->SetColor(kGold);
    cupSprite->SetSortingOrder(kCupOrder);

    tavlor.trophy = trophy;
    tavlor.trophyBG = backdrop;
    tavlor.trophyNode = node;
    tavlor.ribbonTitle = AddText(*trophy, "ribbonTitle", "NEW BEST!", kRibbonAt, kRibbonSize);
    tavlor.newText = AddText(*trophy, "newText", "NEW", kNewAt, kNewSize);
    trophy->SetActive(false);
}

}  // namespace Vantrel
