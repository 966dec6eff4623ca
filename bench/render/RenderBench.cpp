// Frame and ray-cast costs of the software renderer on the game's typical screen: the 8 × 8
// board, three pieces, UI sprites and texts at 640 × 960; and a pointer ray cast through
// three cameras and 200 colliders.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Raycaster.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

constexpr float kTileGap = 1.52f;
constexpr float kTileScale = 1.33f;
constexpr float kSeatScale = 0.4f;
constexpr int kBoardSide = 8;
constexpr int kUiLayer = 5;
constexpr int kPopupLayer = 9;
const char* const kColours[] = {"blue", "green", "mint", "orange", "pink", "red", "violet"};

Camera* MakeCamera(const char* name, float halfHeight, float depth, int layer) {
    SceneObject* object = World::Create(name);
    object->transform().SetPosition({0, 0, -10});
    auto* camera = object->AddComponent<Camera>();
    camera->SetOrthographicSize(halfHeight);
    camera->SetDepth(depth);
    camera->SetCullingMask(1u << layer);
    if (depth > 0) camera->SetClearFlags(CameraClearFlags::DepthOnly);
    return camera;
}

SceneObject* MakeCell(SceneObject* parent, const std::string& sprite, Vec3 local, float scale) {
    SceneObject* cell = World::Create("cell", parent);
    cell->transform().SetLocalPosition(local);
    cell->transform().SetLocalScale({scale, scale, 1});
    cell->AddComponent<SpriteRenderer>(sprite);
    return cell;
}

// A 3 × 3 piece (nine cells) under a parent placed at `at` with the given scale.
SceneObject* MakePiece(Vec3 at, float scale, const char* colour, bool colliders) {
    SceneObject* piece = World::Create("piece");
    piece->transform().SetPosition(at);
    piece->transform().SetLocalScale({scale, scale, 1});
    if (colliders) piece->AddComponent<BoxCollider>(Vec3{3 * kTileGap, 3 * kTileGap, 1});
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            SceneObject* cell = MakeCell(piece, std::string("block_") + colour, {kTileGap * (c - 1), kTileGap * (r - 1), 0}, kTileScale);
            if (colliders) cell->AddComponent<BoxCollider>(Vec3{1.1f, 1.1f, 1});
        }
    }
    return piece;
}

// The play screen: board, hand, UI sprites and texts, on a 640 × 960 headless frame.
void BuildPlayScreen(bool colliders) {
    MakeCamera("game", 12, 0, 0)->SetBackgroundColor({0.1f, 0.14f, 0.3f, 1});
    SceneObject* board = World::Create("board");
    board->transform().SetPosition({-kTileGap * 3.5f, -1, 0});
    for (int r = 0; r < kBoardSide; ++r) {
        for (int c = 0; c < kBoardSide; ++c) {
            const bool filled = (r * 3 + c) % 4 != 0;
            const std::string sprite = filled ? std::string("block_") + kColours[(r + c) % 7] : "board_tile";
            SceneObject* cell = MakeCell(board, sprite, {kTileGap * c, kTileGap * r, 0}, kTileScale);
            if (colliders) cell->AddComponent<BoxCollider>(Vec3{1.1f, 1.1f, 1});
        }
    }
    MakePiece({-4.5f, -9, -1}, kSeatScale, "red", colliders);
    MakePiece({0, -9, -1}, kSeatScale, "blue", colliders);
    MakePiece({2, -4, -4}, 1.0f, "green", colliders);  // the one being dragged

    const char* const uiSprites[] = {"button_green", "button_blue", "panel", "icon_pause", "icon_rotate",
                                     "icon_train",   "icon_barrel", "icon_color", "icon_flower", "star"};
    for (int i = 0; i < 20; ++i) {
        SceneObject* ui = World::Create("ui");
        ui->SetLayer(0);
        ui->transform().SetPosition({-6.5f + (i % 10) * 1.45f, i < 10 ? 10.5f : -11.2f, -2});
        auto* sprite = ui->AddComponent<SpriteRenderer>(uiSprites[i % 10]);
        if (i % 10 < 3) {
            sprite->SetDrawMode(SpriteDrawMode::Sliced);
            sprite->SetSize({1.4f, 0.7f});
        }
    }
    for (int i = 0; i < 10; ++i) {
        SceneObject* label = World::Create("label");
        label->transform().SetPosition({-5 + (i % 5) * 2.5f, i < 5 ? 8.8f : 7.6f, -3});
        auto* text = label->AddComponent<TextRenderer>(i == 0 ? "Score 12345" : "Best " + std::to_string(i * 1111));
        text->SetSize(0.6f);
        text->SetOutline(0.05f, Color::Black());
    }
}

void BM_PlayScreenFrame(benchmark::State& state) {
    HeadlessRuntime runtime;
    Window::Open({.headless = true});
    BuildPlayScreen(false);
    RenderPipeline::RenderFrame(Window::frame());  // warm the cached looks
    for (auto _ : state) {
        RenderPipeline::RenderFrame(Window::frame());
        benchmark::DoNotOptimize(Window::frame().pixels().data());
    }
    state.counters["renderers"] = RenderPipeline::lastFrameStats().renderers;
    Window::Close();
}
BENCHMARK(BM_PlayScreenFrame)->Unit(benchmark::kMillisecond);

// The same frame while the dragged piece moves by a fraction of a pixel and one cell fades:
// positions change every frame, looks are reused; the fading cell rebuilds its look.
void BM_PlayScreenFrameWhileDragging(benchmark::State& state) {
    HeadlessRuntime runtime;
    Window::Open({.headless = true});
    BuildPlayScreen(false);
    SceneObject* dragged = World::Find("piece");
    SpriteRenderer* fading = World::FindObjectOfType<SpriteRenderer>();
    float t = 0;
    for (auto _ : state) {
        t += 0.01f;
        dragged->transform().SetPosition({2 + t, -4 + t, -4});
        fading->SetAlpha(0.5f + 0.5f * std::sin(t));
        RenderPipeline::RenderFrame(Window::frame());
        benchmark::DoNotOptimize(Window::frame().pixels().data());
    }
    Window::Close();
}
BENCHMARK(BM_PlayScreenFrameWhileDragging)->Unit(benchmark::kMillisecond);

// 200 colliders under three cameras: the board and hand in the game camera, 60 in a UI
// camera and 45 in a popup camera above it; the point lies on a board cell, so the ray goes
// through both upper cameras first.
void BuildRaycastScene() {
    BuildPlayScreen(true);
    MakeCamera("ui", 12, 1, kUiLayer);
    MakeCamera("popup", 12, 2, kPopupLayer);
    for (int i = 0; i < 60; ++i) {
        SceneObject* button = World::Create("button");
        button->SetLayer(kUiLayer);
        button->transform().SetPosition({-6 + (i % 10) * 1.3f, 10 + (i / 10) * 0.3f, -2});
        button->AddComponent<BoxCollider>(Vec3{1, 0.25f, 1});
    }
    for (int i = 0; i < 45; ++i) {
        SceneObject* item = World::Create("popupItem");
        item->SetLayer(kPopupLayer);
        item->transform().SetPosition({-6 + (i % 9) * 1.5f, -11.5f + (i / 9) * 0.2f, -2});
        item->AddComponent<BoxCollider>(Vec3{1, 0.15f, 1});
    }
}

void BM_PointerRaycast(benchmark::State& state) {
    HeadlessRuntime runtime;
    Window::Open({.headless = true});
    BuildRaycastScene();
    const Camera* game = Camera::allCameras().front();
    const Vec3 cell = game->WorldToScreenPoint({-kTileGap * 3.5f + kTileGap * 2, -1 + kTileGap * 2, 0});
    for (auto _ : state) {
        benchmark::DoNotOptimize(Raycaster::Raycast({cell.x, cell.y}));
    }
    state.counters["colliders"] = static_cast<double>(BoxCollider::registered().size());
    Window::Close();
}
BENCHMARK(BM_PointerRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
