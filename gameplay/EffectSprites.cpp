#include "gameplay/EffectSprites.h"

#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/SpritePainter.h"
#include "engine/render/Sprites.h"
#include "engine/render/TextImage.h"

namespace Vantrel {

namespace {

using engine::Color;
using engine::SpritePainter;

// The same density as the built-in words, so the new-best picture matches the praise words.
constexpr float kPixelsPerUnit = 100.0f;
constexpr int kWordPixels = 72;
constexpr int kWordOutline = 5;
constexpr int kMargin = 4;
constexpr const char* kNewBestText = "New Best!";
const Color kGold{1.0f, 0.84f, 0.24f, 1.0f};
const Color kInk{60 / 255.0f, 30 / 255.0f, 90 / 255.0f, 1.0f};

constexpr int kHandSize = 96;
// The hand reads at about two cells across.
constexpr float kHandPixelsPerUnit = 48.0f;
const Color kSkin{1.0f, 0.86f, 0.72f, 1.0f};
const Color kSkinShade{0.86f, 0.66f, 0.52f, 1.0f};

std::shared_ptr<engine::Sprite> PaintNewBest() {
    const engine::TextImage::Size size = engine::TextImage::Measure(kNewBestText, kWordPixels, true, kWordOutline);
    SpritePainter painter(size.width + 2 * kMargin, size.height + 2 * kMargin);
    painter.Text(kNewBestText, {painter.width() * 0.5f, painter.height() * 0.5f}, kWordPixels, kGold, kWordOutline, kInk);
    return engine::Sprite::FromImage(painter.Take(), kPixelsPerUnit);
}

// A finger pointing up from a round palm, with a darker outline so it reads over any cell.
std::shared_ptr<engine::Sprite> PaintHand() {
    SpritePainter painter(kHandSize, kHandSize);
    const float s = static_cast<float>(kHandSize);
    painter.Line({0.42f * s, 0.14f * s}, {0.42f * s, 0.60f * s}, 0.22f * s, kSkinShade);
    painter.Circle({0.55f * s, 0.70f * s}, 0.27f * s, kSkinShade);
    painter.Line({0.42f * s, 0.14f * s}, {0.42f * s, 0.60f * s}, 0.16f * s, kSkin);
    painter.Circle({0.55f * s, 0.70f * s}, 0.23f * s, kSkin);
    return engine::Sprite::FromImage(painter.Take(), kHandPixelsPerUnit);
}

}  // namespace

void EffectSprites::Register() {
    engine::Sprites::Register(kNewBest, PaintNewBest);
    engine::Sprites::Register(kHand, PaintHand);
}

}  // namespace Vantrel
