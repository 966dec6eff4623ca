/*
 * Builds flat textured strips along lines, rectangles and the borders of sets of grid cells. For
 * cells it fills a grid, labels the connected groups, walks each group's border by marching
 * squares, rounds the corners and widens the line into quads; enclosed gaps go through the same
 * steps on the inverted grid. Cells connect across corners while gaps connect only along sides,
 * and the tracer's choice at diagonal squares matches the cell rule. Traces repeat their first
 * point at the end, which the rounding and strip steps depend on.
 */
#include "puzzle/OutlineMesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/core/Log.h"

namespace VTCommon {

namespace {

enum class Move { None, Left, Down, Right, Up };

// Case bits of MarchingSquareVal.
constexpr int LOWER_LEFT = 1;
// The square at (x, y) covers the cells (x, y), (x + 1, y), (x, y + 1) and (x + 1, y + 1), with y
// growing upwards, so a traced point is the corner those four cells share.
constexpr int LOWER_RIGHT = 2;
constexpr int UPPER_RIGHT = 4;
constexpr int UPPER_LEFT = 8;
constexpr int EMPTY_SQUARE = 0;
constexpr int FULL_SQUARE = 15;
constexpr int DIAGONAL_RISING = LOWER_LEFT | UPPER_RIGHT;
constexpr int DIAGONAL_FALLING = LOWER_RIGHT | UPPER_LEFT;
constexpr std::uint8_t CELL = 1;
constexpr std::uint8_t NO_CELL = 0;

// Chooses the next unit step so that the traced cells stay on the left of the walk, which runs
// counter-clockwise round a group. For example, case 12 has both upper cells filled and moves
// right beneath them.
Move MoveFor(int squareCase, Move previous)
{
    switch (squareCase) {
    case 1: case 3: case 7:
        return Move::Left;
    case 2: case 6: case 14:
        return Move::Down;
    case 4: case 12: case 13:
        return Move::Right;
    case 8: case 9: case 11:
        return Move::Up;
    // Two cells touch only at this corner, so the way out depends on the way in. Arriving upwards
    // the walk has the lower-left cell on its left, and turning right carries it over to the
    // upper-right one; both cells end up in one outline, as the 8-way labelling expects.
    case DIAGONAL_RISING:
        return previous == Move::Up ? Move::Right : Move::Left;
    case DIAGONAL_FALLING:
        return previous == Move::Left ? Move::Up : Move::Down;
    default:
        return Move::None;
    }
}

Point Step(const Point& p, Move move)
{
    switch (move) {
    case Move::Left:
        return {p.x - 1, p.y};
    case Move::Down:
        return {p.x, p.y - 1};
    case Move::Right:
        return {p.x + 1, p.y};
    case Move::Up:
        return {p.x, p.y + 1};
    case Move::None:
        break;
    }
    return p;
}

engine::Vec3 LeftNormal(const engine::Vec3& direction)
{
    // Crossing (dx, dy, 0) with -z gives (-dy, dx, 0), so a line heading right has its normal
    // pointing up. On a traced border this is the side of the labelled cells.
    return engine::Vec3::Cross(direction, {0.0f, 0.0f, -1.0f}).Normalized();
}

// Neighbours of rim cells are asked for with coordinates just outside the grid, such as x = -1, so
// At has to accept those and report 0.
void AddIfLabelled(std::set<std::uint8_t>& found, const ByteGrid& grid, int x, int y)
{
    if (const std::uint8_t label = grid.At(x, y); label != 0) {
        found.insert(label);
    }
}

// Whether every cell lies in the grid the tools accept.
bool WithinGridRange(const std::vector<Point>& blks)
{
    return std::all_of(blks.begin(), blks.end(), [](const Point& p) {
        return p.x >= 0 && p.y >= 0 && p.x < OutlineMesh::MAX_GRID_SIDE && p.y < OutlineMesh::MAX_GRID_SIDE;
    });
}

// The outline strip of one traced label, appended to mesh.
void AppendTrace(engine::Mesh& mesh, const std::vector<Point>& points, float blockSize, float round, float lineWidth,
                 float lineUVScale, bool flipY, LineOffset offset)
{
    std::vector<engine::Vec3> corners;
    corners.reserve(points.size());
    const float half = blockSize * 0.5f;
    for (const Point& p : points) {
        // Traced point p is the upper-right corner of cell p, so cell centres fall at index *
        // blockSize. With blockSize 2, cell 0 is traced between p = -1 and p = 0, which gives -1
        // to 1.
        corners.push_back({blockSize * static_cast<float>(p.x) + half, blockSize * static_cast<float>(p.y) + half, 0.0f});
    }
    mesh.Append(OutlineMesh::CreateLineMesh(OutlineMesh::MakeRound(corners, round), lineWidth, lineUVScale, flipY,
                                            true, offset));
}

} // namespace

// The unnamed third size parameter has no effect. Cells outside the accepted range or an empty
// list give an empty mesh and a log entry; duplicate cells are harmless, since they set the same
// grid entry again.
engine::Mesh OutlineMesh::CreateBoundMeshFromBlocks(const std::vector<Point>& blks, float blockSize, float,
                                                    float round, float lineWidth, float lineUVScale,
                                                    LineOffset outsideLineOffset, LineOffset insideLineOffset)
{
    engine::Mesh mesh;
    if (blks.empty() || !WithinGridRange(blks)) {
        engine::Log::Error("CreateBoundMeshFromBlocks: no cells, or cells outside 0.."
                           + std::to_string(MAX_GRID_SIDE - 1));
        return mesh;
    }
    int xmax = 0;
    int ymax = 0;
    // The grid starts at 0 rather than at the smallest cell, so its size is the largest coordinate
    // plus one.
    for (const Point& p : blks) {
        xmax = std::max(xmax, p.x + 1);
        ymax = std::max(ymax, p.y + 1);
    }

    const ByteGrid cells = CreateBitMapFromBlocks(blks, CELL, NO_CELL, xmax, ymax);
    ByteGrid labels(xmax, ymax);
    const int groups = ConnectedComponentLabeling(cells, labels, xmax, ymax, true);
    // groups is the largest label left, not a count. Labels merged into a smaller one no longer
    // occur, and CreateEdgePointsForLabel returns nothing for them.
    for (int label = 1; label <= groups; ++label) {
        if (auto points = CreateEdgePointsForLabel(labels, static_cast<std::uint8_t>(label))) {
            AppendTrace(mesh, *points, blockSize, round, lineWidth, lineUVScale, false, outsideLineOffset);
        }
    }

    const ByteGrid gaps = CreateBitMapFromBlocks(blks, NO_CELL, CELL, xmax, ymax);
    ByteGrid gapLabels(xmax, ymax);
    // Gaps join along sides only, so cells that touch at corners still close off a gap. The cells
    // (1,0), (0,1), (2,1) and (1,2) enclose (1,1) as a hole, although the empty grid corners touch
    // it diagonally.
    const int gapCount = ConnectedComponentLabeling(gaps, gapLabels, xmax, ymax, false);
    std::set<int> holes;
    for (int label = 1; label <= gapCount; ++label) {
        holes.insert(label);
    }
    // A gap that reaches the rim of the grid is open to the outside and gets no inner outline. Rim
    // entries that are cells carry label 0, which is not in the set, so erasing it changes
    // nothing.
    for (int y = 0; y < ymax; ++y) {
        holes.erase(gapLabels.At(0, y));
        holes.erase(gapLabels.At(xmax - 1, y));
    }
    for (int x = 0; x < xmax; ++x) {
        holes.erase(gapLabels.At(x, 0));
        holes.erase(gapLabels.At(x, ymax - 1));
    }
    for (int hole : holes) {
        if (auto points = CreateEdgePointsForLabel(gapLabels, static_cast<std::uint8_t>(hole))) {
            // Round a hole the gap lies on the left of the walk and the cells on the right, the
            // reverse of an outer border. Flipping the texture keeps its v = 1 edge towards the
            // cells in both cases.
            AppendTrace(mesh, *points, blockSize, round, lineWidth, lineUVScale, true, insideLineOffset);
        }
    }
    mesh.RecalculateBounds();
    return mesh;
}

engine::Mesh OutlineMesh::CreateBoundMeshFromRect(const engine::Rect& rc, float lineWidth, float radius,
                                                  float uvScale, LineOffset offset)
{
    // The first corner is repeated because MakeRound and the closed strip expect it. For a
    // rectangle of positive size this order runs clockwise, so the left normal points outwards and
    // LineOffset::Outer lies outside, whereas on a traced group that side is the cells'.
    const std::vector<engine::Vec3> corners{
        {rc.xMin(), rc.yMin(), 0.0f},
        {rc.xMin(), rc.yMax(), 0.0f},
        {rc.xMax(), rc.yMax(), 0.0f},
        {rc.xMax(), rc.yMin(), 0.0f},
        {rc.xMin(), rc.yMin(), 0.0f},
    };
    return CreateLineMesh(MakeRound(corners, radius), lineWidth, uvScale, false, true, offset);
}

engine::Mesh OutlineMesh::CreateLineMesh(const std::vector<engine::Vec3>& pos, float lineWidth, float uvScale,
                                         bool flipY, bool closed, LineOffset offset)
{
    engine::Mesh mesh;
    const std::size_t n = pos.size();
    if (n < 2) {
        engine::Log::Error("VTTool.CreateLineMesh pos lenth fail : " + std::to_string(n));
        return mesh;
    }

    std::vector<int> triangles;
    triangles.reserve(6 * (n - 1));
    for (int k = 0; k + 1 < static_cast<int>(n); ++k) {
        // Point k owns vertex 2k on the right of the line and 2k + 1 on its left. Segment 0
        // becomes triangles 0, 3, 2 and 0, 1, 3, which wind the same way; addPair must keep
        // pushing the right vertex first.
        triangles.insert(triangles.end(), {2 * k, 2 * k + 3, 2 * k + 2, 2 * k, 2 * k + 1, 2 * k + 3});
    }

    std::vector<float> along(n, 0.0f);
    for (std::size_t i = 1; i < n; ++i) {
        along[i] = along[i - 1] + (pos[i] - pos[i - 1]).Length();
    }
    // The texture repeats a whole number of times (times uvScale) along the line.
    const float total = along[n - 1];
    const float repeats = std::floor(total + 0.5f) * uvScale;
    for (float& length : along) {
        length = total > 0.0f ? repeats * length / total : 0.0f;
    }

    std::vector<engine::Vec3> vertices;
    std::vector<engine::Vec2> uv;
    vertices.reserve(2 * n);
    uv.reserve(2 * n);
    // Adds the two vertices and texture coordinates of one point. m is a unit vector, so the pair
    // stays lineWidth apart at straight points and corners alike; offset only decides how that
    // width is split about the line.
    const auto addPair = [&](std::size_t i, const engine::Vec3& m) {
        const engine::Vec3& p = pos[i];
        switch (offset) {
        case LineOffset::Centered:
            vertices.push_back(p - m * (lineWidth * 0.5f));
            vertices.push_back(p + m * (lineWidth * 0.5f));
            break;
        case LineOffset::Inner:
            vertices.push_back(p - m * lineWidth);
            vertices.push_back(p);
            break;
        case LineOffset::Outer:
            vertices.push_back(p);
            vertices.push_back(p + m * lineWidth);
            break;
        }
        uv.push_back({along[i], flipY ? 1.0f : 0.0f});
        uv.push_back({along[i], flipY ? 0.0f : 1.0f});
    };

    // Each point is widened along the bisector of the normals before and after it. A closed line
    // takes its last segment as the one before the first point; an open line starts from zero,
    // which leaves the first segment's normal alone.
    engine::Vec3 previous = closed ? LeftNormal(pos[n - 1] - pos[n - 2]) : engine::Vec3::Zero();
    engine::Vec3 current;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        current = LeftNormal(pos[i + 1] - pos[i]);
        addPair(i, (previous + current).Normalized());
        previous = current;
    }
    // No segment follows the last point, so it uses the normal of the segment leading to it. The
    // check for two points above guarantees that current has been set.
    addPair(n - 1, current);

    mesh.SetVertices(std::move(vertices));
    mesh.SetUv(std::move(uv));
    mesh.SetTriangles(std::move(triangles));
    mesh.RecalculateBounds();
    return mesh;
}

// Replaces each corner by three points: one radius back along the incoming side, one pulled
// towards the inside of the turn, and one radius along the outgoing side. It treats the line as
// closed, with equal first and last points. Sides should be at least twice the radius long, or the
// points of neighbouring corners pass each other.
std::vector<engine::Vec3> OutlineMesh::MakeRound(const std::vector<engine::Vec3>& points, float radius)
{
    const std::size_t count = points.size();
    // Below two points, count - 2 would wrap around and index 1 would not exist.
    if (count < 2) {
        return points;
    }
    std::vector<engine::Vec3> rounded;
    rounded.reserve(count * 3);
    for (std::size_t i = 0; i < count; ++i) {
        // The last point is the first one again, so the real neighbour before index 0 is count -
        // 2, and the one after the last is index 1.
        const std::size_t prev = i == 0 ? count - 2 : i - 1;
        const std::size_t next = i == count - 1 ? 1 : i + 1;
        const engine::Vec3 a = (points[prev] - points[i]).Normalized();
        const engine::Vec3 b = (points[next] - points[i]).Normalized();
        // a and b point away from the corner, so a straight run has a dot product of -1 and is
        // kept as it is, while a right angle gives 0 and is rounded.
        if (std::fabs(engine::Vec3::Dot(a, b)) < ROUND_COSINE) {
            rounded.push_back(points[i] + a * radius);
            rounded.push_back(points[i] + (a + b) * (radius * ROUND_MIDDLE));
            rounded.push_back(points[i] + b * radius);
        } else {
            rounded.push_back(points[i]);
        }
    }
    return rounded;
}

ByteGrid OutlineMesh::CreateBitMapFromBlocks(const std::vector<Point>& blks, std::uint8_t posVal,
                                             std::uint8_t negVal, int xmax, int ymax)
{
    // Swapping posVal and negVal yields the inverted grid, which is how the gaps are obtained.
    ByteGrid grid(xmax, ymax, negVal);
    for (const Point& p : blks) {
        grid.Set(p.x, p.y, posVal);
    }
    return grid;
}

std::set<std::uint8_t> OutlineMesh::Get5Neighbors(const ByteGrid& grid, const Point& p)
{
    // ConnectedComponentLabeling scans from the top row down and left to right, so the left cell
    // and the three above are the neighbours that can already have a label.
    std::set<std::uint8_t> found;
    AddIfLabelled(found, grid, p.x - 1, p.y);
    AddIfLabelled(found, grid, p.x - 1, p.y + 1);
    AddIfLabelled(found, grid, p.x, p.y + 1);
    AddIfLabelled(found, grid, p.x + 1, p.y + 1);
    return found;
}

std::set<std::uint8_t> OutlineMesh::Get3Neighbors(const ByteGrid& grid, const Point& p)
{
    std::set<std::uint8_t> found;
    // Diagonals are left out, which is what keeps gaps apart where they meet only at a corner.
    AddIfLabelled(found, grid, p.x - 1, p.y);
    AddIfLabelled(found, grid, p.x, p.y + 1);
    return found;
}

// Labels in two passes: the first gives a cell its smallest neighbouring label and notes which
// labels met, the second rewrites each cell to the smallest label of its group. labels must come
// in filled with 0, since 0 means not yet labelled. The return value is the largest label
// remaining, or 0 when there is nothing to label.
int OutlineMesh::ConnectedComponentLabeling(const ByteGrid& grid, ByteGrid& labels, int xmax, int ymax, bool use8Way)
{
    // Ordered by label, which is also the order the labels were made in.
    std::map<std::uint8_t, std::set<std::uint8_t>> equal;
    int nextLabel = 1;
    for (int y = ymax - 1; y >= 0; --y) {
        for (int x = 0; x < xmax; ++x) {
            if (grid.At(x, y) == 0) {
                continue;
            }
            const std::set<std::uint8_t> near = use8Way ? Get5Neighbors(labels, {x, y}) : Get3Neighbors(labels, {x, y});
            if (near.empty()) {
                // The limit applies to labels before merging, so one ragged shape can use up
                // several. On overflow the 0 returned makes the caller's loop draw nothing for
                // this grid, although labels is partly filled.
                if (nextLabel > MAX_LABEL) {
                    engine::Log::Error("ConnectedComponentLabeling: more than " + std::to_string(MAX_LABEL) + " labels");
                    return 0;
                }
                const auto label = static_cast<std::uint8_t>(nextLabel++);
                labels.Set(x, y, label);
                equal[label] = {label};
                continue;
            }
            labels.Set(x, y, *near.begin());
            for (std::uint8_t label : near) {
                equal[label].insert(near.begin(), near.end());
            }
        }
    }

    // Spreads the noted meetings to whole groups. If 1 met 3 and 2 met 3, the sets are {1,3},
    // {2,3} and {1,2,3}; handling label 3 passes its full set to 1 and 2, so the three resolve to
    // 1. Labels in a set already have their own key, so no key is added while the map is being
    // walked.
    for (auto& [label, same] : equal) {
        const std::set<std::uint8_t> group = same;
        for (std::uint8_t other : group) {
            if (other != label) {
                equal[other].insert(group.begin(), group.end());
            }
        }
    }

    int largest = 0;
    for (int y = ymax - 1; y >= 0; --y) {
        for (int x = 0; x < xmax; ++x) {
            const std::uint8_t label = labels.At(x, y);
            if (label == 0) {
                continue;
            }
            const std::uint8_t smallest = *equal[label].begin();
            labels.Set(x, y, smallest);
            largest = std::max(largest, static_cast<int>(smallest));
        }
    }
    return largest;
}

std::optional<std::vector<Point>> OutlineMesh::CreateEdgePointsForLabel(const ByteGrid& labels, std::uint8_t labelIndex)
{
    const Point first = FindFirstOccurance(labels, labelIndex);
    if (first.x < 0) {
        return std::nullopt;
    }
    // The first occurrence is the leftmost cell of the lowest row, so at its lower-left corner
    // just the upper-right bit is set. The case is 4 and the walk sets off to the right.
    const Point start{first.x - 1, first.y - 1};
    const int initial = MarchingSquareVal(labels, start.x, start.y, labelIndex);
    if (initial == EMPTY_SQUARE || initial == FULL_SQUARE) {
        engine::Log::Error("CreateBoundMeshFromBlocks initialVal(" + std::to_string(initial) + ") is out of range "
                           + start.ToString());
        return std::nullopt;
    }

    // A boundary passes each square corner of the grid (and its rim) at most twice.
    const std::size_t maxSteps = 2 * static_cast<std::size_t>(labels.Width() + 2)
        * static_cast<std::size_t>(labels.Height() + 2);
    std::vector<Point> points{start};
    Point p = start;
    Move previous = Move::None;
    // Cell (0,0) alone gives (-1,-1), (0,-1), (0,0), (-1,0) and (-1,-1) again: five points with
    // the start repeated. The start is not a diagonal square, so meeting it again means the border
    // is complete.
    do {
        const int squareCase = MarchingSquareVal(labels, p.x, p.y, labelIndex);
        const Move move = MoveFor(squareCase, previous);
        if (move == Move::None || points.size() > maxSteps) {
            engine::Log::Error("CreateBoundMeshFromBlocks MarchingSquareVal for " + p.ToString() + " is "
                               + std::to_string(squareCase));
            return std::nullopt;
        }
        p = Step(p, move);
        points.push_back(p);
        previous = move;
    } while (p != start);
    return points;
}

int OutlineMesh::MarchingSquareVal(const ByteGrid& grid, int x, int y, std::uint8_t v)
{
    // Cells outside the grid carry nothing, whatever v is.
    const auto holds = [&grid, v](int cx, int cy) { return grid.Contains(cx, cy) && grid.At(cx, cy) == v; };
    int squareCase = 0;
    if (holds(x, y)) {
        squareCase |= LOWER_LEFT;
    }
    if (holds(x + 1, y)) {
        squareCase |= LOWER_RIGHT;
    }
    if (holds(x + 1, y + 1)) {
        squareCase |= UPPER_RIGHT;
    }
    if (holds(x, y + 1)) {
        squareCase |= UPPER_LEFT;
    }
    return squareCase;
}

Point OutlineMesh::FindFirstOccurance(const ByteGrid& grid, std::uint8_t v)
{
    // Scanning from the lowest row up is what CreateEdgePointsForLabel relies on for its starting
    // corner.
    for (int y = 0; y < grid.Height(); ++y) {
        for (int x = 0; x < grid.Width(); ++x) {
            if (grid.At(x, y) == v) {
                return {x, y};
            }
        }
    }
    // Real cells have no negative coordinates, so callers test x < 0 for "not found".
    return {-1, -1};
}

void OutlineMesh::Print(const ByteGrid& grid)
{
    std::string text;
    // The top row is printed first so that the text has the same orientation as the grid, with y
    // upwards.
    for (int y = grid.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < grid.Width(); ++x) {
            text += std::to_string(grid.At(x, y));
        }
        text += '\n';
    }
    engine::Log::Info(text);
}

} // namespace VTCommon
