/*
 * Builds the level editor's scene in code and registers it under the editor's scene name. Build
 * puts the editor's handler and its adapter on the root, then creates the containers and labels
 * and stores them in the handler's fields, which is how the editor reaches them. The buttons are
 * laid out from a table and are tied to the editor by method name alone. Positions are in world
 * units for a camera 24 units high.
 */
#include "shell/EditorScreens.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "puzzle/TLConst.h"
#include "puzzle/editor/EditorSceneHandler.h"
#include "puzzle/editor/EditorTemplates.h"
#include "shell/AppPopupLayout.h"
#include "shell/EditorSceneAdapter.h"
#include "shell/EditorShellHooks.h"
#include "shell/Scene.h"
#include "shell/ScreenCatalog.h"
#include "shell/UICamera.h"

namespace Vantrel {

namespace {

using engine::SceneObject;
using engine::Vec2;
using Layout = AppPopupLayout;
using puzzle::EditorSceneHandler;
using puzzle::TLConst;

const engine::Color BACKGROUND{0.09f, 0.13f, 0.27f, 1};
constexpr float TITLE_PIXELS = 44.0f;
constexpr float LABEL_PIXELS = 32.0f;
constexpr float STATUS_PIXELS = 26.0f;
// Below the last button row (its bottom at -11.0) and inside the screen's bottom edge (-12).
constexpr Vec2 STATUS_BOX{15.4f, 0.75f};
// The box is centred here, so it spans -11.175 to -11.925 and clears both limits.
constexpr float STATUS_Y = -11.55f;
constexpr float BUTTON_STEP_X = 3.9f;

// The method string serves as both the object's name and the message sent, so renaming an editor
// operation means changing it here too.
struct ButtonSpec {
    const char* method;
    const char* label;
    const char* sprite;
};

// Four buttons a row, from the top row down, each named after the operation it sends so that
// one name finds it.
constexpr ButtonSpec BUTTONS[] = {
    {"PrevBlocks", "< SET", "button_blue"},        {"NextBlocks", "SET >", "button_blue"},
    {"PrevShape", "< SHAPE", "button_blue"},       {"NextShape", "SHAPE >", "button_blue"},
    {"NextColor", "COLOUR", "button_orange"},      {"ToggleStar", "STAR", "button_orange"},
    {"ResetBoard", "CLEAR BOARD", "button_gray"},  {"ResetBlocks", "CLEAR PIECES", "button_gray"},
    {"Save", "SAVE", "button_green"},              {"PlayGame", "PLAY", "button_red"},
};
constexpr int BUTTONS_PER_ROW = 4;
constexpr float FIRST_BUTTON_ROW = -7.2f;
constexpr float BUTTON_ROW_STEP = 1.6f;

engine::TextRenderer* Label(SceneObject& root, const char* name, const std::string& text, Vec2 at, float pixels)
{
    // The popup layout takes sizes for 100 pixels a unit; this camera shows 40.
    constexpr float PIXELS_PER_UNIT = 40.0f;
    // At 100 layout pixels a unit, a 44 pixel title is passed as 110, which comes out 1.1 units
    // high, or 44 pixels at 40 a unit.
    engine::TextRenderer* label =
        Layout::AddText(root, name, text, at, pixels * Layout::kPixelsPerUnit / PIXELS_PER_UNIT);
    label->SetColor(engine::Color::White());
    return label;
}

void BuildCamera(SceneObject& root)
{
    engine::Camera* camera = Scene::GetCamera(&root);
    if (camera == nullptr) {
        return;
    }
    camera->SetOrthographicSize(EditorScreens::CAMERA_HALF_HEIGHT);
    if (auto* fit = camera->sceneObject()->GetComponent<UICamera>()) {
        // Keeps UICamera's scale in agreement with the size set above: a native height of 960 over
        // 24 units gives the 40 pixels a unit that Label assumes.
        fit->pixelsPerUnit = fit->nativeResolution.y / (2 * EditorScreens::CAMERA_HALF_HEIGHT);
    }
    camera->SetBackgroundColor(BACKGROUND);
}

void BuildButtons(SceneObject& root)
{
    int i = 0;
    for (const ButtonSpec& spec : BUTTONS) {
        const int column = i % BUTTONS_PER_ROW;
        const int row = i / BUTTONS_PER_ROW;
        // Centres the four columns on x = 0, at -5.85, -1.95, 1.95 and 5.85. The ten buttons fill
        // rows at -7.2, -8.8 and -10.4, the last one holding only two, at the left.
        const float x = (static_cast<float>(column) - (BUTTONS_PER_ROW - 1) / 2.0f) * BUTTON_STEP_X;
        SceneObject* button = Layout::AddButton(root, spec.method, spec.label,
                                                {x, FIRST_BUTTON_ROW - BUTTON_ROW_STEP * static_cast<float>(row)},
                                                spec.method, spec.sprite);
        button->transform().SetLocalScale({EditorScreens::BUTTON_SCALE, EditorScreens::BUTTON_SCALE, 1});
        ++i;
    }
}

} // namespace

void EditorScreens::Build(SceneObject& root)
{
    auto* handler = root.AddComponent<EditorSceneHandler>();
    // The adapter passes the scene entry on only if this field is set; without it the editor would
    // never hear that its scene was entered.
    root.AddComponent<EditorSceneAdapter>()->editor = handler;
    BuildCamera(root);

    // Half the distance between the first and last cell centres. Lowering the board by it puts the
    // middle of rows that run upward from the board's origin at BOARD_CENTRE_Y.
    const float half = TLConst::TILE_GAP * (EditorSceneHandler::BOARD_SIDE - 1) * 0.5f;
    SceneObject* board = engine::World::Create("board", &root);
    board->transform().SetLocalPosition({0, BOARD_CENTRE_Y - half, 0});
    SceneObject* cells = engine::World::Create("boardContainer", board);
    handler->boardContainer = cells;

    SceneObject* hand = engine::World::Create("blocks", &root);
    hand->transform().SetLocalPosition({HAND_CENTRE_X, HAND_Y, 0});
    handler->blockContainer = engine::World::Create("blockContainer", hand);

    Label(root, "title", "LEVEL EDITOR", {0, 11.1f}, TITLE_PIXELS)->SetBold(true);
    handler->dataSet = Label(root, "dataSet", "", {-6.0f, 11.1f}, LABEL_PIXELS);
    handler->textTurn = Label(root, "textTurn", "0/0", {6.0f, 11.1f}, LABEL_PIXELS);
    handler->textChoice = Label(root, "choice", "", {0, 9.8f}, LABEL_PIXELS);
    engine::TextRenderer* status = Label(root, "status", "", {0, STATUS_Y}, STATUS_PIXELS);
    // The box is relative to the label, so half its size is taken off to centre it; it reaches
    // from -7.7 to 7.7 across.
    status->SetBox({-STATUS_BOX.x / 2, -STATUS_BOX.y / 2, STATUS_BOX.x, STATUS_BOX.y});
    status->SetBestFit(true);
    handler->textStatus = status;
    BuildButtons(root);
}

void EditorScreens::Register()
{
    EditorShellHooks::Install();
    puzzle::EditorTemplates::Register();
    ScreenCatalog::Add(ScreenKind::Scene, EditorSceneHandler::SCENE_NAME, Build);
}

} // namespace Vantrel
