#include "gameplay/TutorialLayout.h"

#include <bit>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "gameplay/PlaySceneHandler.h"
#include "gameplay/EffectSprites.h"
#include "gameplay/PlaySceneLayout.h"
#include "gameplay/Tavlor.h"
#include "gameplay/TutorialManager.h"
#include "puzzle/board/Board.h"
#include "shell/UIItem.h"

namespace Vantrel {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;

const Color kVeil{0, 0, 0, 0.6f};
// The board's lattice under the masks keeps the game's blue-grey cells, only darker.
const Color kMaskColor{0.05f, 0.07f, 0.16f, 0.35f};
// The game's seats are bare: an empty seat shows the scene behind it, not a box.
const Color kSeatMaskColor{0, 0, 0, 0};
const Color kTipColor{1.0f, 0.95f, 0.7f, 1};
const Color kInk{0.12f, 0.08f, 0.25f, 1};
const Color kFingerRing{1.0f, 0.84f, 0.24f, 1};

// Depths: the masks just above the board, the veil above the resting pieces but below a lifted
// one, the tips and the skip button above the veil; the hand goes further toward the camera.
constexpr float kMaskZ = -0.3f;
constexpr float kVeilZ = -1.0f;
constexpr float kTipZ = -2.0f;
constexpr float kSkipZ = -3.0f;
constexpr float kHandZ = -2.5f;
constexpr float kFingerZ = -0.1f;
// Draw orders: the board masks above the board's cells but below the pieces, the tips, the skip
// button and the hand above everything. The veil keeps the scene's own order, so a button
// brought toward the camera shows through it.
constexpr int kBoardMaskOrder = 10;
constexpr int kTipOrder = 40;
constexpr int kHandOrder = 45;

constexpr float kHalfHeight = PlaySceneLayout::kCameraHalfHeight;
constexpr float kViewWidth = PlaySceneLayout::kViewWidth;
// The veil covers the top bar down to the board and the booster bar up to the hand.
constexpr float kTopVeilBottom = 7.6f;
constexpr float kBottomVeilTop = -10.0f;
constexpr float kTipY = 9.9f;
constexpr float kTipSize = 0.62f;
constexpr float kTipWidth = 14.0f;
constexpr Vec3 kSkipAt{0.0f, 10.9f, kSkipZ};
constexpr Vec2 kSkipSize{2.4f, 1.2f};
constexpr float kSkipTextSize = 0.5f;
// From the hand picture's centre to its fingertip, reversed: the picture drawn here puts the
// fingertip on the finger's point.
constexpr engine::Vec2 kFingertipOffset{0.16f, -0.88f};
constexpr float kRingScale = 0.9f;
constexpr float kPointerScale = 1.6f;
constexpr Vec3 kBoosterTipAt{0.0f, -6.0f, kTipZ};
// The hand's seats: the middle piece sits at the screen's centre, the other two this far aside.
constexpr float kMiddleSeatX = 0.0f;
constexpr float kSideSeatOffset = 3.4f;
constexpr Vec2 kSeatMaskSize{3.2f, 3.0f};
constexpr float kCentreIndex = (TutorialLayout::kSide - 1) * 0.5f;

SceneObject* Child(SceneObject& parent, const char* name, Vec3 at = {}) {
    SceneObject* object = World::Create(name, &parent);
    object->transform().SetLocalPosition(at);
    return object;
}

engine::SpriteRenderer* Sliced(SceneObject& parent, const char* name, const char* sprite, Vec3 at, Vec2 size,
                               Color color) {
    engine::SpriteRenderer* renderer = PlaySceneLayout::AddSliced(parent, name, sprite, at, size);
    renderer->SetColor(color);
    return renderer;
}

engine::TextRenderer* Text(SceneObject& parent, const char* name, const char* text, Vec3 at, float size) {
    engine::TextRenderer* label = PlaySceneLayout::AddText(parent, name, text, at, size);
    label->SetColor(kTipColor);
    label->SetBold(true);
    label->SetOutline(0.08f, kInk);
    label->SetBox(engine::Rect(-kTipWidth * 0.5f, -size, kTipWidth, 2 * size));
    label->SetBestFit(true);
    label->SetSortingOrder(kTipOrder);
    return label;
}

}  // namespace

// What one step teaches: the rows and columns its placement clears (bits), where the dragged
// piece's centre goes (in cells), and its tip.
struct TutorialLayout::Focus {
    std::uint8_t rows;
    std::uint8_t columns;
    float targetColumn;
    float targetRow;
    const char* tip;
};

namespace {

constexpr std::uint8_t Bit(int index) { return static_cast<std::uint8_t>(1u << index); }

}  // namespace

Vec3 TutorialLayout::CellCentre(Vec3 board, float column, float row, float gap) {
    return {board.x + gap * (column - kCentreIndex), board.y + gap * row, 0.0f};
}

void TutorialLayout::Build(SceneObject& root, Tavlor& tavlor, PlaySceneHandler& handler) {
    TutorialManager* wide = BuildPage(root, "tutorial1", kWideGap, tavlor, handler);
    TutorialManager* tall = BuildPage(root, "tutorial2", kTallGap, tavlor, handler);
    tavlor.tutorial1 = wide;
    tavlor.tutorial2 = tall;
    if (puzzle::Board* board = tavlor.board.get()) {
        board->tutorial1 = wide;
        board->tutorial2 = tall;
    }
}

TutorialManager* TutorialLayout::BuildPage(SceneObject& root, const std::string& name, float gap, Tavlor& tavlor,
                                           PlaySceneHandler& handler) {
    SceneObject* page = World::Create(name, &root);
    auto* manager = page->AddComponent<TutorialManager>();
    manager->propsBar = handler.propsBar;
    manager->rotateButton = tavlor.rotateButton;
    manager->blockManager = tavlor.blockManager;
    BuildVeil(*page, *manager);
    BuildBottomMasks(*page, *manager);
    // The board's cells lie on its lattice: centred across, row 0 at the board object's height.
    const puzzle::Board* board = tavlor.board.get();
    const Vec3 origin = board ? board->transform().localPosition() : Vec3{};
    for (int step = 0; step < kStepCount; ++step) BuildStep(*page, *manager, step, origin, gap);
    BuildHand(*page, *manager);
    BuildSkip(*page);
    page->SetActive(false);
    return manager;
}

void TutorialLayout::BuildVeil(SceneObject& page, TutorialManager& manager) {
    SceneObject* veil = Child(page, "bg");
    const float topHeight = kHalfHeight - kTopVeilBottom;
    const float bottomHeight = kBottomVeilTop + kHalfHeight;
    Sliced(*veil, "top", "black", {0, kTopVeilBottom + topHeight * 0.5f, kVeilZ}, {kViewWidth, topHeight}, kVeil);
    Sliced(*veil, "bottom", "black", {0, -kHalfHeight + bottomHeight * 0.5f, kVeilZ}, {kViewWidth, bottomHeight},
           kVeil);
    manager.bg = veil;
}

void TutorialLayout::BuildBottomMasks(SceneObject& page, TutorialManager& manager) {
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 at{kMiddleSeatX + side * kSideSeatOffset, PlaySceneLayout::kHandY, kVeilZ};
        manager.bottomMaskPositions.emplace_back(
            Sliced(page, "bottomMask", "black", at, kSeatMaskSize, kSeatMaskColor)->sceneObject());
    }
}

void TutorialLayout::BuildSkip(SceneObject& page) {
    engine::SpriteRenderer* button = Sliced(page, "skip", "button_gray", kSkipAt, kSkipSize, Color::White());
    SceneObject* object = button->sceneObject();
    button->SetSortingOrder(kTipOrder);
    engine::TextRenderer* label = Text(*object, "label", "SKIP", {0, 0, -0.1f}, kSkipTextSize);
    label->SetColor(Color::White());
    label->SetSortingOrder(kTipOrder + 1);
    object->AddComponent<engine::BoxCollider>(Vec3{kSkipSize.x, kSkipSize.y, 0.1f});
    auto* item = object->AddComponent<UIItem>();
    item->SetMessageTarget(&page);
    item->SetMessage(UIItemEvent::Click, TutorialManager::kSkipMessage);
}

void TutorialLayout::AddFingerLook(SceneObject& finger) {
    SceneObject* ring = Child(finger, "ring", {0, 0, 0});
    ring->transform().SetLocalScale({kRingScale, kRingScale, 1});
    auto* ringLook = ring->AddComponent<engine::SpriteRenderer>("ring");
    ringLook->SetColor(kFingerRing);
    ringLook->SetSortingOrder(kHandOrder);
    // The hand's fingertip on the ring's centre, the palm below and to the right.
    SceneObject* tip = Child(finger, "tip", {kFingertipOffset.x, kFingertipOffset.y, kFingerZ});
    auto* tipLook = tip->AddComponent<engine::SpriteRenderer>(EffectSprites::kHand);
    tipLook->SetSortingOrder(kHandOrder + 1);
}

void TutorialLayout::BuildHand(SceneObject& page, TutorialManager& manager) {
    SceneObject* hand = Child(page, "hand", {0, 0, kHandZ});
    SceneObject* finger = Child(*hand, "handIcon", TutorialManager::kFingerRest);
    AddFingerLook(*finger);
    manager.hand = hand;
    manager.handIcon = finger;
}

void TutorialLayout::BuildStep(SceneObject& page, TutorialManager& manager, int step, Vec3 board, float gap) {
    // Steps 0 and 4 clear row 4 (the first board twice), step 1 rows 3 and 4, step 2 columns 3
    // to 5, step 3 rows 3 and 4 and columns 3 and 4.
    static const Focus kFocus[kStepCount] = {
        {Bit(4), 0, 5.0f, 4.0f, "Drag the block into the gap to fill the row!"},
        {static_cast<std::uint8_t>(Bit(3) | Bit(4)), 0, 6.0f, 3.5f, "Fill two rows at once and collect the stars!"},
        {0, static_cast<std::uint8_t>(Bit(3) | Bit(4) | Bit(5)), 4.0f, 3.0f, "Columns clear too: fill all three!"},
        {static_cast<std::uint8_t>(Bit(3) | Bit(4)), static_cast<std::uint8_t>(Bit(3) | Bit(4)), 3.5f, 3.5f,
         "Tap the rotate button, then tap the block to turn it."},
        {Bit(4), 0, 3.5f, 4.0f, ""},
    };
    const Focus& focus = kFocus[step];
    SceneObject* stepPage = Child(page, ("step" + std::to_string(step)).c_str());
    SceneObject* canvas = Child(*stepPage, "Canvas");
    if (step == TutorialManager::kPropsStep) {
        BuildBoosterTips(*canvas);
    } else {
        Text(*canvas, "Tip", focus.tip, {0, kTipY, kTipZ}, kTipSize);
    }
    SceneObject* mask = BuildBoardMask(*stepPage, focus, board, gap);
    // The booster step's mask comes with its guide, after the train is tapped.
    if (step == TutorialManager::kPropsStep) mask->SetActive(false);
    stepPage->SetActive(false);

    const Vec3 target = CellCentre(board, focus.targetColumn, focus.targetRow, gap);
    manager.steps.emplace_back(stepPage);
    manager.boardMasks.emplace_back(mask);
    manager.handStart.emplace_back(Child(page, "handStart", {kMiddleSeatX, PlaySceneLayout::kHandY, kHandZ}));
    manager.handEnd.emplace_back(Child(page, "handEnd", {target.x, target.y, kHandZ}));
}

void TutorialLayout::BuildBoosterTips(SceneObject& canvas) {
    Text(canvas, "Tip1", "Meet the train booster! Tap it.", kBoosterTipAt, kTipSize);
    engine::TextRenderer* tip2 = Text(canvas, "Tip2", "Now tap a block in the row: the train clears it!",
                                      kBoosterTipAt, kTipSize);
    tip2->sceneObject()->SetActive(false);
    // The same finger that shows the drags points at the booster to tap.
    SceneObject* arrow = Child(canvas, "Arrow", {0, 0, kTipZ});
    arrow->transform().SetLocalScale({kPointerScale, kPointerScale, 1});
    AddFingerLook(*arrow);
}

// Dims every cell outside the rows and columns the step clears, as a few rectangles: one for
// each pair of a run of dimmed rows and a run of dimmed columns. The mask object sits at the
// centre of what stays lit.
SceneObject* TutorialLayout::BuildBoardMask(SceneObject& parent, const Focus& focus, Vec3 board, float gap) {
    auto mean = [](std::uint8_t bits) {
        if (bits == 0) return kCentreIndex;
        float sum = 0;
        for (int i = 0; i < kSide; ++i) {
            if (bits & Bit(i)) sum += static_cast<float>(i);
        }
        return sum / static_cast<float>(std::popcount(bits));
    };
    const Vec3 centre = CellCentre(board, mean(focus.columns), mean(focus.rows), gap);
    SceneObject* mask = Child(parent, "boardMask", {centre.x, centre.y, kMaskZ});

    auto runs = [](std::uint8_t lit) {
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < kSide;) {
            if (lit & Bit(i)) {
                ++i;
                continue;
            }
            const int first = i;
            while (i < kSide && !(lit & Bit(i))) ++i;
            out.emplace_back(first, i - 1);
        }
        return out;
    };
    for (const auto& [row0, row1] : runs(focus.rows)) {
        for (const auto& [col0, col1] : runs(focus.columns)) {
            const Vec3 at = CellCentre(board, (col0 + col1) * 0.5f, (row0 + row1) * 0.5f, gap);
            const Vec2 size{gap * static_cast<float>(col1 - col0 + 1), gap * static_cast<float>(row1 - row0 + 1)};
            Sliced(*mask, "dim", "black", {at.x - centre.x, at.y - centre.y, 0}, size, kMaskColor)
                ->SetSortingOrder(kBoardMaskOrder);
        }
    }
    return mask;
}

}  // namespace Vantrel
