/*
 * Keeps one cell's fill state, sprites and effects in step with each other and with the board that
 * lends it. Methods that change the fill, type or preview update the fields and sprites first and
 * end in SyncBoard, which hands the finished state to the board; purely visual ones, such as the
 * highlight, hint and grey overlay, skip that call. Shape colours run through ApplyShapeLook,
 * which turns a shape into a colour name and that name into sprites and particle looks. Fades run
 * as tweens that outlast the call, so methods that reuse a sprite stop its earlier fade where the
 * two would collide.
 */
#include "puzzle/board/BoardTile.h"

#include "engine/core/SceneObjectHelpers.h"
#include "engine/routine/Routines.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tweens.h"
#include "puzzle/board/Block.h"
#include "puzzle/board/Board.h"

namespace puzzle {

namespace {

constexpr engine::Color kOpaqueWhite = engine::Color::White();
constexpr engine::Color kClearWhite = engine::Color::White().WithAlpha(0.0f);

void Tint(const engine::Handle<engine::SpriteRenderer>& sprite, const engine::Color& color)
{
    if (sprite) {
        sprite->SetColor(color);
    }
}

void SetSprite(const engine::Handle<engine::SpriteRenderer>& sprite, const std::string& name)
{
    if (sprite) {
        sprite->SetSprite(name);
    }
}

// Maps byte channels to the 0 to 1 range: blue's {8, 111, 231, 255} becomes about {0.031, 0.435,
// 0.906, 1}.
engine::Color ToColor(const engine::Rgba8& c)
{
    constexpr float kScale = 1.0f / 255.0f;
    return {c.r * kScale, c.g * kScale, c.b * kScale, c.a * kScale};
}

// Hide and show again, stop and play: a burst that starts over from its first particle.
void Restart(const engine::Handle<engine::ParticleEmitter>& particle)
{
    if (!particle) {
        return;
    }
    particle->sceneObject()->SetActive(false);
    particle->sceneObject()->SetActive(true);
    particle->Stop();
    particle->Play();
}

// A colour tween on one sprite, applied on every update; killed with the sprite.
engine::Tween TweenColor(engine::SpriteRenderer& sprite, const engine::Color& to, float duration)
{
    // The callbacks hold a handle by value rather than the reference, because they run on later
    // updates, when the sprite may already be gone.
    engine::Handle<engine::SpriteRenderer> target(&sprite);
    return engine::Tween::ColorTo([target] { return target ? target->color() : kClearWhite; },
                                  [target](const engine::Color& c) {
                                      if (target) {
                                          target->SetColor(c);
                                      }
                                  },
                                  to, duration)
        .SetEase(engine::Ease::Linear)
        .SetTarget(sprite);
}

} // namespace

const std::map<std::string, engine::Rgba8>& BoardTile::colorDic()
{
    static const std::map<std::string, engine::Rgba8> table{
        {"blue", {8, 111, 231, 255}},  {"green", {104, 218, 11, 255}}, {"mint", {8, 231, 157, 255}},
        {"orange", {231, 123, 8, 255}}, {"pink", {231, 8, 215, 255}},   {"red", {251, 22, 22, 255}},
        {"violet", {192, 13, 203, 255}},
    };
    return table;
}

// The numbers are positions in the materials list, so that list has to be filled in this same
// order. The keys must also match the names in TLConst::COLOR, or the lookup finds nothing and the
// particle keeps its sprite.
const std::map<std::string, int>& BoardTile::colorIndexDic()
{
    static const std::map<std::string, int> table{
        {"blue", 0}, {"green", 1}, {"mint", 2}, {"orange", 3}, {"pink", 4}, {"red", 5}, {"violet", 6},
    };
    return table;
}

// The glow is started by name, so this registration has to come before the first AnimateGlow. The
// lambda builds a new coroutine for each start.
void BoardTile::Awake()
{
    engine::Routines::Register(this, GLOW_ROUTINE, [this](const std::any&) { return CoAnimateGlow(); });
}

// Sets up a cell without a block. The shape is left as it was, so GetBlockColor goes on answering
// for the last shape; use Init when the shape matters.
void BoardTile::InitWithType(TLConst::BOARD_TYPE type)
{
    boardType = type;
    enable = type != TLConst::BOARD_TYPE::EMPTY && type != TLConst::BOARD_TYPE::DISABLE;
    hasBlock = false;
    hasStar = false;
    SwitchTypeElements(type);
    engine::SetShown(block, false);
    engine::SetShown(star, false);
    ResetCommonLooks();
    SyncBoard();
}

void BoardTile::Init(TLConst::BOARD_TYPE type, TLConst::BLOCK_TYPE shape, bool filled, bool starred)
{
    boardType = type;
    blockType = shape;
    hasBlock = filled;
    hasStar = starred;
    enable = type != TLConst::BOARD_TYPE::EMPTY && type != TLConst::BOARD_TYPE::DISABLE;
    SwitchTypeElements(type);
    engine::SetShown(block, filled);
    engine::SetShown(star, starred);
    ApplyShapeLook(shape);
    ResetCommonLooks();
    SyncBoard();
}

// Restores what earlier play may have left behind: opaque white undoes the alpha of a fade or a
// magic preview, which would otherwise leave a newly shown block invisible.
void BoardTile::ResetCommonLooks()
{
    engine::SetShown(disappearParticle, false);
    engine::SetShown(blockCrash, false);
    Tint(block, kOpaqueWhite);
    InActiveGrayTile();
}

// The type's value is the element's index, so value 2 shows element 2 and hides the others. A
// value beyond the list hides them all.
void BoardTile::SwitchTypeElements(TLConst::BOARD_TYPE type)
{
    const auto shown = static_cast<std::size_t>(type);
    for (std::size_t i = 0; i < typeElements.size(); ++i) {
        engine::SetShown(typeElements[i], i == shown);
    }
}

// Goes from name to index to particle sprite: "red" gives 5, so it needs at least six materials. A
// null emitter, an unknown name or a short list leaves the emitter unchanged.
void BoardTile::SetMaterial(engine::ParticleEmitter* emitter, const std::string& colorName) const
{
    const auto found = colorIndexDic().find(colorName);
    if (emitter == nullptr || found == colorIndexDic().end()) {
        return;
    }
    const auto slot = static_cast<std::size_t>(found->second);
    if (slot < materials.size()) {
        emitter->SetSprite(materials[slot]);
    }
}

void BoardTile::InitParticle(TLConst::BLOCK_TYPE shape)
{
    const int shapeIndex = static_cast<int>(shape);
    const std::string colorName =
        shapeIndex >= 0 && shapeIndex < TLConst::SHAPE_COUNT ? TLConst::COLOR()[static_cast<std::size_t>(shapeIndex)] : "";
    // The crash burst is coloured through its start colour, while the two piece emitters below
    // swap to a sprite already made in that colour.
    if (const auto found = colorDic().find(colorName); blockCrash && found != colorDic().end()) {
        blockCrash->SetStartColor(ToColor(found->second));
    }
    SetMaterial(bigPiece.get(), colorName);
    SetMaterial(smallPiece.get(), colorName);
}

// Changes looks only and never stores the shape, which lets HighlightBlock borrow another colour
// for a while. A shape outside the colour table leaves the present look in place.
void BoardTile::ApplyShapeLook(TLConst::BLOCK_TYPE shape)
{
    const int shapeIndex = static_cast<int>(shape);
    if (shapeIndex < 0 || shapeIndex >= TLConst::SHAPE_COUNT) {
        return;
    }
    const std::string& colorName = TLConst::COLOR()[static_cast<std::size_t>(shapeIndex)];
    SetSprite(block, BLOCK_SPRITE_PREFIX + colorName);
    SetMaterial(disappearParticle.get(), colorName);
    InitParticle(shape);
}

// HasStar must be set before this call, since the star's visibility is taken from the flag here. A
// null piece still fills the cell, keeping the previous shape and colour.
void BoardTile::PlaceBlock(Block* piece)
{
    placedBlock = piece;
    // A fade from the last removal would keep lowering the alpha and finally hide the new block.
    // The flag is cleared by hand because otherwise only the fade's completion does it.
    if (isFaidOutAnimationPlaying) {
        engine::Tweens::Kill(FadeOutId(), false);
        isFaidOutAnimationPlaying = false;
    }
    if (piece != nullptr) {
        blockType = piece->Type();
        ApplyShapeLook(blockType);
    }
    engine::SetShown(block, true);
    engine::SetShown(star, hasStar);
    Tint(block, kOpaqueWhite);
    hasBlock = true;
    SyncBoard();
}

void BoardTile::HidePlacedLook()
{
    engine::SetShown(block, false);
    engine::SetShown(star, false);
    SyncBoard();
}

void BoardTile::ShowPlacedLook()
{
    engine::SetShown(block, true);
    engine::SetShown(star, hasStar || isAnimateOn);
    SyncBoard();
}

// A cell without a block sprite returns before the flag is raised, since no tween would ever lower
// it again. The fill state is not touched; callers clear it separately.
void BoardTile::AnimateFaidOutBlock()
{
    if (!block) {
        return;
    }
    isFaidOutAnimationPlaying = true;
    engine::Handle<BoardTile> self(this);
    TweenColor(*block, kClearWhite, FADE_OUT_TIME).SetId(FadeOutId()).OnComplete([self] {
        if (self) {
            engine::SetShown(self->block, false);
            self->isFaidOutAnimationPlaying = false;
        }
    });
}

// Empties the cell at once, with no animation: flags, piece and sprites go together. RemoveBlock
// instead leaves the star flag and the sprites for a later removal look.
void BoardTile::RemoveBlockSlient()
{
    hasBlock = false;
    hasStar = false;
    placedBlock.reset();
    engine::SetShown(block, false);
    engine::SetShown(star, false);
    SyncBoard();
}

void BoardTile::RemoveBlock()
{
    hasBlock = false;
    placedBlock.reset();
    SyncBoard();
}

void BoardTile::ShowShadow(const Block& piece)
{
    // The gold preview replaces whatever lies under it, so the block and star are made transparent
    // rather than deactivated. They stay active, which the shadow star test below relies on;
    // HideShadow makes them opaque again.
    if (piece.IsMagicBlock()) {
        Tint(block, kClearWhite);
        Tint(star, kClearWhite);
        SetSprite(shadow, MAGIC_SPRITE);
        SetSprite(shadowStar, MAGIC_STAR_SPRITE);
    } else {
        const int shapeIndex = static_cast<int>(piece.Type());
        if (shapeIndex >= 0 && shapeIndex < TLConst::SHAPE_COUNT) {
            SetSprite(shadow, BLOCK_SPRITE_PREFIX + TLConst::COLOR()[static_cast<std::size_t>(shapeIndex)]);
        }
        SetSprite(shadowStar, STAR_SPRITE);
    }
    Tint(shadow, kOpaqueWhite.WithAlpha(SHADOW_ALPHA));
    engine::SetShown(shadow, true);
    engine::SetShown(shadowStar, star && star->sceneObject()->activeSelf());
    SyncBoard();
}

void BoardTile::HideShadow()
{
    engine::SetShown(shadow, false);
    engine::SetShown(shadowStar, false);
    Tint(block, kOpaqueWhite);
    Tint(star, kOpaqueWhite);
    SyncBoard();
}

bool BoardTile::HasShadow() const
{
    return shadow && shadow->sceneObject()->activeSelf();
}

void BoardTile::HighlightBlock(const Block& piece)
{
    ApplyShapeLook(piece.Type());
}

// Works because highlighting never wrote blockType, which still holds the shape last set by Init
// or PlaceBlock.
void BoardTile::ClearHighlightBlock()
{
    ApplyShapeLook(blockType);
}

void BoardTile::RemoveBlockUI()
{
    placedBlock.reset();
    // Call RemoveBlock first: while the cell still counts as filled the fade is skipped. A cell
    // that has been refilled in the meantime thus keeps its new block on show and only the
    // particles play.
    if (!hasBlock) {
        AnimateFaidOutBlock();
    }
    engine::SetShown(star, false);
    Tint(block, kOpaqueWhite);
    Restart(disappearParticle);
}

// Unlike RemoveBlockUI, fades the block whatever the fill flag says and adds the crash burst.
void BoardTile::RemoveBlockSquareUI()
{
    placedBlock.reset();
    AnimateFaidOutBlock();
    engine::SetShown(star, false);
    Tint(block, kOpaqueWhite);
    Restart(disappearParticle);
    if (blockCrash) {
        blockCrash->sceneObject()->SetActive(true);
        blockCrash->Stop();
        blockCrash->Play();
    }
}

void BoardTile::ShowHint()
{
    if (!hint) {
        return;
    }
    // Two fades must not write the same colour, so the old one goes first. The mark is then set to
    // transparent so that the new fade starts from nothing.
    hintTween.Kill();
    engine::SetShown(hint, true);
    hint->SetColor(kClearWhite);
    hintTween = TweenColor(*hint, kOpaqueWhite, HINT_FADE_TIME).SetLoops(HINT_LOOPS, engine::LoopType::Yoyo);
}

bool BoardTile::HintJustShown() const
{
    return !hint || (hintTween.IsActive() && hintTween.Elapsed() == 0.0f);
}

void BoardTile::HideHint()
{
    // A fade still running would write its colour over the hidden mark.
    hintTween.Kill();
    Tint(hint, kClearWhite);
    engine::SetShown(hint, false);
}

void BoardTile::AnimateTileToGray()
{
    if (!gray) {
        return;
    }
    grayTween.Kill();
    engine::SetShown(gray, true);
    grayTween = TweenColor(*gray, kOpaqueWhite, GRAY_TIME);
}

// The fade is stopped before the overlay is hidden, and the alpha is put back to zero so the next
// AnimateTileToGray fades in from clear.
void BoardTile::InActiveGrayTile()
{
    grayTween.Kill();
    engine::SetShown(gray, false);
    Tint(gray, kClearWhite);
}

void BoardTile::AnimateGlow()
{
    engine::Routines::StartByName(this, GLOW_ROUTINE);
}

engine::Routine BoardTile::CoAnimateGlow()
{
    engine::SetShown(glowParticle, true);
    co_await engine::WaitSeconds{GLOW_TIME};
    engine::SetShown(glowParticle, false);
}

std::string BoardTile::GetBlockColor() const
{
    const int shapeIndex = static_cast<int>(blockType);
    if (shapeIndex < 0 || shapeIndex >= TLConst::SHAPE_COUNT) {
        return {};
    }
    return TLConst::COLOR()[static_cast<std::size_t>(shapeIndex)];
}

// A narrower test than enable: the accepted types are listed by name, so a new board type counts
// as enabled but takes no block until it is added here.
bool BoardTile::CanPlaceBlock() const
{
    return !hasBlock && (boardType == TLConst::BOARD_TYPE::BASIC || boardType == TLConst::BOARD_TYPE::JELLY);
}

// horIndex holds the row and verIndex the column. The board is not notified here, so state set
// before attaching reaches it through OnTileChanged only at the next change.
void BoardTile::AttachToBoard(Board* owner, int cellIndex, int row, int column)
{
    board = owner;
    index = cellIndex;
    horIndex = row;
    verIndex = column;
}

// Does nothing before AttachToBoard and after Release, when there is no board. Callers change
// their fields first, because the board is handed the cell as it stands.
void BoardTile::SyncBoard() const
{
    if (Board* owner = board.get()) {
        owner->OnTileChanged(*this);
    }
}

// The object's name keeps this cell's fade apart from its neighbours'. It must stay the same from
// the start of a fade until PlaceBlock kills it.
std::string BoardTile::FadeOutId() const
{
    return FADE_OUT_ID_PREFIX + sceneObject()->name();
}

// Dropping the board handle ends the link, so later changes to the pooled cell cannot alter the
// grid it came from.
void BoardTile::Release()
{
    VTRecycler::Release();
    placedBlock.reset();
    board.reset();
}

void BoardTile::OnPointerUp(const engine::PointerEventData&)
{
    OnMouseUpEvent.Invoke(this);
}

void BoardTile::OnTriggerEnter(engine::BoxCollider& other)
{
    OnCollisionHappened.Invoke(&other, this);
}

} // namespace puzzle
