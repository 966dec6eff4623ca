/*
 * Draws numbers from two separate generators and adds screen, image and colour helpers. Rand goes
 * to Step, which advances the shared state seed_, as long as useSeed_ is on; otherwise it goes to
 * UnseededRange, which has an engine of its own. ExecuteForEachRandomIndex uses the unseeded
 * engine directly, so its shuffling does not move the repeatable sequence. SetSeed has to run
 * before draws that must repeat, and those draws must then come in the same order again. The
 * length conversions build on each other and on GetScreenDPI, while the outline meshes are passed
 * on to OutlineMesh.
 */
#include "puzzle/VTTool.h"

#include <random>
#include <utility>
#include <vector>

#include "engine/core/EngineScenes.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/GUITexture.h"
#include "engine/render/Image.h"
#include "engine/render/Pixel.h"
#include "engine/render/Screen.h"
#include "puzzle/OutlineMesh.h"

namespace VTCommon {
namespace {

constexpr std::uint32_t kMultiplier = 214013u;
constexpr std::uint32_t kIncrement = 2531011u;
constexpr int kDrawShift = 16;
constexpr std::uint32_t kDrawMask = 0x7FFFu;
constexpr float kFallbackDpi = 160.0f;
constexpr float kMillimetersPerInch = 25.4f;
constexpr int kErrorLength = -1;

// The state recurrence in exact 32-bit unsigned arithmetic (wrapping, as the saved games
// expect); returns the new state's bits 16 to 30.
int Step(std::int32_t& state)
{
    // Unsigned arithmetic makes the overflow wrap by definition, where signed overflow would be
    // undefined. From state 0 the new state is 2531011, whose draw is 38; from state 1 it is
    // 2745024, whose draw is 41.
    const std::uint32_t next = static_cast<std::uint32_t>(state) * kMultiplier + kIncrement;
    state = static_cast<std::int32_t>(next);
    return static_cast<int>((next >> kDrawShift) & kDrawMask);
}

std::mt19937& UnseededEngine()
{
    // Made and seeded once, at the first unseeded draw. ResetSeed does not touch it.
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

} // namespace

void VTTool::ResetSeed()
{
    seed_ = 0;
    useSeed_ = false;
}

void VTTool::SetSeed(int state)
{
    // The static local makes the registration happen once, at the first call, however often a seed
    // is set.
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&VTTool::ResetSeed);
    // Passing in a value read earlier from Seed() continues the sequence from that point.
    seed_ = state;
    useSeed_ = true;
}

int VTTool::Rand(int min, int max)
{
    if (!useSeed_) {
        return UnseededRange(min, max);
    }
    // Besides leaving the state alone, this keeps the remainder below from dividing by zero.
    if (max == min) {
        return max;
    }
    const int draw = Step(seed_);
    // Range and result wrap in 32 bits like the original integer arithmetic; a reversed range
    // (max < min) gives a negative divisor, and the remainder keeps the draw's sign.
    const auto range = static_cast<std::int32_t>(static_cast<std::uint32_t>(max)
                                                 - static_cast<std::uint32_t>(min));
    // The draw lies in 0 to 32767, so a range wider than 32768 never yields its upper values. With
    // state 0, Rand(0, 100) draws 38 and returns 38; the reversed Rand(5, 2) has range -3, 38 % -3
    // is 2, and the result is 7.
    const std::int32_t offset = draw % range;
    return static_cast<int>(static_cast<std::uint32_t>(min) + static_cast<std::uint32_t>(offset));
}

int VTTool::MS_Rand(int& state)
{
    // Works on a local copy and writes it back, so only the caller's state moves and seed_ stays
    // as it is.
    std::int32_t value = state;
    const int draw = Step(value);
    state = value;
    return draw;
}

void VTTool::ExecuteForEachRandomIndex(int beginIndex, int endIndex,
                                       const std::function<bool(int)>& action)
{
    std::vector<int> indices;
    // The wider counter lets the loop end even when endIndex is the largest int. If beginIndex is
    // above endIndex the list stays empty and action is not called.
    for (long long i = beginIndex; i <= endIndex; ++i) {
        indices.push_back(static_cast<int>(i));
    }
    bool keepGoing = true;
    while (!indices.empty() && keepGoing) {
        // The upper bound is exclusive, so the position is a valid place in the list. Erasing it
        // after the call means that no index comes up twice.
        const int position = UnseededRange(0, static_cast<int>(indices.size()));
        keepGoing = action(indices[static_cast<std::size_t>(position)]);
        indices.erase(indices.begin() + position);
    }
}

int VTTool::GetUniqueIndex(int max)
{
    const std::string id = advertisingId_ ? advertisingId_() : std::string();
    int sum = 0;
    for (const char c : id) {
        // The cast keeps bytes above 127 from counting as negative where char is signed. "AB" sums
        // to 65 + 66 = 131, which for max 10 gives 1.
        sum += static_cast<unsigned char>(c);
    }
    if (max == 0) {
        return sum;
    }
    if (max == -1) {
        return 0;
    }
    return sum % max;
}

void VTTool::SetAdvertisingIdSource(std::function<std::string()> source)
{
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register([] { advertisingId_ = nullptr; });
    advertisingId_ = std::move(source);
}

float VTTool::GetScreenDPI()
{
    const float dpi = engine::Screen::dpi();
    // Only a reading of exactly 0 is replaced; other values go through unchanged.
    if (dpi == 0.0f) {
        engine::Log::Info("This device is not supported. Default DPI Return.");
        return kFallbackDpi;
    }
    return dpi;
}

float VTTool::ConvertPixelToMillimeter(const engine::Camera* camera, float pixel)
{
    if (camera == nullptr) {
        return kErrorLength;
    }
    // DPI / 25.4 is the number of pixels in a millimetre: at 160 DPI about 6.3, so 63 pixels are
    // about 10 mm. The camera is checked for null but has no part in the result.
    return pixel / (GetScreenDPI() / kMillimetersPerInch);
}

float VTTool::ConvertMillimeterToWorldLength(const engine::Camera* camera, float millimeter)
{
    if (camera == nullptr) {
        return kErrorLength;
    }
    // World units per pixel, times pixels per millimetre, times the length. With a view 10 units
    // high on 1600 pixels at 160 DPI, 10 mm come to about 0.39 units.
    return ConvertPixelToWorldLength(camera, 1.0f) * (GetScreenDPI() / kMillimetersPerInch) * millimeter;
}

float VTTool::ConvertPixelToWorldLength(const engine::Camera* camera, float pixel)
{
    if (camera == nullptr) {
        return kErrorLength;
    }
    const float pixelHeight = camera->pixelRect().height;
    return camera->viewSize().y / pixelHeight * pixel;
}

float VTTool::GetRateCanvasPixel(const engine::Canvas& scaler)
{
    const engine::Vec2 screen = GetScreenPixelSize();
    const engine::Vec2 reference = scaler.referenceResolution();
    // A square screen counts as portrait. For example, 1080 x 1920 against a reference of 720 x
    // 1280 gives 1.5.
    return screen.y >= screen.x ? screen.y / reference.y : screen.x / reference.x;
}

engine::GUITexture* VTTool::MakeGUITexture(const engine::Image& texture, float screenScaleHeight)
{
    engine::SceneObject* holder = engine::World::Create("GUITexture");
    engine::EngineScenes::DontDestroyOnLoad(holder);
    auto* gui = holder->AddComponent<engine::GUITexture>();
    gui->SetTexture(std::make_shared<const engine::Image>(texture));
    const engine::Vec2 screen = GetScreenPixelSize();
    const float textureAspect = texture.height() > 0 ? static_cast<float>(texture.width()) / static_cast<float>(texture.height()) : 0.0f;
    const float screenAspect = screen.x > 0.0f ? screen.y / screen.x : 0.0f;
    // Both scales are shares of the screen, so the width needs the screen's own ratio to keep the
    // texture's shape. On a 1000 x 2000 screen a 200 x 100 texture at height 0.1 gets width 2 x 2
    // x 0.1 = 0.4, which is 400 x 200 pixels.
    const engine::Vec3 scale{screenAspect * textureAspect * screenScaleHeight, screenScaleHeight, 1.0f};
    holder->transform().SetLocalScale(scale);
    // The position is the centre, so half the size puts the lower-left corner at the origin.
    holder->transform().SetPosition(scale * 0.5f);
    gui->LateUpdate();
    return gui;
}

engine::Vec2 VTTool::GetScreenPixelSize()
{
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

engine::Image VTTool::CreateDummyTexture(int width, int height, const engine::Color& color)
{
    return engine::Image(width, height, engine::Pixel::FromStraight(color.r, color.g, color.b, color.a));
}

void VTTool::MergeTexture2D(engine::Image& target, const std::vector<const engine::Image*>& textures,
                            int xCount, int yCount)
{
    // A count of 0 leaves cells of no size; a negative count a negative one, which covers nothing.
    const int cellWidth = xCount == 0 ? 0 : target.width() / xCount;
    const int cellHeight = yCount == 0 ? 0 : target.height() / yCount;
    // Clearing comes before the early return, so target loses its old content even when there are
    // no usable cells. It also blanks the strip left over by the integer division: 100 pixels in 3
    // columns make cells of 33 and leave one pixel column.
    target.Fill(0);
    if (cellWidth <= 0 || cellHeight <= 0) {
        return;
    }
    const std::size_t cells = static_cast<std::size_t>(xCount) * static_cast<std::size_t>(yCount);
    // Textures beyond the number of cells are ignored, and a null or empty one leaves its cell
    // clear without moving the others up.
    for (std::size_t k = 0; k < textures.size() && k < cells; ++k) {
        const engine::Image* source = textures[k];
        if (source == nullptr || source->empty()) {
            continue;
        }
        // With 3 columns, texture 4 lands in column 1 of row 1, both counted from 0.
        const int left = static_cast<int>(k % static_cast<std::size_t>(xCount)) * cellWidth;
        const int top = static_cast<int>(k / static_cast<std::size_t>(xCount)) * cellHeight;
        for (int i = 0; i < cellHeight; ++i) {
            // i counts rows from the cell's bottom, as does the source row it samples.
            const int sourceRowFromBottom = static_cast<int>(
                static_cast<long long>(source->height()) * i / cellHeight);
            const int sourceRow = source->height() - 1 - sourceRowFromBottom;
            const int targetRow = top + cellHeight - 1 - i;
            for (int j = 0; j < cellWidth; ++j) {
                // Nearest-pixel sampling, with the product taken in 64 bits so that large images
                // cannot overflow it. A source 10 wide in a cell 4 wide is read at columns 0, 2, 5
                // and 7.
                const int sourceColumn = static_cast<int>(
                    static_cast<long long>(j) * source->width() / cellWidth);
                target.At(left + j, targetRow) = source->At(sourceColumn, sourceRow);
            }
        }
    }
}

void VTTool::ConvertToNonTransparent(engine::Image& texture)
{
    for (int y = 0; y < texture.height(); ++y) {
        for (int x = 0; x < texture.width(); ++x) {
            const engine::Rgba8 straight = texture.GetPixel(x, y);
            texture.At(x, y) = engine::Pixel::Pack(straight.r, straight.g, straight.b, 255);
        }
    }
}

engine::Rgba8 VTTool::UIntToColor(std::uint32_t value)
{
    // Each cast keeps the low 8 bits of its shift: 0x80FF4000 gives red 255, green 64, blue 0 and
    // alpha 128.
    return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 24)};
}

std::uint32_t VTTool::ColorToUInt(const engine::Rgba8& color)
{
    // Widening first keeps the shift by 24 out of the sign bit of int, to which a byte would
    // otherwise be promoted.
    return (std::uint32_t{color.a} << 24) | (std::uint32_t{color.r} << 16)
        | (std::uint32_t{color.g} << 8) | std::uint32_t{color.b};
}

int VTTool::UnseededRange(int min, int max)
{
    // Max exclusive; an empty or reversed range gives min, as the engine's integer draw does.
    if (max <= min) {
        return min;
    }
    // This distribution includes both of its bounds, hence the minus 1.
    std::uniform_int_distribution<long long> distribution(min, static_cast<long long>(max) - 1);
    return static_cast<int>(distribution(UnseededEngine()));
}

engine::Mesh VTTool::CreateBoundMeshFromBlocks(const std::vector<Point>& blks, float blockSize, float border,
                                               float round, float lineWidth, float lineUVScale,
                                               LineOffset outsideLineOffset, LineOffset insideLineOffset)
{
    return OutlineMesh::CreateBoundMeshFromBlocks(blks, blockSize, border, round, lineWidth, lineUVScale,
                                                  outsideLineOffset, insideLineOffset);
}

engine::Mesh VTTool::CreateBoundMeshFromRect(const engine::Rect& rc, float lineWidth, float radius, float uvScale,
                                             LineOffset offset)
{
    return OutlineMesh::CreateBoundMeshFromRect(rc, lineWidth, radius, uvScale, offset);
}

} // namespace VTCommon
