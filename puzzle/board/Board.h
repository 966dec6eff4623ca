// Board is the play grid of the play scene: a row-major list of pooled cells (BoardTile,
// index column + row × width, row 0 at the bottom) under a container, with a bit mask kept in
// step with the cells for fast fit checks and for finding full lines (the cells stay what is
// drawn). It builds the grid for a new, restored, tutorial or debug game; clears full rows and
// columns and sends the stars of cleared cells flying to the rotate gauge; highlights the
// lines a dragged piece would complete; shows the hint; finds the fullest 4 by 4 and 3 by 3
// windows; removes given cells for the continue offer, the magic block and the boosters; plays
// the booster effects (a train along a row, a barrel shot up a column, colour bullets, an area
// blast) that empty the cells they meet; and plays the grey and glow sweeps. The game
// controller drives it; a released tap on a filled cell uses the armed booster. What it needs
// of the gameplay (the tutorial step, the booster part) comes through interfaces that the
// gameplay fills in.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Routines.h"
#include "puzzle/IntGrid.h"
#include "puzzle/board/BlockEvent.h"
#include "puzzle/board/BoardMask.h"
#include "puzzle/board/BoardTile.h"
#include "puzzle/board/BoosterEffectTemplates.h"
#include "puzzle/board/IBoardBoosterPart.h"
#include "puzzle/board/ITutorialStep.h"

namespace puzzle {

class Block;

class Board : public engine::Component {
public:
    using TileList = std::vector<engine::Handle<BoardTile>>;
    // One entry of four integers per cell: board type, shape, filled (1), star (1).
    using Plan = std::vector<std::vector<int>>;
    // Full rows (bit r for row r) and full columns (bit c for column c).
    struct Lines {
        unsigned rows = 0;
        unsigned columns = 0;
    };

    static constexpr const char* STAR_POOL_NAME = "gainedStar";
    static constexpr const char* REMOVE_SOUND = "remove";
    static constexpr int DEFAULT_SIDE = 8;
    static constexpr int PLAN_ENTRY_SIZE = 4;
    static constexpr int CODE_LENGTH = 6;
    static constexpr float WIDE_ASPECT = 0.6f;
    static constexpr int SQUARE_SIDE = 4;
    static constexpr int SQUARE3_SIDE = 3;
    static constexpr float LINE_STEP_TIME = 0.05f;
    static constexpr float GRAY_STEP_TIME = 0.05f;
    static constexpr float GLOW_STEP_TIME = 0.03f;
    static constexpr float HINT_IDLE_TIME = 20.0f;
    static constexpr int TUTORIAL_STAR_STEP = 2;

    // Booster values, as the booster stacks number them.
    static constexpr int PROPS_NONE = -1;
    static constexpr int PROPS_TRAIN = 0;
    static constexpr int PROPS_BARREL = 1;
    static constexpr int PROPS_COLOR = 2;
    static constexpr int PROPS_REFRESH = 3;
    static constexpr const char* COLOR_BULLET_NAME_PREFIX = "color_bullet";
    static constexpr float EFFECT_Z = -4.0f;
    static constexpr float COLOR_BULLET_Z = -4.5f;
    static constexpr float TRAIN_TIME = 3.5f;
    static constexpr float SHOT_DELAY = 1.0f;
    static constexpr float SHOT_TIME = 0.7f;
    static constexpr float BULLET_SPEED_DIVISOR = 9.0f;
    static constexpr float BULLET_MIN_TIME = 0.3f;
    static constexpr float BULLET_INTERVAL = 0.15f;

    // A collected star reached the gauge.
    static inline BlockEvent<> OnArrivedStarPoint;
    // The tutorial's booster step has ended and a new game has begun.
    static inline BlockEvent<> OnTutorialEnd;
    // Around the use of an armed booster (its type's value) on a tapped cell.
    static inline BlockEvent<BoardTile*, int> OnMouseUpEventBefore;
    static inline BlockEvent<BoardTile*, int> OnMouseUpEventAfter;

    // Parts set up in the play scene.
    engine::Handle<engine::Camera> cam;
    engine::Handle<engine::SceneObject> boardContainer;
    engine::Handle<engine::SceneObject> rotate;
    engine::Handle<ITutorialStep> tutorial1;
    engine::Handle<ITutorialStep> tutorial2;
    engine::Handle<ITutorialStep> tutorial;
    engine::Handle<engine::SceneObject> propsBar;
    engine::Handle<IBoardBoosterPart> boosterPart;

    // Booster effects: object templates, and one instance of each made when the board starts
    // (the area blast is always made at use).
    std::string trainEffectTemplate = BoosterEffectTemplates::TRAIN;
    std::string barrelEffectTemplate = BoosterEffectTemplates::BARREL;
    std::string bulletEffectTemplate = BoosterEffectTemplates::BULLET;
    std::string colorEffectTemplate = BoosterEffectTemplates::COLOR;
    std::string areaEffectTemplate = BoosterEffectTemplates::AREA;
    std::string colorBulletTemplate = BoosterEffectTemplates::COLOR_BULLET;
    engine::Handle<engine::SceneObject> preloadedTrainEffect;
    engine::Handle<engine::SceneObject> preloadedBarrelEffect;
    engine::Handle<engine::SceneObject> preloadedBulletEffect;
    engine::Handle<engine::SceneObject> preloadedColorEffect;
    engine::Handle<engine::SceneObject> preloadedAreaEffect;
    int runningTrainCount = 0;

    // Grid.
    const TileList& Tiles() const { return tiles; }
    int Width() const { return width; }
    int Height() const { return height; }
    // The cell at (column, row); null outside the grid.
    BoardTile* TileAt(int column, int row) const;
    const BoardMask& Mask() const { return mask; }
    // Whether the shape fits on the open cells somewhere, and where (anchor bits of the mask).
    bool CanPlaceShape(const IntGrid& matrix) const;
    BoardMask::Bits PlacementAnchors(const IntGrid& matrix) const;
    // The cells that show the dragged piece's preview, in the mask's layout.
    BoardMask::Bits PreviewCells() const { return previewCells; }

    void GenerateBoard(int boardWidth, int boardHeight);
    void GenerateBoard(int boardWidth, int boardHeight, const Plan& plan);
    void GenerateBoardFromData(int boardWidth, int boardHeight, const std::vector<std::string>& codes);
    void AlignBoard();
    void AbandonAllTiles();
    void HideAllShadows();
    // Shows the piece's preview on the target cells alone: cells that already show it stay as
    // they are and only those it left are hidden, so a drag frame that moves the preview by a
    // cell touches the cells that changed.
    void ShowShadows(const TileList& targets, const Block& piece);

    // Lines and stars. The preview's cells count as filled for the lines a drop would complete.
    Lines FullLines(bool withPreview) const;
    std::vector<int> CheckAndRemoveEachLines();
    // The two halves of it: the full lines emptied in the model (their stars counted), and
    // their removal looks started, which a caller may hold back while the piece still moves in.
    Lines EmptyFullLines();
    void StartLineRemovals(const Lines& lines);
    std::vector<int> GetRemoveableHorizonLines(bool isHighlight) const;
    std::vector<int> GetRemoveableVerticalLines(bool isHighlight) const;
    std::array<std::vector<int>, 2> GetRemoveableAllLines() const;
    void SetHighlightRemoveableLines(const Block& piece);
    // Forgets the recoloured cells (a placement: they keep the piece's colour through the clear).
    void ClearHighlightRemoveableLines();
    // Gives them their own colour back and forgets them (a piece that was not placed).
    void RestoreHighlightRemoveableLines();
    const TileList& HighlightTiles() const { return highlightTiles; }
    // The caller has counted the star in StarAnimCount.
    void GainStar(BoardTile* tile);
    int StarAnimCount() const { return starAnimCount; }
    float StarSequence() const { return starSequence; }
    engine::Routine coRemoveHorizonLine(int row);
    engine::Routine coRemoveVerticalLine(int column);

    // Hints.
    void ShowHintBlock(const std::vector<int>& indices);
    void HideHintBlock();

    // Fullest windows (cells in row order, bottom row first).
    TileList GetSquareTiles(int x, int y) const;
    TileList GetMaxSquareTiles() const;
    TileList GetSquare3X3Tiles(int x, int y) const;
    TileList GetMaxSquare3X3Tiles() const;

    // Removals of given cells.
    void RemoveRandomSquare(const TileList& list);
    void RemoveByMagicBlock(const TileList& list);
    void RemoveSingleByMagicBlock(BoardTile* tile);
    void RemoveBlocks(const TileList& list);
    void RemoveTargetHorLineByMagicBlock(int lineIndex);
    void RemoveTargetVerLineByMagicBlock(int verIndex);
    void RemoveSameColorByMagicBlock(BoardTile* boardTile);
    void shuffleBoardTiles();

    // Boosters: the use of an armed booster on a filled cell, and its effects.
    void toUseProps(BoardTile* cell, int type);
    void playTrainAnim(int lineIndex);
    void playBarrelAnim(int verIndex);
    void playColorEffect(BoardTile* boardTile);
    void playAreaRemoveAnim(BoardTile* boardTile);
    // The cells of the 3 by 3 area around the cell that lie on the board, lowest row first.
    TileList getAreaTiles(const BoardTile* tile) const;
    engine::Routine doTrainAnimUnitlComplete(engine::Handle<BoardTile> boardTile, bool isTutorialActive);
    // The collision rule of a booster's moving part meeting a cell.
    void OnCollisionHappened(engine::BoxCollider* other, BoardTile* tile);
    void OnMouseUpEvent(BoardTile* tile);

    // Sweeps and shakes.
    void ToGrayTiles();
    engine::Routine coTileToGray();
    void ClearEffectTiles();
    engine::Routine coTileClearEffect();
    void ShakeTiles(const TileList& list);
    void ShakeRot(engine::SceneObject* go, float dur, float angle);

    // A cell of this board changed its fill, type or preview.
    void OnTileChanged(const BoardTile& tile);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    using CellInit = std::function<void(BoardTile&, int index)>;

    void BuildGrid(int boardWidth, int boardHeight, const CellInit& initCell);
    void HideShadowsExcept(BoardMask::Bits keep);
    static void EmptyCell(BoardTile& tile, int index);
    bool LendCells(int boardWidth, int boardHeight);
    static bool PlanIsValid(const Plan& plan, int cellCount);
    static bool CodesAreValid(const std::vector<std::string>& codes, int cellCount);
    static bool CodeIsValid(const std::string& code);
    void CheckInspectorMemebr() const;
    bool TutorialAtStarStep() const;
    // The point where the game camera shows what the scene's camera shows at `world`.
    engine::Vec3 InGameCamera(engine::Vec3 world) const;
    engine::Vec3 StarTarget(engine::Vec3 start) const;
    void FlyStar(engine::SceneObject& star, engine::Vec3 p, engine::Vec3 target, bool tutorialFlight);
    void CollectStar(BoardTile& tile);
    void RemoveCell(BoardTile& tile, bool sendStar);
    void SendStarOf(BoardTile& tile);
    TileList WindowTiles(int x, int y, int side, bool filledOnly) const;
    static int FilledCount(const TileList& list);
    void Shake(BoardTile& tile);
    void moveBlockToTarget(BoardTile& source, BoardTile& target);
    void PackLine(std::vector<BoardTile*> line, bool towardsStart);

    void OnStarArrived(engine::Handle<engine::SceneObject> starObject, unsigned gridGeneration);
    engine::Routine coDisposeStar(engine::Handle<engine::SceneObject> starObject);
    engine::Routine coRemoveLine(int fixed, bool isRow);
    engine::Routine coAnimateHint(std::vector<int> indices);
    // The hint shown last is up on these cells and nothing has moved since.
    bool HintJustShown(const std::vector<int>& indices) const;
    engine::Routine coShakeRot(engine::Handle<engine::SceneObject> go);

    // An effect instance: the preloaded one (taken once) or a new one.
    engine::SceneObject* TakeEffect(engine::Handle<engine::SceneObject>& preloaded, const std::string& name);
    engine::SceneObject* Preload(const std::string& name);
    // An instance of the template beside the board: under the board's parent, not under the board.
    engine::SceneObject* InstantiateBeside(const std::string& name);
    engine::Routine emissionBullet(engine::Handle<engine::SceneObject> shot, engine::Handle<engine::SceneObject> barrel,
                                   int verIndex);
    engine::Routine emitBulletToTargetBlock(engine::Handle<engine::SceneObject> colorEffect,
                                            engine::Handle<BoardTile> boardTile);
    void FireColorBullet(engine::Vec3 start, const BoardTile& target);
    void BoosterEffectEnded();
    static void SweepMover(engine::SceneObject& mover);

    TileList tiles;
    TileList highlightTiles;
    BoardMask mask;
    BoardMask::Bits previewCells = 0;
    // The preview's look (its piece's colour, or the magic block's), which the cells in
    // previewCells show.
    struct ShadowLook {
        TLConst::BLOCK_TYPE type{};
        bool magic = false;
        bool operator==(const ShadowLook&) const = default;
    };
    ShadowLook shadowLook;
    int width = 0;
    int height = 0;
    int starAnimCount = 0;
    float starSequence = 0.0f;
    // Counts the grids built, so that routines and stars of an earlier grid leave this one be.
    unsigned gridGeneration = 0;
    engine::RoutineId hintCoroutine = 0;
    bool hasHintCoroutine = false;
    // The cells of the hint shown last, the grid they were on, and whether its routine has
    // not yet had a frame.
    std::vector<int> hintCells;
    unsigned hintGridGeneration = 0;
    bool hintBeforeFirstFrame = false;
    int mouseUpToken = 0;
    int collisionToken = 0;
};

} // namespace puzzle
