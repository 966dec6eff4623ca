/*
 * Builds the demo scene out of code alone, with one helper for each part. BuildDemoScene makes the
 * camera first, because the draggable block needs it to turn pointer positions into world points;
 * the board, title and effects do not depend on each other. Nothing is returned: the objects are
 * made through World::Create, and the pointer callbacks reach theirs again through handles.
 */
#include "app/DemoScene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/EventTrigger.h"
#include "engine/render/Camera.h"
#include "engine/render/ClipAnimator.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace {

using namespace engine;

constexpr float kCameraHalfHeight = 12.0f;
constexpr float kTileGap = 1.52f;
constexpr float kTileScale = 1.33f;
constexpr int kBoardSide = 4;
// StarMesh turns this into an int before doubling it, so only whole numbers make sense here.
constexpr float kStarPoints = 5;
const char* const kColours[] = {"blue", "green", "mint", "orange", "pink", "red", "violet"};

Camera* MakeCamera() {
    SceneObject* object = World::Create("Main Camera");
    object->SetTag(Camera::kMainCameraTag);
    object->transform().SetPosition({0, 0, -10});
    auto* camera = object->AddComponent<Camera>();
    camera->SetOrthographicSize(kCameraHalfHeight);
    camera->SetBackgroundColor({0.09f, 0.13f, 0.27f, 1});
    return camera;
}

// The object takes the sprite's name. Without a parent the local position is the world position.
SpriteRenderer* MakeSprite(const std::string& sprite, Vec3 position, float scale, SceneObject* parent = nullptr) {
    SceneObject* object = World::Create(sprite, parent);
    object->transform().SetLocalPosition(position);
    object->transform().SetLocalScale({scale, scale, 1});
    return object->AddComponent<SpriteRenderer>(sprite);
}

void MakeBoard() {
    SceneObject* board = World::Create("Board");
    // The tiles count from the lower left one, so the board moves left by half the span of its
    // centres: 1.52 * 3 * 0.5 = 2.28. The columns then run from x -2.28 to 2.28, centred on 0.
    board->transform().SetPosition({-kTileGap * (kBoardSide - 1) * 0.5f, 1, 0});
    // The background goes back by the same 2.28 to sit in the middle of the tiles, and lies at z
    // 1, behind them as seen from the camera at z -10.
    SpriteRenderer* background = MakeSprite("board_bg", {kTileGap * (kBoardSide - 1) * 0.5f, kTileGap * (kBoardSide - 1) * 0.5f, 1}, 1, board);
    background->SetDrawMode(SpriteDrawMode::Sliced);
    background->SetSize({kTileGap * kBoardSide + 0.6f, kTileGap * kBoardSide + 0.6f});
    for (int r = 0; r < kBoardSide; ++r) {
        for (int c = 0; c < kBoardSide; ++c) {
            // Leaves six cells empty: (0,0), (0,3), (1,1), (2,2), (3,0) and (3,3) as row and
            // column. The cell at row 1, column 2 gives 5 % 3 = 2, so it is filled, and its colour
            // index 6 makes it violet.
            const bool filled = (r + 2 * c) % 3 != 0;
            const std::string sprite = filled ? std::string("block_") + kColours[(r * kBoardSide + c) % 7] : "board_tile";
            MakeSprite(sprite, {kTileGap * c, kTileGap * r, 0}, kTileScale, board);
        }
    }
    // Column 1, row 2 already holds a mint block; z -0.1 puts the star just in front of it.
    MakeSprite("block_star", {kTileGap, kTileGap * 2, -0.1f}, kTileScale, board);
}

void MakeTitle() {
    SceneObject* object = World::Create("Title");
    object->transform().SetPosition({0, 9.5f, 0});
    auto* text = object->AddComponent<TextRenderer>("Block Puzzle");
    text->SetSize(1.6f);
    text->SetBold(true);
    text->SetOutline(0.12f, {0.2f, 0.1f, 0.35f, 1});
    SceneObject* hint = World::Create("Hint");
    hint->transform().SetPosition({0, -10.5f, 0});
    hint->AddComponent<TextRenderer>("Drag the gold block")->SetSize(0.8f);
}

// A five-pointed star as a fan of triangles, yellow at the centre and orange at the tips.
std::shared_ptr<Mesh> StarMesh(float outer, float inner) {
    std::vector<Vec3> vertices{{0, 0, 0}};
    std::vector<Color> colours{{1, 0.95f, 0.4f, 1}};
    std::vector<int> triangles;
    const int corners = static_cast<int>(kStarPoints) * 2;
    for (int i = 0; i < corners; ++i) {
        // Starts at the top and goes clockwise in steps of 36 degrees, with even corners on the
        // outer radius and odd ones on the inner.
        const float angle = math::kPi * 0.5f - static_cast<float>(i) * 2.0f * math::kPi / static_cast<float>(corners);
        const float r = i % 2 == 0 ? outer : inner;
        vertices.push_back({r * std::cos(angle), r * std::sin(angle), 0});
        colours.push_back(i % 2 == 0 ? Color{1, 0.45f, 0.1f, 1} : Color{1, 0.8f, 0.2f, 1});
        // Vertex 0 is the centre, so corner i is vertex 1 + i. The remainder closes the fan: the
        // last triangle, for i = 9, is 0, 10, 1.
        triangles.insert(triangles.end(), {0, 1 + i, 1 + (i + 1) % corners});
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetColors(std::move(colours));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

void MakeEffects() {
    SceneObject* star = World::Create("Star Mesh");
    star->transform().SetPosition({-4.5f, -6.5f, 0});
    star->AddComponent<MeshRenderer>(StarMesh(1.4f, 0.6f));

    SceneObject* sparkles = World::Create("Sparkles");
    sparkles->transform().SetPosition({4.5f, -6.5f, 0});
    auto* emitter = sparkles->AddComponent<ParticleEmitter>();
    emitter->SetRate(24);
    emitter->SetLifetime(1.2f);
    emitter->SetSpeed(0.8f, 2.0f);
    emitter->SetSize(0.5f, 0.1f);
    // The end colour has alpha 0, so the sparkles fade out instead of vanishing at once.
    emitter->SetColorOverLife({1, 0.9f, 0.3f, 1}, {1, 0.4f, 0.8f, 0});

    SpriteRenderer* blinking = MakeSprite("block_star", {0, -6.5f, 0}, 1.5f);
    auto* clips = blinking->gameObject()->AddComponent<ClipAnimator>();
    clips->AddClip({"animation", 1.2f, true, {"block_star", "block_star_gold", "star", "block_star_gold"}});
    clips->Play("animation");
}

// The gold block: follows the pointer's world point while it is dragged.
void MakeDraggable(Camera* camera) {
    SpriteRenderer* block = MakeSprite("block_gold", {0, -3.5f, -1}, kTileScale);
    SceneObject* object = block->gameObject();
    object->AddComponent<BoxCollider>(Vec3{1.1f, 1.1f, 1});
    auto* trigger = object->AddComponent<EventTrigger>();
    // The callbacks hold handles, not pointers, and check them on each event, so they do nothing
    // once the block or the camera is gone.
    Handle<SceneObject> handle(object);
    Handle<Camera> view(camera);
    auto follow = [handle, view](const PointerEventData& data) {
        SceneObject* target = handle.get();
        Camera* cam = view.get();
        if (!target || !cam) return;
        const Vec3 world = cam->ScreenToWorldPoint({data.position.x, data.position.y, 0});
        // The block's centre jumps to the pointer, with no offset kept from where it was grabbed.
        // Its own z of -1 is kept, so it stays in front of the board.
        target->transform().SetPosition({world.x, world.y, target->transform().position().z});
    };
    trigger->Add(PointerEventType::Drag, follow);
    trigger->Add(PointerEventType::Down, [handle](const PointerEventData&) {
        if (SceneObject* target = handle.get()) target->transform().SetLocalScale({kTileScale * 1.15f, kTileScale * 1.15f, 1});
    });
    trigger->Add(PointerEventType::Up, [handle](const PointerEventData&) {
        if (SceneObject* target = handle.get()) target->transform().SetLocalScale({kTileScale, kTileScale, 1});
    });
}

}  // namespace

void BuildDemoScene() {
    Camera* camera = MakeCamera();
    MakeBoard();
    MakeTitle();
    MakeEffects();
    MakeDraggable(camera);
}
