#include "gameplay/PlaySceneLayout.h"

#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "gameplay/GaugeRing.h"
#include "gameplay/PlaySceneHandler.h"
#include "gameplay/Tavlor.h"
#include "puzzle/TLConst.h"
#include "puzzle/board/BlockManager.h"
#include "puzzle/board/Board.h"
#include "shell/CountAnimation.h"
#include "shell/Scene.h"
#include "shell/UICamera.h"
#include "shell/UIItem.h"

namespace Vantrel {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;

const Color kSky{0.09f, 0.13f, 0.27f, 1};
const Color kInk{0.12f, 0.08f, 0.25f, 1};
const Color kGold{1.0f, 0.84f, 0.24f, 1};
const Color kDim{1, 1, 1, 0.18f};

constexpr float kBackZ = 5.0f;
constexpr float kPanelZ = 2.0f;
constexpr float kUiZ = -0.5f;
constexpr float kIconZ = -0.1f;
constexpr Vec2 kTopBarSize{16.0f, 2.0f};
constexpr Vec2 kSquareButton{1.5f, 1.5f};
constexpr Vec2 kBoosterButton{2.6f, 1.5f};
constexpr float kIconScale = 2.0f;
constexpr float kBoardPadding = 0.5f;
constexpr float kBoardBgY = 5.35f;
constexpr float kGaugeRadius = 0.95f;
constexpr float kGaugeX = 5.9f;
constexpr float kSideButtonX = -6.2f;
constexpr float kBoosterGap = 3.4f;
constexpr float kStripY = 9.0f;
constexpr Vec2 kStripSize{15.0f, 1.0f};

}  // namespace

engine::SpriteRenderer* PlaySceneLayout::AddSprite(SceneObject& parent, const std::string& name,
                                                   const std::string& sprite, Vec3 at, float scale) {
    SceneObject* object = World::Create(name, &parent);
    object->transform().SetLocalPosition(at);
    object->transform().SetLocalScale({scale, scale, 1});
    return object->AddComponent<engine::SpriteRenderer>(sprite);
}

engine::SpriteRenderer* PlaySceneLayout::AddSliced(SceneObject& parent, const std::string& name,
                                                   const std::string& sprite, Vec3 at, Vec2 size) {
    engine::SpriteRenderer* renderer = AddSprite(parent, name, sprite, at);
    renderer->SetDrawMode(engine::SpriteDrawMode::Sliced);
    renderer->SetSize(size);
    renderer->SetPivot({0.5f, 0.5f});
    return renderer;
}

engine::TextRenderer* PlaySceneLayout::AddText(SceneObject& parent, const std::string& name, const std::string& text,
                                               Vec3 at, float size) {
    SceneObject* object = World::Create(name, &parent);
    object->transform().SetLocalPosition(at);
    auto* renderer = object->AddComponent<engine::TextRenderer>(text);
    renderer->SetSize(size);
    renderer->SetAnchor(engine::TextAnchor::MiddleCenter);
    renderer->SetAlignment(engine::TextAlignment::Center);
    renderer->SetColor(Color::White());
    return renderer;
}

SceneObject* PlaySceneLayout::AddButton(SceneObject& parent, SceneObject& root, const std::string& name,
                                        const std::string& sprite, const std::string& icon, Vec3 at, Vec2 size,
                                        const std::string& method) {
    SceneObject* button = AddSliced(parent, name, sprite, at, size)->sceneObject();
    AddSprite(*button, "icon", icon, {0, 0, kIconZ}, kIconScale);
    button->AddComponent<engine::BoxCollider>(Vec3{size.x, size.y, 0.1f});
    auto* item = button->AddComponent<UIItem>();
    item->SetMessageTarget(&root);
    item->SetMessage(UIItemEvent::Click, method);
    return button;
}

void PlaySceneLayout::Build(SceneObject& root) {
    auto* handler = root.AddComponent<PlaySceneHandler>();
    if (engine::Camera* camera = Scene::GetCamera(&root)) {
        camera->SetOrthographicSize(kCameraHalfHeight);
        // The screen camera keeps its size from the design height: 960 pixels over 24 units.
        if (auto* fit = camera->sceneObject()->GetComponent<UICamera>()) {
            fit->pixelsPerUnit = fit->nativeResolution.y / (2 * kCameraHalfHeight);
        }
        camera->SetBackgroundColor(kSky);
        handler->cam = camera;
    }
    handler->curtain = Scene::GetCurtain(&root);

    SceneObject* controllerObject = World::Create("tavlor", &root);
    auto* tavlor = controllerObject->AddComponent<Tavlor>();
    tavlor->cam = handler->cam;
    handler->tavlor = tavlor;

    BuildBackground(root, *handler);
    SceneObject* form = World::Create("form", &root);
    handler->form = form;
    BuildTopBar(*form, *handler);
    BuildGauge(*form, *tavlor);
    BuildBoard(root, *tavlor);
    BuildHand(root, *tavlor);
    BuildBoosterBar(root, *handler);
    BuildHiddenPanels(root, *handler);

    SceneObject* feedback = World::Create("scoreFeedbackContainer", &root);
    feedback->transform().SetLocalPosition({0, kBoardCentreY, kUiZ * 2});
    tavlor->scoreFeedbackContainer = feedback;
}

void PlaySceneLayout::BuildBackground(SceneObject& root, PlaySceneHandler& handler) {
    AddSliced(root, "background", "background", {0, 0, kBackZ}, {kViewWidth, 2 * kCameraHalfHeight});
    engine::SpriteRenderer* top =
        AddSliced(root, "topBg", "panel_dark", {0, kCameraHalfHeight, kPanelZ}, kTopBarSize);
    top->SetPivot({0.5f, 1.0f});
    top->SetColor({1, 1, 1, 0.55f});
    top->transform().SetLocalScale({1, PlaySceneHandler::kStripHiddenScaleY, 1});
    handler.topBgObject = top->sceneObject();
}

void PlaySceneLayout::BuildTopBar(SceneObject& form, PlaySceneHandler& handler) {
    SceneObject& root = *form.transform().parent()->sceneObject();
    SceneObject* best = World::Create("bestScoreUI", &form);
    best->transform().SetLocalPosition({kSideButtonX - 0.3f, kTopRowY, kUiZ});
    AddSprite(*best, "cup", "icon_cup", {0, 0, 0}, 1.5f)->SetColor(kGold);
    engine::TextRenderer* high = AddText(*best, "highscoreLabel", "0", {0.7f, 0, 0}, 0.75f);
    high->SetAnchor(engine::TextAnchor::MiddleLeft);
    high->SetAlignment(engine::TextAlignment::Left);
    high->SetColor(kGold);
    high->SetBold(true);
    handler.bestScoreUI = best;
    handler.highscoreLabel = high;

    AddButton(form, root, "pause", "button_blue", "icon_pause", {-kSideButtonX, kTopRowY, kUiZ}, kSquareButton,
              "OnClickPause");
    AddButton(form, root, "leaderboard", "button_yellow", "icon_leaderboard", {kSideButtonX, kScoreY, kUiZ},
              kSquareButton, "OnClickLeaderboard");

    engine::TextRenderer* score = AddText(form, "currentScoreLabel", "0", {0, kScoreY, kUiZ}, 1.7f);
    score->SetBold(true);
    score->SetOutline(0.1f, kInk);
    auto* count = score->sceneObject()->AddComponent<CountAnimation>();
    count->text = score;
    handler.currentScoreLabel = count;
}

void PlaySceneLayout::BuildGauge(SceneObject& form, Tavlor& tavlor) {
    SceneObject* gauge = World::Create("rotate", &form);
    gauge->transform().SetLocalPosition({kGaugeX, kScoreY, kUiZ});
    AddSprite(*gauge, "ringBg", "ring", {0, 0, 0.05f}, 2 * (kGaugeRadius + 0.2f) / 0.95f)->SetColor(kDim);

    SceneObject* ring = World::Create("ring", gauge);
    ring->transform().SetLocalPosition({0, 0, 0});
    ring->AddComponent<engine::MeshRenderer>()->SetColor(kGold);
    auto* drawn = ring->AddComponent<GaugeRing>();
    drawn->tavlor = &tavlor;
    drawn->radius = kGaugeRadius;

    SceneObject* inactive = AddSprite(*gauge, "rotateButtonInactive", "icon_rotate", {0, 0, kIconZ}, 1.8f)->sceneObject();
    inactive->GetComponent<engine::SpriteRenderer>()->SetColor({1, 1, 1, 0.45f});
    SceneObject* active = AddSprite(*gauge, "rotateButton", "icon_rotate", {0, 0, kIconZ}, 1.8f)->sceneObject();
    active->GetComponent<engine::SpriteRenderer>()->SetColor(kGold);
    active->AddComponent<engine::BoxCollider>(Vec3{1.6f, 1.6f, 0.1f});
    active->SetActive(false);
    SceneObject* looping = AddSprite(*gauge, "readyLooping", "glow", {0, 0, 0.02f}, 2.2f)->sceneObject();
    looping->GetComponent<engine::SpriteRenderer>()->SetColor({1, 0.85f, 0.3f, 0.5f});
    looping->SetActive(false);
    SceneObject* curtain = World::Create("rotateCurtain", gauge);
    curtain->SetActive(false);
    SceneObject* badge = AddSprite(*gauge, "badge", "circle", {0.8f, 0.8f, 2 * kIconZ}, 0.55f)->sceneObject();
    badge->GetComponent<engine::SpriteRenderer>()->SetColor({0.9f, 0.24f, 0.24f, 1});
    badge->SetActive(false);
    SceneObject* video = AddSprite(*gauge, "rotateVideoButton", "icon_video", {0, -1.35f, kIconZ}, 1.2f)->sceneObject();
    video->SetActive(false);

    tavlor.rotateButton = active;
    tavlor.rotateButtonActive = active;
    tavlor.rotateButtonInactive = inactive;
    tavlor.readyLooping = looping;
    tavlor.rotateCurtain = curtain;
    tavlor.badge = badge;
    tavlor.rotateVideoButton = video;

    SceneObject* newBest = AddText(form, "newBestImage", "NEW BEST!", {0, kScoreY - 1.35f, kUiZ}, 0.6f)->sceneObject();
    newBest->GetComponent<engine::TextRenderer>()->SetColor(kGold);
    newBest->SetActive(false);
    tavlor.newBestImage = newBest;
}

void PlaySceneLayout::BuildBoard(SceneObject& root, Tavlor& tavlor) {
    const float gap = puzzle::TLConst::TILE_GAP;
    const float half = gap * (puzzle::Board::DEFAULT_SIDE - 1) * 0.5f;
    SceneObject* boardObject = World::Create("board", &root);
    boardObject->transform().SetLocalPosition({0, kBoardCentreY - half, 0});
    auto* board = boardObject->AddComponent<puzzle::Board>();
    SceneObject* container = World::Create("boardContainer", boardObject);
    container->transform().SetLocalPosition({-half, 0, 0});
    board->boardContainer = container;
    board->cam = tavlor.cam;

    const float side = gap * puzzle::Board::DEFAULT_SIDE + kBoardPadding;
    SceneObject* bg = AddSliced(*boardObject, "boardBG", "board_bg", {0, kBoardBgY, 1}, {side, side})->sceneObject();
    tavlor.board = board;
    tavlor.boardBG = bg;
}

void PlaySceneLayout::BuildHand(SceneObject& root, Tavlor& tavlor) {
    SceneObject* hand = World::Create("blockManager", &root);
    hand->transform().SetLocalPosition({kHandCentreX, kHandY, kUiZ});
    auto* manager = hand->AddComponent<puzzle::BlockManager>();
    SceneObject* seats = World::Create("container", hand);
    manager->container = seats;
    manager->cam = tavlor.cam;
    tavlor.blockManager = manager;
}

void PlaySceneLayout::BuildBoosterBar(SceneObject& root, PlaySceneHandler& handler) {
    SceneObject* bar = World::Create("propsBar", &root);
    bar->transform().SetLocalPosition({0, kBoosterRowY, kUiZ});
    struct Booster {
        const char* name;
        const char* icon;
        const char* method;
    };
    const Booster boosters[] = {{"train", "icon_train", "onHorRemovePropsClick"},
                                {"barrel", "icon_barrel", "onVerRemovePropsClick"},
                                {"color", "icon_color", "onSameColorRemovePropsClick"},
                                {"refresh", "icon_flower", "onBlockContainerRefreshPropsClick"}};
    float x = -1.5f * kBoosterGap;
    for (const Booster& booster : boosters) {
        AddButton(*bar, root, booster.name, "button_orange", booster.icon, {x, 0, 0}, kBoosterButton, booster.method);
        x += kBoosterGap;
    }
    handler.propsBar = bar;
}

void PlaySceneLayout::BuildHiddenPanels(SceneObject& root, PlaySceneHandler& handler) {
    SceneObject* strip = AddSliced(root, "competition", "panel_dark", {0, kStripY, kUiZ}, kStripSize)->sceneObject();
    World::Create("icons", strip);
    strip->SetActive(false);
    handler.competitionObject = strip;

    SceneObject* mask = World::Create("propsMaskContainer", &root);
    mask->SetActive(false);
    handler.propsMaskContainer = mask;

    SceneObject* info = World::Create("playInfo", &root);
    info->transform().SetLocalPosition({-7.4f, -5.8f, kUiZ});
    const char* names[] = {"playTime", "difficulty", "setNumber", "fillrate", "rotate", "dataSet"};
    engine::Handle<engine::TextRenderer>* slots[] = {&handler.playTime, &handler.difficulty, &handler.setNumber,
                                                     &handler.fillrate, &handler.rotate,     &handler.dataSet};
    float y = 0;
    for (std::size_t i = 0; i < std::size(names); ++i) {
        engine::TextRenderer* text = AddText(*info, names[i], "", {0, y, 0}, 0.4f);
        text->SetAnchor(engine::TextAnchor::MiddleLeft);
        text->SetAlignment(engine::TextAlignment::Left);
        *slots[i] = text;
        y -= 0.45f;
    }
    info->SetActive(false);
    handler.playInfo = info;
}

}  // namespace Vantrel
