// The level editor: painting cells and choosing pieces give the saved codes; the saved level
// comes back at the next entry; paging through the sets; bad codes read back are refused as a
// whole; a save that cannot be stored says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input/PointerEventData.h"
#include "puzzle/editor/LevelCodes.h"
#include "tests/puzzle/editor_fixture.h"
#include "tests/support/LayoutChecks.h"

namespace editor_test {

namespace {

namespace fs = std::filesystem;
using puzzle::TILE_COLOR;

struct Stroke {
    TILE_COLOR color;
    bool star;
    // Cells the stroke crosses, the pressed one first.
    std::vector<int> cells;
};

void Paint(EditorSceneHandler& editor, const Stroke& stroke)
{
    editor.tileColor = stroke.color;
    editor.hasStar = stroke.star;
    // Through the cells' own pointer reports, as the scene's input delivers them.
    const engine::PointerEventData data{};
    ETemplate::BoardTile* pressed = editor.tiles[static_cast<std::size_t>(stroke.cells.front())].get();
    pressed->OnPointerEnter(data);
    pressed->OnPointerDown(data);
    for (std::size_t i = 1; i < stroke.cells.size(); ++i) {
        editor.tiles[static_cast<std::size_t>(stroke.cells[i])]->OnPointerEnter(data);
    }
    pressed->OnPointerUp(data);
}

std::string SavedJson(const std::vector<std::string>& board, const std::vector<std::string>& blocks)
{
    const auto list = [](const std::vector<std::string>& codes) {
        std::string text = "[";
        for (std::size_t i = 0; i < codes.size(); ++i) {
            text += (i ? ",\"" : "\"") + codes[i] + "\"";
        }
        return text + "]";
    };
    return "{\"gameData\":{\"board\":" + list(board) + ",\"blocks\":" + list(blocks) + "}}";
}

std::vector<std::string> EmptyBoard()
{
    return std::vector<std::string>(64, "000000");
}

} // namespace

class EditorScene : public EditorFixture {
protected:
    void PutSaved(const std::string& text) const
    {
        const fs::path document = userData.StoredDocument("A", "Data.Root");
        fs::create_directories(document.parent_path());
        std::ofstream(document, std::ios::binary) << text;
    }
};

TEST_F(EditorScene, OpensSetAWithAnEmptyGridAndNoPieces)
{
    EditorSceneHandler& editor = Enter();
    EXPECT_EQ(Data::Root::GetPostfix(), "A");
    EXPECT_EQ(editor.dataSet->text(), "A Set");
    ASSERT_EQ(editor.tiles.size(), 64u);
    EXPECT_EQ(editor.tiles[9]->sceneObject()->name(), "Tile(1,1)");
    EXPECT_EQ(editor.BoardCodes(), EmptyBoard());
    EXPECT_TRUE(editor.blocks.empty());
    EXPECT_EQ(editor.textTurn->text(), "0/0");
}

TEST_F(EditorScene, PaintedCellsAndChosenPiecesAreSavedAsTheirCodes)
{
    EditorSceneHandler& editor = Enter();
    const Stroke strokes[] = {
        {TILE_COLOR::BLUE, true, {0}},          // filled, starred, shape 12
        {TILE_COLOR::GREEN, false, {1, 2, 3}},  // a stroke across three empty cells
        {TILE_COLOR::RED, true, {3, 4}},        // empties 3 (its last shape stays), fills 4
        {TILE_COLOR::VIOLET, false, {63}},
        {TILE_COLOR::PINK, true, {10}},
        {TILE_COLOR::PINK, true, {10}},         // painted again: emptied
    };
    for (const Stroke& stroke : strokes) {
        Paint(editor, stroke);
    }
    struct Expected {
        int cell;
        const char* code;
    };
    const Expected cells[] = {
        {0, "011201"}, {1, "010500"}, {2, "010500"}, {3, "001400"},
        {4, "011401"}, {63, "010100"}, {10, "000300"}, {5, "000000"},
    };
    const std::vector<std::string> board = editor.BoardCodes();
    ASSERT_EQ(board.size(), 64u);
    for (const Expected& expected : cells) {
        EXPECT_EQ(board[static_cast<std::size_t>(expected.cell)], expected.code) << "cell " << expected.cell;
    }

    // A new set of the selected shape, then one piece reshaped by a click.
    editor.selectedBlockType = Shape::T9_1;
    editor.hasStar = true;
    editor.NextBlocks();
    editor.selectedBlockType = Shape::T3_3;
    editor.hasStar = false;
    editor.OnMouseClickEvent(editor.blocks[1].get());
    EXPECT_EQ(editor.BlockCodes(), (std::vector<std::string>{"1701", "0500", "1701"}));
    EXPECT_EQ(editor.textTurn->text(), "1/1");

    ASSERT_TRUE(editor.Save());
    const fs::path stored = userData.StoredDocument("A", "Data.Root");
    EXPECT_EQ(editor.Status(), "Saved to Data.Root.txt");
    EXPECT_EQ(editor.textStatus->text(), editor.Status());
    ASSERT_TRUE(fs::is_regular_file(stored));
    // The packed data stays as it was.
    EXPECT_FALSE(fs::exists(fs::path(BP_TEST_DATA_DIR) / "text" / "A" / "Data.Root.txt"));
    const auto memory = Data::Root::Data();
    ASSERT_TRUE(memory && memory->gameData);
    EXPECT_EQ(memory->gameData->board, board);
    EXPECT_EQ(memory->gameData->blocks, editor.BlockCodes());
    const auto back = Data::Root::Load();
    ASSERT_TRUE(back && back->gameData);
    EXPECT_EQ(back->gameData->board, board);
    EXPECT_EQ(back->gameData->blocks, editor.BlockCodes());
}

TEST_F(EditorScene, TheSavedLevelComesBackAtTheNextEntry)
{
    EditorSceneHandler& editor = Enter();
    Paint(editor, {TILE_COLOR::ORANGE, true, {0, 8, 16}});
    editor.selectedBlockType = Shape::T4_6;
    editor.NextBlocks();
    ASSERT_TRUE(editor.Save());
    const std::vector<std::string> board = editor.BoardCodes();
    const std::vector<std::string> pieces = editor.BlockCodes();

    // Another run: the packed data is read again, then the stored level over it.
    Data::Root::Reload();
    editor.Load();
    EXPECT_EQ(editor.BoardCodes(), board);
    EXPECT_EQ(editor.BlockCodes(), pieces);
    EXPECT_TRUE(editor.tiles[8]->HasBlock());
    EXPECT_TRUE(editor.tiles[8]->star->sceneObject()->activeSelf());
    EXPECT_EQ(Data::Root::Data()->gameData->board, board);
    EXPECT_EQ(editor.Status(), "Loaded the saved level");
}

TEST_F(EditorScene, SetsPageLeftToRightFromTheThirdCodeOfEachSet)
{
    PutSaved(SavedJson(EmptyBoard(), {"0000", "0100", "0200", "0300", "0400", "0500"}));
    EditorSceneHandler& editor = Enter();
    EXPECT_EQ(Shown(editor), (std::vector<Shape>{Shape::T2_2, Shape::T2_1, Shape::T1_1}));
    EXPECT_EQ(editor.textTurn->text(), "1/2");
    editor.PrevBlocks();  // the first set: nothing changes
    EXPECT_EQ(editor.textTurn->text(), "1/2");
    EXPECT_EQ(Shown(editor), (std::vector<Shape>{Shape::T2_2, Shape::T2_1, Shape::T1_1}));

    editor.NextBlocks();
    EXPECT_EQ(Shown(editor), (std::vector<Shape>{Shape::T3_3, Shape::T3_2, Shape::T3_1}));
    EXPECT_EQ(editor.textTurn->text(), "2/2");
    // Paging on seats the set left to right in the order it is shown.
    runtime.AdvanceSeconds(0.5);
    const float seatX[] = {-2.2f, 1.2f, 4.6f};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(editor.currentStack[i]->transform().localPosition().x, seatX[i]) << i;
    }
    editor.selectedBlockType = Shape::R9_1;
    editor.NextBlocks();
    EXPECT_EQ(Shown(editor), (std::vector<Shape>{Shape::R9_1, Shape::R9_1, Shape::R9_1}));
    EXPECT_EQ(editor.textTurn->text(), "3/3");
    editor.PrevBlocks();
    EXPECT_EQ(Shown(editor), (std::vector<Shape>{Shape::T3_3, Shape::T3_2, Shape::T3_1}));
    EXPECT_EQ(editor.textTurn->text(), "2/3");
    // The shown pieces move to the seats; the others wait off to the sides.
    runtime.AdvanceSeconds(0.5);
    ASSERT_FALSE(editor.currentStack.empty());
    EXPECT_FLOAT_EQ(editor.currentStack[0]->transform().localPosition().x, -2.2f);
    EXPECT_FLOAT_EQ(editor.currentStack[2]->transform().localPosition().x, 4.6f);
    ASSERT_FALSE(editor.prevStack.empty());
    EXPECT_FLOAT_EQ(editor.prevStack[0]->transform().localPosition().x, -10.0f);
    ASSERT_FALSE(editor.nextStack.empty());
    EXPECT_FLOAT_EQ(editor.nextStack[0]->transform().localPosition().x, 10.0f);
    EXPECT_EQ(editor.BlockCodes(),
              (std::vector<std::string>{"0000", "0100", "0200", "0300", "0400", "0500", "3600", "3600", "3600"}));

    editor.ResetBlocks();
    EXPECT_EQ(editor.textTurn->text(), "0/0");
    EXPECT_TRUE(editor.BlockCodes().empty());
    editor.NextBlocks();
    EXPECT_EQ(editor.textTurn->text(), "1/1");
}

TEST_F(EditorScene, AShortLastSetIsCompletedWithTheSelectedShape)
{
    PutSaved(SavedJson(EmptyBoard(), {"0000", "0100", "0200", "0301"}));
    EditorSceneHandler& editor = Enter();
    EXPECT_EQ(editor.BlockCodes(), (std::vector<std::string>{"0000", "0100", "0200", "0301", "0000", "0000"}));
    EXPECT_EQ(editor.textTurn->text(), "1/2");
}

TEST_F(EditorScene, ALevelWithABadCodeIsReportedAndNoneOfItIsLoaded)
{
    std::vector<std::string> painted = EmptyBoard();
    painted[0] = "011201";
    struct Case {
        const char* what;
        std::vector<std::string> board;
        std::vector<std::string> blocks;
        const char* fault;
    };
    const auto with = [&painted](int cell, const char* code) {
        std::vector<std::string> board = painted;
        board[static_cast<std::size_t>(cell)] = code;
        return board;
    };
    const Case cases[] = {
        {"63 cells", std::vector<std::string>(63, "000000"), {}, "the board has 63 cell codes, not 64"},
        {"65 cells", std::vector<std::string>(65, "000000"), {}, "the board has 65 cell codes, not 64"},
        {"short cell code", with(5, "01120"), {"0500"}, "cell code 5 \"01120\" is not a known cell"},
        {"filled flag 2", with(6, "021200"), {}, "cell code 6 \"021200\" is not a known cell"},
        {"shape 37", with(7, "013700"), {}, "cell code 7 \"013700\" is not a known cell"},
        {"star on an empty cell", with(8, "001201"), {}, "cell code 8 \"001201\" is not a known cell"},
        {"letters", with(9, "01x200"), {}, "cell code 9 \"01x200\" is not a known cell"},
        {"piece shape 37", painted, {"0500", "3700", "0100"}, "piece code 1 \"3700\" is not a known piece"},
        {"piece star 2", painted, {"0502"}, "piece code 0 \"0502\" is not a known piece"},
        {"long piece code", painted, {"050011"}, "piece code 0 \"050011\" is not a known piece"},
        {"sign", painted, {"-101"}, "piece code 0 \"-101\" is not a known piece"},
    };
    EditorSceneHandler& editor = Enter();
    for (const Case& c : cases) {
        PutSaved(SavedJson(c.board, c.blocks));
        errors.clear();
        editor.Load();
        EXPECT_EQ(editor.Status(), std::string("The saved level is not loaded: ") + c.fault) << c.what;
        EXPECT_TRUE(Logged(c.fault)) << c.what;
        // Nothing of it: the packed (empty) level is shown and kept for the test game.
        EXPECT_EQ(editor.BoardCodes(), EmptyBoard()) << c.what;
        EXPECT_TRUE(editor.blocks.empty()) << c.what;
        EXPECT_TRUE(Data::Root::Data()->gameData->board.empty()) << c.what;
        EXPECT_TRUE(Data::Root::Data()->gameData->blocks.empty()) << c.what;
    }

    PutSaved("{\"gameData\": {\"board\": [1x]}}");
    editor.Load();
    EXPECT_EQ(editor.Status(), "The saved level does not read; the packed level is shown");

    // The same level without its fault loads whole.
    PutSaved(SavedJson(painted, {"0500", "0100", "0001"}));
    editor.Load();
    EXPECT_EQ(editor.BoardCodes(), painted);
    EXPECT_EQ(editor.BlockCodes(), (std::vector<std::string>{"0500", "0100", "0001"}));
}

TEST_F(EditorScene, ASaveThatCannotBeStoredSaysSo)
{
    EditorSceneHandler& editor = Enter();
    Paint(editor, {TILE_COLOR::MINT, false, {0}});
    // The level store's folder cannot be made: a file stands in its place (a read-only spot
    // for every user, root included).
    const fs::path store = userData.dir() / "blockpuzzle" / "levels";
    fs::create_directories(store.parent_path());
    std::ofstream(store) << "in the way";
    errors.clear();
    EXPECT_FALSE(editor.Save());
    EXPECT_EQ(editor.Status().rfind("Not saved: cannot make ", 0), 0u) << editor.Status();
    EXPECT_EQ(editor.textStatus->text(), editor.Status());
    EXPECT_TRUE(Logged("ResourceFileSystem.Write could not save Data.Root"));
    EXPECT_TRUE(Logged("EditorSceneHandler : Not saved: "));
}

// The editor lives below the shell: the shell's handler on its root enters it, and its grid
// and test game reach the shell through the hooks the shell installs with the scene.
TEST_F(EditorScene, TheShellEntersItAsASceneCentresItsGridAndOpensThePlayScene)
{
    EditorSceneHandler& editor = Enter();
    engine::SceneObject* root = editor.sceneObject();
    EXPECT_TRUE(Vantrel::Scene::IsSceneRoot(root));
    EXPECT_EQ(Vantrel::Scene::FindSceneRoot(editor.boardContainer.get()), root);
    const float half = Vantrel::Scene::GetBound(*editor.boardContainer).width / 2.0f;
    EXPECT_GT(half, puzzle::TLConst::TILE_GAP);
    EXPECT_FLOAT_EQ(editor.boardContainer->transform().localPosition().x, -(half - puzzle::TLConst::TILE_GAP / 2.0f));

    editor.PlayGame();
    runtime.AdvanceSeconds(PAST_TRANSITION);
    ASSERT_NE(Vantrel::Scene::CurrentScene(), nullptr);
    EXPECT_EQ(Vantrel::Scene::CurrentScene()->name(), EditorSceneHandler::PLAY_SCENE);
}

TEST(LevelCodes, FormsCodesWithTwoDigitsEach)
{
    using puzzle::LevelCodes;
    EXPECT_EQ(LevelCodes::FormatCell(true, Shape::T4_6, true), "011201");
    EXPECT_EQ(LevelCodes::FormatCell(false, Shape::T4_6, true), "001200");
    EXPECT_EQ(LevelCodes::FormatCell(true, Shape::R9_1, false), "013600");
    EXPECT_EQ(LevelCodes::FormatPiece(Shape::T1_1, true), "0001");
    EXPECT_EQ(LevelCodes::FormatPiece(Shape::R9_1, false), "3600");
    const auto cell = LevelCodes::ParseCell("013601");
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->filled && cell->hasStar);
    EXPECT_EQ(cell->shape, Shape::R9_1);
}

namespace {

// Every button of the editor, "CLEAR PIECES" among them, keeps its label inside, and every
// text stays on the screen.
TEST_F(EditorScene, EveryButtonKeepsItsLabelInsideAndEveryTextOnScreen)
{
    EditorSceneHandler& editor = Enter();
    engine::SceneObject& root = *editor.sceneObject();
    EXPECT_EQ(testsupport::ExpectTidy(root, *Vantrel::Scene::GetCamera(&root), "Editor"), 10u);
}

} // namespace

} // namespace editor_test
