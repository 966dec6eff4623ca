// VTTool is the framework's static toolbox. Its core is the seedable random generator: every
// draw that a resumed game must repeat (the size class and shape of each dealt piece, the
// stars of a piece) goes through Rand, which the game controller seeds at the start of a game
// and whose state it saves with the running game. It also converts lengths between screen
// pixels, millimetres and world units for an orthographic camera (content placed above the ad
// banner), offers small image and colour functions, and hands out the outline meshes of
// cell sets.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rgba8.h"
#include "puzzle/LineOffset.h"
#include "puzzle/Point.h"

namespace engine {
class Camera;
class Canvas;
class GUITexture;
class Image;
} // namespace engine

namespace VTCommon {

class VTTool {
public:
    // State of the seeded generator. Setting it also turns the seeded generator on.
    static int Seed() { return seed_; }
    static void SetSeed(int state);
    // Back to no seed and the unseeded generator (tests start here).
    static void ResetSeed();
    static bool UseSeed() { return useSeed_; }
    static void SetUseSeed(bool use) { useSeed_ = use; }

    // A draw in [min, max): from the seeded sequence once a seed is set, else from the
    // unseeded generator. min == max returns max without advancing the state.
    static int Rand(int min, int max);
    // One step of the seeded recurrence on the caller's state; returns the 15-bit draw.
    static int MS_Rand(int& state);
    // Calls action with each index of [beginIndex, endIndex] in random order (unseeded) until
    // it returns false.
    static void ExecuteForEachRandomIndex(int beginIndex, int endIndex,
                                          const std::function<bool(int)>& action);

    // Sum of the character codes of the advertising identifier; max 0 gives the sum, -1 gives
    // 0, any other max the sum modulo max.
    static int GetUniqueIndex(int max);
    // The profile lives above the puzzle, so it hands in the identifier at start-up.
    static void SetAdvertisingIdSource(std::function<std::string()> source);

    // Screen dots per inch; 160 (with a log line) when the screen reports none.
    static float GetScreenDPI();
    // Each gives -1 when camera is null.
    static float ConvertPixelToMillimeter(const engine::Camera* camera, float pixel);
    static float ConvertMillimeterToWorldLength(const engine::Camera* camera, float millimeter);
    // (world height the camera sees / its pixel height) x pixel.
    static float ConvertPixelToWorldLength(const engine::Camera* camera, float pixel);
    // Scale of a canvas that matches by height: screen height / reference height on a portrait
    // screen, else screen width / reference width.
    static float GetRateCanvasPixel(const engine::Canvas& scaler);
    static engine::Vec2 GetScreenPixelSize();

    static engine::Image CreateDummyTexture(int width, int height, const engine::Color& color);
    // A persistent screen-space object "GUITexture" showing the texture screenScaleHeight of
    // the screen high, at its aspect ratio, with its lower-left corner at the screen's.
    static engine::GUITexture* MakeGUITexture(const engine::Image& texture, float screenScaleHeight);
    // Tiles the textures into target's xCount x yCount cells, left to right, top row first,
    // each scaled to its cell; pixels of no cell become transparent black.
    static void MergeTexture2D(engine::Image& target, const std::vector<const engine::Image*>& textures,
                               int xCount, int yCount);
    // Makes every pixel opaque, keeping its colour.
    static void ConvertToNonTransparent(engine::Image& texture);

    // Value read as 0xAARRGGBB.
    static engine::Rgba8 UIntToColor(std::uint32_t value);
    static std::uint32_t ColorToUInt(const engine::Rgba8& color);

    // Outline meshes of board cells and of rectangles (built by OutlineMesh).
    static engine::Mesh CreateBoundMeshFromBlocks(const std::vector<Point>& blks, float blockSize, float border,
                                                  float round, float lineWidth, float lineUVScale,
                                                  LineOffset outsideLineOffset, LineOffset insideLineOffset);
    static engine::Mesh CreateBoundMeshFromRect(const engine::Rect& rc, float lineWidth, float radius,
                                                float uvScale, LineOffset offset);

    // A draw in [min, max) from the generator seeded by the system's entropy, whether or not a
    // seed is set; the seeded sequence is left where it is.
    static int UnseededRange(int min, int max);

private:

    static inline std::int32_t seed_ = 0;
    static inline bool useSeed_ = false;
    static inline std::function<std::string()> advertisingId_;
};

} // namespace VTCommon
