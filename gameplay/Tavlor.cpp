// The game controller's frame: construction and lifecycle, its properties, the tutorial boards
// and the small helpers the other parts of the controller share.
#include "gameplay/Tavlor.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/SceneObjectHelpers.h"
#include "engine/core/Time.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/routine/Routines.h"
#include "engine/storage/Preferences.h"
#include "gameplay/PausePopupHandler.h"
#include "gameplay/PlaySceneHandler.h"
#include "gameplay/RotateToggle.h"
#include "puzzle/Data/Root.h"
#include "shell/Scene.h"

namespace Vantrel {

using puzzle::Block;
using puzzle::BoardTile;
using puzzle::TLConst;

namespace {

// Width divided by height: 9 by 16 is 0.5625 and counts as narrow, 3 by 4 is 0.75 and counts as
// wide.
constexpr float WIDE_ASPECT = 0.6f;
const std::vector<int> DISABLED_CELL{2, 0, 0, 0};

// A plan where every cell is DISABLE; the tutorial boards open a few cells of it.
Tavlor::Plan DisabledPlan() { return Tavlor::Plan(64, DISABLED_CELL); }

// Cells lie row by row, so column 6 of row 4 is entry 6 + 8 * 4 = 38. Column and row must be 0 to
// 7; nothing checks them here.
void SetCell(Tavlor::Plan& plan, int column, int row, int shape, bool star = false)
{
    plan[static_cast<std::size_t>(column + 8 * row)] = {1, shape, 1, star ? 1 : 0};
}

// An open cell without a tile: the first entry matches a filled cell, but the third is 0 instead
// of 1.
void SetEmpty(Tavlor::Plan& plan, int column, int row) { plan[static_cast<std::size_t>(column + 8 * row)] = {1, 0, 0, 0}; }

// Row 4 is full except for column 5, so a single tile completes it.
Tavlor::Plan BuildMission1()
{
    Tavlor::Plan p = DisabledPlan();
    for (int c = 0; c <= 4; ++c) {
        SetCell(p, c, 4, 14);
    }
    SetEmpty(p, 5, 4);
    SetCell(p, 6, 4, 12);
    SetCell(p, 7, 4, 12);
    return p;
}

// Rows 3 and 4 both lack column 6, so an upright pair completes the two rows together. Three of
// their tiles carry a star.
Tavlor::Plan BuildMission2()
{
    Tavlor::Plan p = DisabledPlan();
    for (int c = 0; c <= 4; ++c) {
        SetCell(p, c, 3, 9);
    }
    SetCell(p, 5, 3, 9, true);
    SetEmpty(p, 6, 3);
    SetCell(p, 7, 3, 9, true);
    for (int c = 0; c <= 3; ++c) {
        SetCell(p, c, 4, 0);
    }
    SetCell(p, 4, 4, 0, true);
    SetCell(p, 5, 4, 0);
    SetEmpty(p, 6, 4);
    SetCell(p, 7, 4, 0);
    return p;
}

// Columns 3 to 5 are full except in row 3, so a flat piece of three completes three columns at
// once. The stars sit in row 4, just past the gap.
Tavlor::Plan BuildMission3()
{
    Tavlor::Plan p = DisabledPlan();
    for (int c = 3; c <= 5; ++c) {
        for (int r = 0; r <= 2; ++r) {
            SetCell(p, c, r, 17);
        }
        SetEmpty(p, c, 3);
        SetCell(p, c, 4, 2, true);
        SetCell(p, c, 7, 7);
    }
    for (int r = 5; r <= 6; ++r) {
        SetCell(p, 3, r, 11);
        SetCell(p, 4, r, 11);
        SetCell(p, 5, r, 7);
    }
    return p;
}

// A cross of rows 3 and 4 with columns 3 and 4. The three empty cells (3,3), (4,3) and (3,4) form
// a corner, and filling them completes both rows and both columns.
Tavlor::Plan BuildMission4()
{
    Tavlor::Plan p = DisabledPlan();
    for (int c = 3; c <= 4; ++c) {
        SetCell(p, c, 0, 9);
        SetCell(p, c, 1, 9);
        SetCell(p, c, 2, 17);
        SetCell(p, c, 5, 17);
        SetCell(p, c, 6, 9);
        SetCell(p, c, 7, 9);
    }
    for (int r = 3; r <= 4; ++r) {
        SetCell(p, 0, r, 9);
        SetCell(p, 1, r, 9);
        SetCell(p, 2, r, 17);
        SetCell(p, 6, r, 9);
        SetCell(p, 7, r, 9);
    }
    SetEmpty(p, 3, 3);
    SetEmpty(p, 4, 3);
    SetCell(p, 5, 3, 3);
    SetEmpty(p, 3, 4);
    SetCell(p, 4, 4, 3);
    SetCell(p, 5, 4, 3);
    return p;
}

} // namespace

// ---- construction and lifecycle ----

Tavlor::Tavlor()
{
    Answer(ANIMATE_BEST_SCORE, [this] { AnimateBestScore(); });
    Answer(CLICK_VIDEO_MESSAGE, [this] { OnClickVideo(); });
}

const Tavlor::Plan& Tavlor::MissionPlan(int number)
{
    // Built once, on the first call, so the returned references stay valid.
    static const Plan plans[] = {BuildMission1(), BuildMission2(), BuildMission3(), BuildMission4()};
    // Numbers out of range fall on the nearest mission: 0 gives the first, 9 the fourth.
    return plans[std::clamp(number, 1, 4) - 1];
}

void Tavlor::SetupTutorialPlans()
{
    // Five boards, the first mission coming round again at the end. They are appended without
    // clearing, so a second call would leave ten.
    for (int number : {1, 2, 3, 4, 1}) {
        tutorialPlans.push_back(MissionPlan(number));
    }
}

void Tavlor::Awake()
{
    engine::Camera* camera = cam ? cam.get() : Scene::SceneCamera();
    const engine::Vec2 size = camera ? camera->viewSize() : engine::Vec2{9.0f, 16.0f};
    // The height test guards the division; a view of zero height counts as narrow.
    const bool wide = size.y > 0.0f && size.x / size.y > WIDE_ASPECT;
    tutorial = wide ? tutorial1 : tutorial2;
    // The board chose its page when it woke, before the scene had a camera to measure.
    if (board) board->tutorial = tutorial;
    if (boardBG) {
        boardBG->transform().SetLocalPosition(wide ? engine::Vec3{0.0f, 5.11f, 0.0f} : engine::Vec3{0.0f, 5.35f, 0.0f});
        boardBG->transform().SetLocalScale(wide ? engine::Vec3{1.0f, 1.0f, 1.0f} : engine::Vec3{1.045f, 1.045f, 1.0f});
    }
    // Gap, tile scale and board background grow together on a narrow view: 1.52 / 1.45 and 1.33 /
    // 1.27 are both about 1.05, close to the background's 1.045. Changing one alone would shift
    // the tiles against the background.
    TLConst::TILE_GAP = wide ? 1.45f : 1.52f;
    TLConst::TILE_SCALE = wide ? 1.27f : 1.33f;
    gameCount = 0;
    live = this;
    engine::Routines::Register(this, "CoBoardClear", [this](const std::any&) { return CoBoardClear(); });
    engine::Routines::Register(this, "CoVideoTimer", [this](const std::any&) { return CoVideoTimer(); });
}

void Tavlor::OnEnable()
{
    // OnDisable removes these by position, so the order here is binding. A new subscription needs
    // its own removal there and a higher count in the size test.
    tokens = {
        PausePopupHandler::OnRestart.Add([this] { OnRestart(); }),
        Block::OnMouseDownEvent.Add([this](Block* b) { OnMouseDownEvent(b); }),
        Block::OnMouseDragEvent.Add([this] { OnMouseDragEvent(); }),
        Block::OnMouseUpEvent.Add([this] { OnMouseUpEvent(); }),
        puzzle::Board::OnArrivedStarPoint.Add([this] { OnArrivedStarPoint(); }),
        puzzle::BlockManager::OnRotateMode.Add([this] { OnRotateMode(); }),
    };
}

void Tavlor::OnDisable()
{
    // With no subscriptions held, as on a second disable in a row, the list is empty and there is
    // nothing to index.
    if (tokens.size() == 6) {
        PausePopupHandler::OnRestart.Remove(tokens[0]);
        Block::OnMouseDownEvent.Remove(tokens[1]);
        Block::OnMouseDragEvent.Remove(tokens[2]);
        Block::OnMouseUpEvent.Remove(tokens[3]);
        puzzle::Board::OnArrivedStarPoint.Remove(tokens[4]);
        puzzle::BlockManager::OnRotateMode.Remove(tokens[5]);
    }
    tokens.clear();
}

void Tavlor::OnDestroy()
{
    // Another controller may have taken over live in its own Awake; the older one must not clear
    // it then.
    if (live == this) {
        live = nullptr;
    }
}

void Tavlor::Update()
{
    // The exact time gathers here frame by frame; SetPlayTime passes it on when a new whole second
    // begins.
    elapsedTime += engine::Time::deltaTime();
    SetPlayTime(elapsedTime);
}

void Tavlor::OnApplicationPause(bool paused)
{
    // Matters while a piece is held and the pointer is not yet up, since the drag may not get its
    // release once the application is paused. Resuming does nothing here.
    if (paused && selectedBlock && currentMouseState != MOUSE_STATE::UP) {
        SetEnableNonSelectedBlocksCollider(true);
        ResetSelectedBlockWithSound(false);
    }
}

// ---- properties ----

void Tavlor::SetGaugeCount(int value)
{
    gaugeCount = value;
    engine::Preferences::SetInt(ROTATE_GAUGE_KEY, value);
}

void Tavlor::SetRotateChargeCount(int value)
{
    // Held at 0 from below, and the bounded value is the one stored, so spending a charge that is
    // not there cannot leave a debt.
    rotateChargeCount = std::max(value, 0);
    engine::Preferences::SetInt(ROTATE_CHARGE_KEY, rotateChargeCount);
}

void Tavlor::SetPlayTime(float value)
{
    // With playTime at 12.0, a value of 12.9 is dropped and 13.02 is stored and announced.
    // playTime can therefore trail elapsedTime by a fraction of a second, and listeners hear about
    // one call a second instead of one a frame.
    if (std::floor(value) == std::floor(playTime)) {
        return;
    }
    playTime = value;
    if (OnTimeChanged) {
        OnTimeChanged(value);
    }
}

void Tavlor::SetCurrentDifficulty(const std::string& value)
{
    if (value == currentDifficulty) {
        return;
    }
    // Stored before the callback runs, so a listener that reads the property back sees the new
    // value. The two setters below keep the same order.
    currentDifficulty = value;
    if (OnDifficultyChanged) {
        OnDifficultyChanged(value);
    }
}

void Tavlor::SetSetNumber(int value)
{
    if (value == setNumber) {
        return;
    }
    setNumber = value;
    if (OnSetNumberChanged) {
        OnSetNumberChanged(value);
    }
}

void Tavlor::SetFillrate(int value)
{
    if (value == fillrate) {
        return;
    }
    fillrate = value;
    if (OnFillrateChanged) {
        OnFillrateChanged(value);
    }
}

// ---- helpers ----

::Data::InstantSave& Tavlor::Record()
{
    const std::shared_ptr<::Data::Root> root = ::Data::Root::Data();
    // Creates a missing record on demand, so callers can write without a test. The reference
    // points into the root; use it at once, because it ends when that record is replaced.
    if (root && !root->instantSaveData) {
        root->instantSaveData = std::make_shared<::Data::InstantSave>();
    }
    if (root) {
        return *root->instantSaveData;
    }
    // No level data loaded (a bare test scene): the record lives here.
    static ::Data::InstantSave standalone;
    // One record for the whole process, so what a controller writes here is still there for the
    // next.
    return standalone;
}

bool Tavlor::IsLent(const engine::Handle<Block>& piece)
{
    return LentPiece(piece) != nullptr;
}

void Tavlor::SetRotateToggle(bool on, bool colliderEnabled)
{
    if (!rotateButton) {
        return;
    }
    // Look and tapping are set apart: on with colliderEnabled false shows a lit button that takes
    // no taps. A missing component is passed over.
    if (auto* toggle = rotateButton->GetComponent<RotateToggle>()) {
        toggle->SetIsOn(on);
    }
    if (auto* collider = rotateButton->GetComponent<engine::BoxCollider>()) {
        collider->SetEnabled(colliderEnabled);
    }
}

// The placed piece's position, or the container's when no piece is held (a board clear).
engine::Vec3 Tavlor::EffectOrigin() const
{
    // effectPiece goes before selectedBlock when both are set.
    if (effectPiece) {
        return effectPiece->transform().position();
    }
    if (selectedBlock) {
        return selectedBlock->transform().position();
    }
    return scoreFeedbackContainer ? scoreFeedbackContainer->transform().position() : engine::Vec3{};
}

void Tavlor::SendToPlayScene(const char* message, bool withFlag)
{
    // The flag that is sent has the value false; withFlag decides whether there is a value at all.
    // Without it the receiver gets an empty any, on which a cast to bool would fail.
    const std::any param = withFlag ? std::any(false) : std::any{};
    Scene::SendMessage<PlaySceneHandler>(message, param, engine::SendOptions::RequireReceiver);
}

engine::Vec2 Tavlor::PointerWorld() const
{
    const engine::Vec2 screen = engine::Input::pointerPosition();
    engine::Camera* camera = cam ? cam.get() : Scene::SceneCamera();
    if (!camera) {
        // With no camera to convert by, the screen position is returned unchanged, so the result
        // is in screen units.
        return screen;
    }
    const engine::Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    return {world.x, world.y};
}

} // namespace Vantrel
