/*
 * Builds the object tree of the play screen in code and hands its parts to the components that run
 * it. Build is the way in: it puts the scene handler on the root and the controller on a child,
 * then passes both through one builder per screen area. Each builder creates objects, places them
 * relative to their parent and stores them in the handler's or controller's fields, which later
 * builders read back, so the order of the calls matters. Clicks are wired by method name, to the
 * root for scene buttons and to the controller's object for the rotate video button. Parts that
 * start out of sight are built here too and switched off.
 */
#include "gameplay/PlaySceneLayout.h"

#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "gameplay/BannerRoom.h"
#include "gameplay/GaugeRing.h"
#include "gameplay/PlaySceneHandler.h"
#include "gameplay/PropsBarLayout.h"
#include "gameplay/RotateToggle.h"
#include "gameplay/Tavlor.h"
#include "gameplay/TrophyLayout.h"
#include "gameplay/TutorialLayout.h"
#include "puzzle/TLConst.h"
#include "puzzle/board/BlockManager.h"
#include "puzzle/board/Board.h"
#include "shell/CountAnimation.h"
#include "shell/Scene.h"
#include "shell/UICamera.h"
#include "shell/UIItem.h"
#include "shell/ZeltUIColorUpDown.h"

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

// Depth runs toward the camera as z falls: the backdrop lies at 5, the top panel at 2, the board's
// backing at 1, the board at 0 and the controls at -0.5. kIconZ is an offset from a parent, not a
// layer, and lifts an icon or label just in front of what it sits on.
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
// Distance between the centres of two neighbouring square buttons. With buttons 1.5 wide it leaves
// a gap of 0.4.
constexpr float kButtonStep = 1.9f;
constexpr float kBoosterGap = 3.4f;
// Between the best-score row and the score, clear of the leaderboard button and the gauge.
constexpr float kStripY = 9.75f;
constexpr Vec2 kStripSize{9.6f, 0.6f};
constexpr Vec3 kBadgeAt{0.8f, 0.8f, 2 * kIconZ};
constexpr float kBadgeScale = 0.55f;
constexpr float kBadgeTextSize = 0.45f;
// Left of the gauge on the score row, clear of the score and of the board's frame.
constexpr Vec3 kVideoButtonAt{-2.0f, 0, kIconZ};
constexpr Vec2 kVideoButtonSize{1.0f, 1.0f};
constexpr float kVideoButtonScale = 1.45f;
constexpr Vec2 kRotateButtonSize{1.6f, 1.6f};
// The new-best mark sits in the middle of the top row, between the best score and the buttons:
// the score fills the row below down to the board's frame.
constexpr Vec3 kNewBestAt{0, PlaySceneLayout::kTopRowY, kUiZ};
constexpr float kNewBestSize = 0.6f;
// Relative to the gauge, this is -0.3, in front of the rotate button at -0.1 and the badge at
// -0.2. The cover has to stay the nearest of the three to take the presses.
constexpr float kCurtainZ = 3 * kIconZ;
constexpr int kStarBurst = 8;
constexpr int kFullBurst = 24;
constexpr float kBurstSeconds = 0.2f;
const Color kBurstColour{1.0f, 0.85f, 0.3f, 1};

}  // namespace

// The scale applies to x and y only. Depth stays at 1, so z offsets given to children keep their
// size however large the sprite is drawn.
engine::SpriteRenderer* PlaySceneLayout::AddSprite(SceneObject& parent, const std::string& name,
                                                   const std::string& sprite, Vec3 at, float scale) {
    SceneObject* object = World::Create(name, &parent);
    object->transform().SetLocalPosition(at);
    object->transform().SetLocalScale({scale, scale, 1});
    return object->AddComponent<engine::SpriteRenderer>(sprite);
}

// Sizes the panel through the renderer instead of the transform, so the sprite's borders are not
// stretched and children such as a button's icon are not distorted. The pivot is set to the centre
// here; a caller that wants another one must set it afterwards, as the top bar does.
engine::SpriteRenderer* PlaySceneLayout::AddSliced(SceneObject& parent, const std::string& name,
                                                   const std::string& sprite, Vec3 at, Vec2 size) {
    engine::SpriteRenderer* renderer = AddSprite(parent, name, sprite, at);
    renderer->SetDrawMode(engine::SpriteDrawMode::Sliced);
    renderer->SetSize(size);
    renderer->SetPivot({0.5f, 0.5f});
    return renderer;
}

// Starts each label white and centred on its position. Callers that need a left-aligned or
// coloured label override this on the returned renderer.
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

// Makes a sliced panel with an icon in front, a collider of the panel's own size and an item that
// sends the click to root. The method travels as a string, so renaming a click method in the
// handler means changing the name passed here as well; the compiler will not catch a mismatch.
SceneObject* PlaySceneLayout::AddButton(SceneObject& parent, SceneObject& root, const std::string& name,
                                        const std::string& sprite, const std::string& icon, Vec3 at, Vec2 size,
                                        const std::string& method) {
    SceneObject* button = AddSliced(parent, name, sprite, at, size)->sceneObject();
    AddSprite(*button, "icon", icon, {0, 0, kIconZ}, kIconScale);
    button->AddComponent<engine::BoxCollider>(Vec3{size.x, size.y, 0.1f});
    auto* item = button->AddComponent<UIItem>();
    item->SetMessageTarget(&root);
    item->SetMessage(UIItemEvent::Click, method);
    ZeltUIColorUpDown::AddTo(*button);
    return button;
}

// The order of the steps carries dependencies. The camera reaches the controller before the board
// and hand copy it, the gauge comes before the board because the board takes the rotate button
// from the controller, and the tutorial and trophy layouts run once gauge, board and hand are in
// place. Without a camera the build still goes on, but the camera handles stay unset and no
// BannerRoom is added.
void PlaySceneLayout::Build(SceneObject& root) {
    auto* handler = root.AddComponent<PlaySceneHandler>();
    if (engine::Camera* camera = Scene::GetCamera(&root)) {
        camera->SetOrthographicSize(kCameraHalfHeight);
        // The screen camera keeps its size from the design height: 960 pixels over 24 units.
        if (auto* fit = camera->sceneObject()->GetComponent<UICamera>()) {
            // With a native height of 960 and a half height of 12 this gives 960 / 24 = 40 pixels
            // per unit. Deriving it from kCameraHalfHeight keeps it in step with the orthographic
            // size set above.
            fit->pixelsPerUnit = fit->nativeResolution.y / (2 * kCameraHalfHeight);
        }
        camera->SetBackgroundColor(kSky);
        handler->cam = camera;
        root.AddComponent<BannerRoom>()->cam = camera;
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
    // The toggle is made with the gauge, before the block manager exists, so the link between them
    // can only be closed after BuildHand.
    if (auto* toggle = tavlor->rotateButton ? tavlor->rotateButton->GetComponent<RotateToggle>() : nullptr) {
        toggle->blockManager = tavlor->blockManager;
    }
    TutorialLayout::Build(root, *tavlor, *handler);
    TrophyLayout::Build(root, *tavlor);
    BuildHiddenPanels(root, *handler);
    PropsBarLayout::Build(root, *handler);

    SceneObject* feedback = World::Create("scoreFeedbackContainer", &root);
    // At twice the control depth, z is -1, so score feedback shows in front of the controls at
    // -0.5 as well as the board.
    feedback->transform().SetLocalPosition({0, kBoardCentreY, kUiZ * 2});
    tavlor->scoreFeedbackContainer = feedback;
}

void PlaySceneLayout::BuildBackground(SceneObject& root, PlaySceneHandler& handler) {
    AddSliced(root, "background", "background", {0, 0, kBackZ}, {kViewWidth, 2 * kCameraHalfHeight});
    engine::SpriteRenderer* top =
        AddSliced(root, "topBg", "panel_dark", {0, kCameraHalfHeight, kPanelZ}, kTopBarSize);
    // The pivot moves to the top edge, which sits on the top of the view, so a change of the y
    // scale grows the bar downward only. The bar is 2 units high: 2.2 at the hidden-strip scale of
    // 1.1 and 3.1 at the shown-strip scale of 1.55. It starts at the hidden scale because the
    // competition strip starts inactive.
    top->SetPivot({0.5f, 1.0f});
    top->SetColor({1, 1, 1, 0.55f});
    top->transform().SetLocalScale({1, PlaySceneHandler::kStripHiddenScaleY, 1});
    handler.topBgObject = top->sceneObject();
}

void PlaySceneLayout::BuildTopBar(SceneObject& form, PlaySceneHandler& handler) {
    // Buttons send their clicks to the scene root, where the handler sits, and it is found here as
    // the form's parent. The form must therefore stay a direct child of the root.
    SceneObject& root = *form.transform().parent()->sceneObject();
    SceneObject* best = World::Create("bestScoreUI", &form);
    best->transform().SetLocalPosition({kSideButtonX - 0.3f, kTopRowY, kUiZ});
    AddSprite(*best, "cup", "icon_cup", {0, 0, 0}, 1.5f)->SetColor(kGold);
    engine::TextRenderer* high = AddText(*best, "highscoreLabel", "0", {0.7f, 0, 0}, 0.75f);
    // Anchored on its left edge beside the cup, so a longer score grows to the right and does not
    // run over the icon.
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
    // Placed one button step left of pause: 6.2 - 1.9 = 4.3, with pause at 6.2.
    AddButton(form, root, "collect", "button_orange", "icon_gift", {-kSideButtonX - kButtonStep, kTopRowY, kUiZ},
              kSquareButton, "OnClickCollect");

    engine::TextRenderer* score = AddText(form, "currentScoreLabel", "0", {0, kScoreY, kUiZ}, 1.7f);
    score->SetBold(true);
    score->SetOutline(0.1f, kInk);
    auto* count = score->sceneObject()->AddComponent<CountAnimation>();
    // The handler holds the counting component, not the text itself; score changes reach the label
    // through this link.
    count->text = score;
    handler.currentScoreLabel = count;
}

// Fills the controller's gauge fields: the ring mesh, the rotate controls and the two bursts. It
// also makes the new-best mark, which hangs on the form and not on the gauge because it belongs to
// the top row.
void PlaySceneLayout::BuildGauge(SceneObject& form, Tavlor& tavlor) {
    SceneObject* gauge = World::Create("rotate", &form);
    gauge->transform().SetLocalPosition({kGaugeX, kScoreY, kUiZ});
    // The dim backing reaches 0.2 past the ring's radius: 2 * 1.15 / 0.95 is a scale of about
    // 2.42. The divisor is a literal and does not follow kGaugeRadius. Its z of 0.05 puts it
    // behind the ring.
    AddSprite(*gauge, "ringBg", "ring", {0, 0, 0.05f}, 2 * (kGaugeRadius + 0.2f) / 0.95f)->SetColor(kDim);

    SceneObject* ring = World::Create("ring", gauge);
    ring->transform().SetLocalPosition({0, 0, 0});
    auto* progress = ring->AddComponent<engine::MeshRenderer>();
    progress->SetColor(kGold);
    ring->AddComponent<GaugeRing>()->radius = kGaugeRadius;
    tavlor.progress = progress;

    BuildRotateButtons(*gauge, tavlor);
    tavlor.charging = AddBurst(*gauge, "charging", kStarBurst);
    tavlor.fullCharging = AddBurst(*gauge, "fullCharging", kFullBurst);

    SceneObject* newBest = AddText(form, "newBestImage", "NEW BEST!", kNewBestAt, kNewBestSize)->sceneObject();
    newBest->GetComponent<engine::TextRenderer>()->SetColor(kGold);
    newBest->SetActive(false);
    tavlor.newBestImage = newBest;
}

// The rotate toggle with its disabled look, ready glow and input cover, the charge badge and
// the rotate video button.
void PlaySceneLayout::BuildRotateButtons(SceneObject& gauge, Tavlor& tavlor) {
    // The gauge starts in its disabled look: this dimmed icon is the one part left switched on,
    // while the live button, glow, cover, badge and video button are built inactive. Both icons
    // share one place and scale, so swapping them does not make the icon jump.
    SceneObject* inactive = AddSprite(gauge, "rotateButtonInactive", "icon_rotate", {0, 0, kIconZ}, 1.8f)->sceneObject();
    inactive->GetComponent<engine::SpriteRenderer>()->SetColor({1, 1, 1, 0.45f});
    SceneObject* active = AddSprite(gauge, "rotateButton", "icon_rotate", {0, 0, kIconZ}, 1.8f)->sceneObject();
    active->AddComponent<engine::BoxCollider>(Vec3{kRotateButtonSize.x, kRotateButtonSize.y, 0.1f});
    active->AddComponent<UIItem>();
    auto* toggle = active->AddComponent<RotateToggle>();
    toggle->offColor = kGold;
    toggle->onColor = Color::White();
    active->SetActive(false);
    // At z 0.02 the glow lies between the ring's backing at 0.05 and the button at -0.1, so it
    // shines around the icon without covering it.
    SceneObject* looping = AddSprite(gauge, "readyLooping", "glow", {0, 0, 0.02f}, 2.2f)->sceneObject();
    looping->GetComponent<engine::SpriteRenderer>()->SetColor({1, 0.85f, 0.3f, 0.5f});
    looping->SetActive(false);
    // Over the button while it is disabled: presses land here and do nothing.
    SceneObject* curtain = World::Create("rotateCurtain", &gauge);
    curtain->transform().SetLocalPosition({0, 0, kCurtainZ});
    curtain->AddComponent<engine::BoxCollider>(Vec3{kRotateButtonSize.x, kRotateButtonSize.y, 0.1f});
    curtain->SetActive(false);
    SceneObject* badge = AddSprite(gauge, "badge", "circle", kBadgeAt, kBadgeScale)->sceneObject();
    badge->GetComponent<engine::SpriteRenderer>()->SetColor({0.9f, 0.24f, 0.24f, 1});
    // The label inherits the badge's scale, so its size is divided by that scale first: 0.45 /
    // 0.55 is about 0.82, which shrinks back to 0.45 on screen.
    engine::TextRenderer* charges = AddText(*badge, "chargeCount", "0", {0, 0, kIconZ}, kBadgeTextSize / kBadgeScale);
    charges->SetBold(true);
    badge->SetActive(false);
    SceneObject* video = AddSprite(gauge, "rotateVideoButton", "badge_video", kVideoButtonAt, kVideoButtonScale)->sceneObject();
    video->AddComponent<engine::BoxCollider>(Vec3{kVideoButtonSize.x, kVideoButtonSize.y, 0.1f});
    auto* videoItem = video->AddComponent<UIItem>();
    // This click goes to the controller's object, unlike the scene buttons, which report to the
    // root.
    videoItem->SetMessageTarget(tavlor.sceneObject());
    videoItem->SetMessage(UIItemEvent::Click, Tavlor::CLICK_VIDEO_MESSAGE);
    video->SetActive(false);

    // The same object fills both rotateButton and rotateButtonActive, so switching one off
    // switches off the other.
    tavlor.rotateButton = active;
    tavlor.rotateButtonActive = active;
    tavlor.rotateButtonInactive = inactive;
    tavlor.readyLooping = looping;
    tavlor.rotateCurtain = curtain;
    tavlor.badge = badge;
    tavlor.chargeCount = charges;
    tavlor.rotateVideoButton = video;
}

// A one-shot burst that stays silent until something plays it: it is stopped at once, does not
// play on awake and does not loop. The rate is the count spread over the 0.2 second duration, so 8
// particles need 40 a second and 24 need 120.
engine::ParticleEmitter* PlaySceneLayout::AddBurst(SceneObject& parent, const std::string& name, int count) {
    SceneObject* object = World::Create(name, &parent);
    object->transform().SetLocalPosition({0, 0, kIconZ});
    auto* burst = object->AddComponent<engine::ParticleEmitter>();
    burst->Stop();
    burst->SetPlayOnAwake(false);
    burst->SetLoop(false);
    burst->SetDuration(kBurstSeconds);
    burst->SetRate(static_cast<float>(count) / kBurstSeconds);
    burst->SetLifetime(0.5f);
    burst->SetSpeed(1.5f, 3.0f);
    burst->SetSize(0.35f, 0.05f);
    // The end colour repeats the start colour with zero alpha, so particles fade out without a
    // shift in hue.
    burst->SetColorOverLife(kBurstColour, {kBurstColour.r, kBurstColour.g, kBurstColour.b, 0});
    return burst;
}

void PlaySceneLayout::BuildBoard(SceneObject& root, Tavlor& tavlor) {
    const float gap = puzzle::TLConst::TILE_GAP;
    // Half the distance between the centres of the first and last tile, not half the board's
    // width: a side of 8 gives 3.5 gaps. Lowering the board and shifting the container left by
    // this much puts the container's origin on a corner tile's centre while the grid as a whole
    // stays centred.
    const float half = gap * (puzzle::Board::DEFAULT_SIDE - 1) * 0.5f;
    SceneObject* boardObject = World::Create("board", &root);
    boardObject->transform().SetLocalPosition({0, kBoardCentreY - half, 0});
    auto* board = boardObject->AddComponent<puzzle::Board>();
    SceneObject* container = World::Create("boardContainer", boardObject);
    container->transform().SetLocalPosition({-half, 0, 0});
    board->boardContainer = container;
    board->cam = tavlor.cam;
    // Copied from the controller at this moment, so the rotate button must already have been
    // built.
    board->rotate = tavlor.rotateButton;

    // The backing spans full tile gaps plus the padding, which leaves 0.25 on each side. Its y,
    // kBoardBgY, is a fixed offset from the board's origin and is not derived from half, so a new
    // tile gap or side needs that constant adjusted too.
    const float side = gap * puzzle::Board::DEFAULT_SIDE + kBoardPadding;
    SceneObject* bg = AddSliced(*boardObject, "boardBG", "board_bg", {0, kBoardBgY, 1}, {side, side})->sceneObject();
    tavlor.board = board;
    tavlor.boardBG = bg;
}

// The seats are a child of the manager's object, so moving the hand moves them along. The camera
// is copied from the controller, which must have it by now.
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
    // The row runs left to right in the order of the handler's PropsType values, from Train at 0
    // to Refresh at 3.
    const Booster boosters[] = {{"train", "icon_train", "onHorRemovePropsClick"},
                                {"barrel", "icon_barrel", "onVerRemovePropsClick"},
                                {"color", "icon_color", "onSameColorRemovePropsClick"},
                                {"refresh", "icon_flower", "onBlockContainerRefreshPropsClick"}};
    // Four buttons centred on the bar stand at -5.1, -1.7, 1.7 and 5.1. The factor 1.5 is half of
    // the three gaps between them, so another number of boosters needs another factor.
    float x = -1.5f * kBoosterGap;
    for (const Booster& booster : boosters) {
        AddButton(*bar, root, booster.name, "button_orange", booster.icon, {x, 0, 0}, kBoosterButton, booster.method);
        x += kBoosterGap;
    }
    handler.propsBar = bar;
}

// Builds what the scene shows only at times, namely the competition strip, the booster mask
// container and the play-info panel, and leaves those inactive. The banner anchor is an empty
// marker on the bottom edge of the view and stays active.
void PlaySceneLayout::BuildHiddenPanels(SceneObject& root, PlaySceneHandler& handler) {
    SceneObject* strip = AddSliced(root, "competition", "panel_dark", {0, kStripY, kUiZ}, kStripSize)->sceneObject();
    SceneObject* icons = World::Create("icons", strip);
    // Moving the container left by half the track puts its local x of 0 at the track's left end,
    // so runner positions can count from 0 while the track stays centred on the strip. The icons
    // themselves are not made here.
    icons->transform().SetLocalPosition({-0.5f * kStripTrackLength, 0, kIconZ});
    icons->transform().SetLocalScale({kRunnerIconScale, kRunnerIconScale, 1});
    // A tap on the strip opens the competition's own screen.
    strip->AddComponent<engine::BoxCollider>(Vec3{kStripSize.x, kStripSize.y, 0.1f});
    auto* stripItem = strip->AddComponent<UIItem>();
    stripItem->SetMessageTarget(&root);
    stripItem->SetMessage(UIItemEvent::Click, "OnClickCompetition");
    strip->SetActive(false);
    handler.competitionObject = strip;

    SceneObject* banner = World::Create("bannerAnchor", &root);
    banner->transform().SetLocalPosition({0, -kCameraHalfHeight, kUiZ});
    handler.bannerAnchor = banner;

    SceneObject* mask = World::Create("propsMaskContainer", &root);
    mask->SetActive(false);
    handler.propsMaskContainer = mask;

    SceneObject* info = World::Create("playInfo", &root);
    info->transform().SetLocalPosition({-7.4f, -5.8f, kUiZ});
    const char* names[] = {"playTime", "difficulty", "setNumber", "fillrate", "rotate", "dataSet"};
    // Runs parallel to names: entry i of one belongs to entry i of the other. The loop is bounded
    // by names alone, so a row must be added to both arrays at the same place.
    engine::Handle<engine::TextRenderer>* slots[] = {&handler.playTime, &handler.difficulty, &handler.setNumber,
                                                     &handler.fillrate, &handler.rotate,     &handler.dataSet};
    float y = 0;
    for (std::size_t i = 0; i < std::size(names); ++i) {
        engine::TextRenderer* text = AddText(*info, names[i], "", {0, y, 0}, 0.4f);
        text->SetAnchor(engine::TextAnchor::MiddleLeft);
        text->SetAlignment(engine::TextAlignment::Left);
        *slots[i] = text;
        // Rows step down from the panel's origin by 0.45, so the six of them end at y -2.25.
        y -= 0.45f;
    }
    info->SetActive(false);
    handler.playInfo = info;
}

}  // namespace Vantrel
