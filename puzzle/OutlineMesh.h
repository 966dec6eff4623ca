// OutlineMesh builds line meshes that outline a set of grid cells or a rectangle: a textured
// strip of constant width around every 8-connected group of cells, with right-angle corners
// rounded, plus a strip around every enclosed hole, merged into one mesh. It labels connected
// components in two passes with equivalence sets, traces each component's boundary with
// marching squares, rounds the corners and builds the strips. The dashed outline of the play
// scene calls it (through VTTool) with the board positions of a piece or an area.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "puzzle/ByteGrid.h"
#include "puzzle/LineOffset.h"
#include "puzzle/Point.h"

namespace VTCommon {

class OutlineMesh {
public:
    // Board positions are small; larger coordinates are refused rather than grown into.
    static constexpr int MAX_GRID_SIDE = 256;
    // Labels are bytes.
    static constexpr int MAX_LABEL = 255;
    // Corners whose sides meet with |cos| below this are rounded.
    static constexpr float ROUND_COSINE = 0.1f;
    static constexpr float ROUND_MIDDLE = 0.3f;

    // Outline of the cells blks (coordinates from 0); border is not used. Cell (i, j) is
    // centred at (blockSize * i, blockSize * j). An empty or out-of-range set gives an empty mesh.
    static engine::Mesh CreateBoundMeshFromBlocks(const std::vector<Point>& blks, float blockSize, float border,
                                                  float round, float lineWidth, float lineUVScale,
                                                  LineOffset outsideLineOffset, LineOffset insideLineOffset);
    // Outline of a rectangle, run clockwise (its left normal points outwards).
    static engine::Mesh CreateBoundMeshFromRect(const engine::Rect& rc, float lineWidth, float radius,
                                                float uvScale, LineOffset offset);
    // A strip along a polyline of at least two points (fewer give an empty mesh).
    static engine::Mesh CreateLineMesh(const std::vector<engine::Vec3>& pos, float lineWidth, float uvScale,
                                       bool flipY, bool closed, LineOffset offset);
    // Corner rounding of a closed polyline whose last point repeats the first.
    static std::vector<engine::Vec3> MakeRound(const std::vector<engine::Vec3>& points, float radius);

    static ByteGrid CreateBitMapFromBlocks(const std::vector<Point>& blks, std::uint8_t posVal, std::uint8_t negVal,
                                           int xmax, int ymax);
    // Labels the non-zero cells of grid into labels (same size); returns the largest label,
    // 0 (logged) when more than MAX_LABEL provisional labels would be needed.
    static int ConnectedComponentLabeling(const ByteGrid& grid, ByteGrid& labels, int xmax, int ymax, bool use8Way);
    // The closed boundary, counter-clockwise, of the cells carrying labelIndex; none when the
    // label is absent or the walk fails (logged).
    static std::optional<std::vector<Point>> CreateEdgePointsForLabel(const ByteGrid& labels, std::uint8_t labelIndex);
    // The non-zero labels already given to the scanned neighbours of p: left, upper-left, up
    // and upper-right (Get5Neighbors) or left and up (Get3Neighbors).
    static std::set<std::uint8_t> Get5Neighbors(const ByteGrid& grid, const Point& p);
    static std::set<std::uint8_t> Get3Neighbors(const ByteGrid& grid, const Point& p);
    // Case of the square with lower-left cell (x, y): 1 (x, y), 2 (x + 1, y), 4 (x + 1, y + 1),
    // 8 (x, y + 1) for each cell holding v.
    static int MarchingSquareVal(const ByteGrid& grid, int x, int y, std::uint8_t v);
    // First cell holding v, rows from y = 0 up and each row from x = 0; (-1, -1) when none.
    static Point FindFirstOccurance(const ByteGrid& grid, std::uint8_t v);
    // Logs the grid, top row first.
    static void Print(const ByteGrid& grid);
};

} // namespace VTCommon
