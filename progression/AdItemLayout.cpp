/*
 * Builds the row in code and paints the frames of its picture. Register ties the frames to the
 * names made by AdItemHandler::LoopFramePrefix and Build to the template name. Build creates the
 * objects under the root and hands renderers to the handler; these start empty, because
 * UpdateContent fills them later. With y = 0 at the top edge, positions inside the row have a
 * negative y.
 */
#include "progression/AdItemLayout.h"

#include <cmath>

#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/SpritePainter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/render/TextRenderer.h"
#include "progression/AdItemHandler.h"
#include "shell/AppPopupLayout.h"

namespace Vantrel {

namespace {

using engine::SceneObject;
using engine::Vec2;
using Layout = AppPopupLayout;

constexpr float kHalfHeight = AdItemLayout::kRowHeight / 2;
// In front of the scroll content's backdrop, nearer for what lies on top.
constexpr float kBackZ = -0.02f;
constexpr float kPictureZ = -0.04f;
constexpr float kIconZ = -0.06f;
constexpr float kButtonZ = -0.08f;
constexpr Vec2 kPictureSize{1.3f, 1.3f};
constexpr Vec2 kIconSize{0.8f, 0.8f};
// The picture is 1.3 wide around -1.8, so it spans -2.45 to -1.15 and stays inside the panel's
// left edge at -2.5.
constexpr float kPictureX = -1.8f;
// Left to right: the picture, the bundle ("X3"), the videos left today over their caption, and
// the video button with its mark, each in a column of its own.
constexpr Vec2 kSingleAt{-0.8f, -kHalfHeight};
constexpr Vec2 kAdCountAt{0, -0.58f};
constexpr Vec2 kAdCaptionAt{0, -1.05f};
constexpr float kCountColumnWidth = 0.9f;
constexpr Vec2 kButtonAt{1.65f, -0.65f};
constexpr Vec2 kButtonSize{1.5f, 0.8f};
constexpr Vec2 kCountDownAt{1.65f, -1.33f};
constexpr float kSinglePixels = 44.0f;
constexpr float kAdCountPixels = 40.0f;
constexpr float kCaptionPixels = 22.0f;
constexpr float kCountDownPixels = 26.0f;

// The looping picture: a halo with a spark running round it, one step a frame.
constexpr int kFramePixels = 128;
// About 98.5 pixels a unit, which makes a 128-pixel frame 1.3 units wide, the same as
// kPictureSize. Change both together, or the frame's own size no longer matches the size set on
// the renderer.
constexpr float kFramePixelsPerUnit = kFramePixels / 1.3f;
constexpr float kHaloRadius = 52.0f;
constexpr float kHaloWidth = 6.0f;
constexpr float kSparkRadius = 11.0f;

engine::Color HaloColour(GameProps::PropsType propsType) {
    switch (propsType) {
        case GameProps::PropsType::Train: return {0.98f, 0.59f, 0.12f, 1};
        case GameProps::PropsType::Barrel: return {0.20f, 0.55f, 0.94f, 1};
        case GameProps::PropsType::Color: return {0.75f, 0.05f, 0.80f, 1};
        case GameProps::PropsType::Refresh: return {0.30f, 0.78f, 0.31f, 1};
        case GameProps::PropsType::None: break;
    }
    return engine::Color::White();
}

std::shared_ptr<engine::Sprite> PaintFrame(engine::Color colour, int frame) {
    engine::SpritePainter painter(kFramePixels, kFramePixels);
    const Vec2 centre{kFramePixels / 2.0f, kFramePixels / 2.0f};
    painter.Circle(centre, kHaloRadius, {colour.r, colour.g, colour.b, 0.85f});
    painter.Ring(centre, kHaloRadius, kHaloWidth, engine::Color::White());
    // A sixteenth of a turn per frame: frame 0 is at 0 degrees, frame 4 at 90, frame 15 at 337.5.
    // Frame 16 would equal frame 0, so the loop closes without a jump.
    const float angle = frame * 2.0f * engine::math::kPi / AdItemHandler::kLoopFrameCount;
    painter.Glow({centre.x + kHaloRadius * std::cos(angle), centre.y + kHaloRadius * std::sin(angle)},
                 kSparkRadius * 2, engine::Color::White());
    return engine::Sprite::FromImage(painter.Take(), kFramePixelsPerUnit);
}

engine::SpriteRenderer* AddSprite(SceneObject& parent, const char* name, const std::string& sprite, Vec2 at,
                                  float z, Vec2 size, bool sliced) {
    SceneObject* child = engine::World::Create(name, &parent);
    child->transform().SetLocalPosition({at.x, at.y, z});
    auto* renderer = child->AddComponent<engine::SpriteRenderer>(sprite);
    if (sliced) renderer->SetDrawMode(engine::SpriteDrawMode::Sliced);
    renderer->SetSize(size);
    // With the pivot in the middle, the given position is the sprite's centre. That is why the
    // panel sits half a row below the origin, covering y from 0 to -1.6.
    renderer->SetPivot({0.5f, 0.5f});
    return renderer;
}

// A text that shrinks to stay within the count's column.
engine::TextRenderer* FitColumn(engine::TextRenderer* text) {
    const float height = text->size() * 1.5f;
    text->SetBox({-kCountColumnWidth / 2, -height / 2, kCountColumnWidth, height});
    text->SetBestFit(true);
    return text;
}

}  // namespace

void AdItemLayout::RegisterLoopFrames(GameProps::PropsType propsType) {
    const std::string prefix = AdItemHandler::LoopFramePrefix(propsType);
    const engine::Color colour = HaloColour(propsType);
    for (int frame = 0; frame < AdItemHandler::kLoopFrameCount; ++frame) {
        // Painting is left to the registered function. It captures the colour and the frame by
        // value, because it may be called after this loop has ended.
        engine::Sprites::Register(prefix + std::to_string(frame), [colour, frame] { return PaintFrame(colour, frame); });
    }
}

void AdItemLayout::Build(SceneObject& root) {
    auto* handler = root.AddComponent<AdItemHandler>();
    AddSprite(root, "bg", "panel", {0, -kHalfHeight}, kBackZ, {kRowWidth, kRowHeight}, true);
    auto* picture = AddSprite(root, "loopImage", "", {kPictureX, -kHalfHeight}, kPictureZ, kPictureSize, false);
    handler->loopImageObject = picture;
    // The icon is a child of the picture, so its depth is given relative to it: -0.06 - (-0.04) =
    // -0.02, which brings it to -0.06 within the row.
    handler->iconObject = AddSprite(*picture->sceneObject(), "icon", "", {0, 0}, kIconZ - kPictureZ, kIconSize, false);
    handler->iconObject->SetColor(engine::Color::White());
    handler->singleCountObject = Layout::AddText(root, "single", "", kSingleAt, kSinglePixels);
    handler->adCountObject = FitColumn(Layout::AddText(root, "adCount", "", kAdCountAt, kAdCountPixels));
    FitColumn(Layout::AddText(root, "adCaption", "left today", kAdCaptionAt, kCaptionPixels));
    handler->adCountDownObject = Layout::AddText(root, "countDown", "", kCountDownAt, kCountDownPixels);
    SceneObject* button = Layout::AddButton(root, "watch", "FREE", kButtonAt, "OnClickAd");
    button->transform().SetLocalPosition({kButtonAt.x, kButtonAt.y, kButtonZ});
    Layout::ResizeButton(*button, kButtonSize);
    Layout::AddVideoMark(*button);
}

void AdItemLayout::Register() {
    // The cast relies on the boosters being numbered from 0 without gaps. A new booster also needs
    // a prefix in AdItemHandler and a colour here; without a prefix its frames would be registered
    // as plain "0" to "15".
    for (int type = 0; type < GameProps::kBoosterCount; ++type) RegisterLoopFrames(static_cast<GameProps::PropsType>(type));
    engine::Templates::Register(kTemplateName, Build);
}

}  // namespace Vantrel
