// The board's boosters: the armed booster's mask, the cells each booster takes, and its
// effects on the board.
#include "puzzle/board/Board.h"

#include <cmath>

#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/core/Transform.h"
#include "engine/input/SweptTrigger.h"
#include "engine/render/ClipAnimator.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tween.h"
#include "puzzle/TLConst.h"
#include "puzzle/board/BoardShared.h"

namespace puzzle {

using BoardShared::WarnOnce;

// ---- boosters ----

namespace {

// Degrees in one radian, 180 divided by pi: atan2 answers in radians, while the transform takes
// degrees.
constexpr float kRadToDeg = 57.29578f;
// A sprite faces up: a bullet turned this much from its flight direction faces the cell.
constexpr float kFacingOffset = -90.0f;
// The offsets from here down to kAreaDropGaps are multiples of TLConst::TILE_GAP, so the effects
// keep their place relative to the cells if the gap changes. They are plain distances; the code
// that uses them adds or subtracts them.
constexpr float kTrainStartGaps = 1.0f;
constexpr float kTrainEndGaps = 2.0f;
constexpr float kTrainDropGaps = 0.5f;
constexpr float kBarrelDropGaps = 2.0f;
constexpr float kShotStartGaps = 1.5f;
constexpr float kGunRightGaps = 0.4f;
constexpr float kGunDropGaps = 1.2f;
constexpr float kAreaDropGaps = 1.5f;

// A missing effect, or one without an animator, is passed over, so callers need not check what
// their template gave them.
void PlayClip(engine::SceneObject* effect, const char* clip, bool loop)
{
    if (effect == nullptr) {
        return;
    }
    if (auto* animator = effect->GetComponent<engine::ClipAnimator>()) {
        animator->Play(clip, loop);
    }
}

void DestroyEffect(const engine::Handle<engine::SceneObject>& effect)
{
    if (effect) {
        engine::World::Destroy(effect.get());
    }
}

// The cell index ties a bullet to its target: the one for cell 12 is color_bullet_12.
// FireColorBullet and OnCollisionHappened both build the name here, so the format can change as
// long as it still begins with the prefix.
std::string ColorBulletName(int index)
{
    return std::string(Board::COLOR_BULLET_NAME_PREFIX) + "_" + std::to_string(index);
}

} // namespace

// Tweens place the movers step by step, so the trigger is swept by hand after each new position.
// The contacts it finds are what empties cells for the train, the barrel shot and the colour
// bullets; none of those three removes a cell directly.
void Board::SweepMover(engine::SceneObject& mover)
{
    if (auto* sweep = mover.GetComponent<engine::SweptTrigger>()) {
        sweep->Sweep();
    }
}

engine::SceneObject* Board::InstantiateBeside(const std::string& name)
{
    engine::Transform* parent = transform().parent();
    return engine::Templates::Instantiate(name, parent != nullptr ? parent->sceneObject() : nullptr);
}

engine::SceneObject* Board::Preload(const std::string& name)
{
    // One flag serves all template names, so after the first missing template the others are not
    // reported.
    static bool warned = false;
    if (!engine::Templates::Has(name)) {
        WarnOnce(warned, "Board: no booster effect template '" + name + "'; boosters empty cells without a look");
        return nullptr;
    }
    engine::SceneObject* effect = InstantiateBeside(name);
    if (effect != nullptr) {
        effect->SetActive(false);
    }
    return effect;
}

// Clearing the handle hands the preloaded instance to one use only, since each effect destroys its
// object at the end. A second use, even while the first still plays, gets a new instance. The
// result is active, or null when there is no template.
engine::SceneObject* Board::TakeEffect(engine::Handle<engine::SceneObject>& preloaded, const std::string& name)
{
    engine::SceneObject* effect = preloaded.get();
    preloaded = {};
    if (effect == nullptr) {
        effect = Preload(name);
    }
    if (effect != nullptr) {
        effect->SetActive(true);
    }
    return effect;
}

// Reported when a train, a barrel shot or an area blast ends, but once per bullet for the colour
// booster: five matching cells give five calls.
void Board::BoosterEffectEnded()
{
    if (boosterPart) {
        boosterPart->OnBoosterEffectEnd(*this);
    }
}

void Board::OnMouseUpEvent(BoardTile* tile)
{
    // Cells of another grid (a pooled cell lent elsewhere) are none of this board's business.
    if (tile == nullptr || !tile->HasBlock() || TileAt(tile->VerIndex(), tile->HorIndex()) != tile) {
        return;
    }
    static bool warned = false;
    if (!boosterPart) {
        WarnOnce(warned, "Board: no booster part is set; no booster is armed");
    }
    // Without a booster part the tap still goes through as PROPS_NONE, so both mouse-up events
    // fire with -1 and no effect starts.
    toUseProps(tile, boosterPart ? boosterPart->ArmedBooster() : PROPS_NONE);
}

void Board::toUseProps(BoardTile* cell, int type)
{
    if (cell == nullptr) {
        return;
    }
    // Listeners of the event below may destroy the cell, so it is held by a handle and checked
    // again before the raw pointer is used.
    engine::Handle<BoardTile> handle(cell);
    OnMouseUpEventBefore.Invoke(cell, type);
    if (!handle) {
        return;
    }
    switch (type) {
    case PROPS_TRAIN: {
        // The tutorial is ended before the train starts, and the answer is carried into the
        // routine, which begins the new game only after the train has gone.
        const bool fromTutorial = boosterPart && boosterPart->EndTutorialByTrain(*this);
        engine::Routines::Start(this, doTrainAnimUnitlComplete(handle, fromTutorial));
        break;
    }
    case PROPS_BARREL:
        playBarrelAnim(cell->VerIndex());
        break;
    case PROPS_COLOR:
        playColorEffect(cell);
        break;
    case PROPS_REFRESH:
        playAreaRemoveAnim(cell);
        break;
    default:
        break;
    }
    // This event follows the start of the effect, not its end: a train, for example, is still
    // running when listeners are called.
    if (handle) {
        OnMouseUpEventAfter.Invoke(handle.get(), type);
    }
}

engine::Routine Board::doTrainAnimUnitlComplete(engine::Handle<BoardTile> boardTile, bool isTutorialActive)
{
    if (!boardTile) {
        co_return;
    }
    playTrainAnim(boardTile->HorIndex());
    // The count covers the whole board, so with two trains running the wait lasts until both are
    // gone. If playTrainAnim found no such row, the count was not raised by it and does not hold
    // up the wait.
    engine::WaitUntil trainsGone{[this] { return runningTrainCount == 0; }};
    co_await trainsGone;
    if (isTutorialActive && boosterPart) {
        boosterPart->StartGameAfterTutorial(*this);
        OnTutorialEnd.Invoke();
    }
}

// Runs the train along one row. With cells one gap apart and 8 columns, it goes from one gap left
// of column 0 to two gaps right of column 7, which is 10 gaps in 3.5 seconds.
void Board::playTrainAnim(int lineIndex)
{
    const BoardTile* first = TileAt(0, lineIndex);
    const BoardTile* last = TileAt(width - 1, lineIndex);
    if (first == nullptr || last == nullptr) {
        return;
    }
    // Raised only after the row is known to exist, because the matching decrease sits in the
    // tween's completion. An early return after this point would leave doTrainAnimUnitlComplete
    // waiting.
    ++runningTrainCount;
    const float gap = TLConst::TILE_GAP;
    const float x0 = first->transform().position().x - kTrainStartGaps * gap;
    const float x1 = last->transform().position().x + kTrainEndGaps * gap;
    const float y = first->transform().position().y - kTrainDropGaps * gap;
    engine::Handle<engine::SceneObject> effect(TakeEffect(preloadedTrainEffect, trainEffectTemplate));
    if (effect) {
        effect->transform().SetPosition({x0, y, EFFECT_Z});
        SweepMover(*effect);
    }
    // The tween can outlive the board, so its callbacks hold handles. The tween also runs without
    // an effect object, which lets the count fall again and the end be reported.
    engine::Handle<Board> self(this);
    engine::Tween::Value<float>(x0, x1, TRAIN_TIME,
                                [effect, y](const float& x) {
                                    if (effect) {
                                        effect->transform().SetPosition({x, y, EFFECT_Z});
                                        SweepMover(*effect);
                                    }
                                })
        .OnStart([effect] { PlayClip(effect.get(), BoosterEffectTemplates::ANIMATION_CLIP, true); })
        .OnComplete([self, effect] {
            DestroyEffect(effect);
            if (self) {
                // Lowered before the report, so the booster part already sees the count without
                // this train.
                --self->runningTrainCount;
                self->BoosterEffectEnded();
            }
        });
}

// Sets the barrel two gaps under the column and leaves the firing to emissionBullet. Both ends of
// the column are looked up first, so a bad index takes no effect instance.
void Board::playBarrelAnim(int verIndex)
{
    const BoardTile* bottom = TileAt(verIndex, 0);
    if (bottom == nullptr || TileAt(verIndex, height - 1) == nullptr) {
        return;
    }
    engine::Handle<engine::SceneObject> barrel(TakeEffect(preloadedBarrelEffect, barrelEffectTemplate));
    engine::Handle<engine::SceneObject> shot(TakeEffect(preloadedBulletEffect, bulletEffectTemplate));
    if (barrel) {
        const engine::Vec3 b = bottom->transform().position();
        barrel->transform().SetPosition({b.x, b.y - kBarrelDropGaps * TLConst::TILE_GAP, EFFECT_Z});
        PlayClip(barrel.get(), BoosterEffectTemplates::ANIMATION_CLIP, false);
    }
    // The shot waits out of sight until it is fired.
    if (shot) {
        shot->SetActive(false);
    }
    engine::Routines::Start(this, emissionBullet(shot, barrel, verIndex));
}

engine::Routine Board::emissionBullet(engine::Handle<engine::SceneObject> shot, engine::Handle<engine::SceneObject> barrel,
                                      int verIndex)
{
    engine::WaitSeconds aim{SHOT_DELAY};
    co_await aim;
    // The column is looked up again because the grid may have been rebuilt during the delay. If it
    // no longer exists, both objects are destroyed here, as no tween will do it.
    const BoardTile* bottom = TileAt(verIndex, 0);
    const BoardTile* top = TileAt(verIndex, height - 1);
    if (bottom == nullptr || top == nullptr) {
        DestroyEffect(shot);
        DestroyEffect(barrel);
        co_return;
    }
    const float x = bottom->transform().position().x;
    const float y0 = bottom->transform().position().y - kShotStartGaps * TLConst::TILE_GAP;
    const float y1 = top->transform().position().y;
    engine::Handle<Board> self(this);
    engine::Tween::Value<float>(y0, y1, SHOT_TIME,
                                [shot, x](const float& y) {
                                    if (shot) {
                                        shot->transform().SetPosition({x, y, EFFECT_Z});
                                        SweepMover(*shot);
                                    }
                                })
        .OnStart([shot, x, y0] {
            if (!shot) {
                return;
            }
            // The shot is moved while still inactive, so it neither shows nor sweeps at the place
            // where it was made.
            shot->transform().SetPosition({x, y0, EFFECT_Z});
            shot->SetActive(true);
            SweepMover(*shot);
            PlayClip(shot.get(), BoosterEffectTemplates::ANIMATION_CLIP, false);
        })
        .OnComplete([self, shot, barrel] {
            DestroyEffect(shot);
            DestroyEffect(barrel);
            if (self) {
                self->BoosterEffectEnded();
            }
        });
}

// The gun stands near the top left cell. If it has no object, the bullets still fly, starting from
// the tapped cell.
void Board::playColorEffect(BoardTile* boardTile)
{
    const BoardTile* corner = TileAt(0, height - 1);
    if (boardTile == nullptr || corner == nullptr) {
        return;
    }
    engine::Handle<engine::SceneObject> effect(TakeEffect(preloadedColorEffect, colorEffectTemplate));
    if (effect) {
        const engine::Vec3 c = corner->transform().position();
        effect->transform().SetPosition(
            {c.x + kGunRightGaps * TLConst::TILE_GAP, c.y - kGunDropGaps * TLConst::TILE_GAP, EFFECT_Z});
        PlayClip(effect.get(), BoosterEffectTemplates::COLOR_CLIP, true);
    }
    engine::Routines::Start(this, emitBulletToTargetBlock(effect, engine::Handle<BoardTile>(boardTile)));
}

engine::Routine Board::emitBulletToTargetBlock(engine::Handle<engine::SceneObject> colorEffect,
                                               engine::Handle<BoardTile> boardTile)
{
    if (!boardTile) {
        DestroyEffect(colorEffect);
        co_return;
    }
    // Copied before the first shot: the tapped cell matches its own colour, so a bullet may empty
    // it while the loop is still running.
    const std::string color = boardTile->GetBlockColor();
    engine::Vec3 start = boardTile->transform().position();
    if (colorEffect) {
        engine::Transform* anchor = colorEffect->transform().Find(BoosterEffectTemplates::ANCHOR);
        start = anchor != nullptr ? anchor->position() : colorEffect->transform().position();
    }
    const unsigned generation = gridGeneration;
    // Goes from the top right cell back to index 0, one bullet every 0.15 seconds. The generation
    // is tested after each wait and before the next index is used, since a rebuilt grid may have
    // another size. A matching cell emptied in the meantime gets no bullet.
    for (int i = static_cast<int>(tiles.size()) - 1; i >= 0 && generation == gridGeneration; --i) {
        const BoardTile* cell = tiles[static_cast<std::size_t>(i)].get();
        if (cell == nullptr || !cell->HasBlock() || cell->GetBlockColor() != color) {
            continue;
        }
        FireColorBullet(start, *cell);
        engine::WaitSeconds next{BULLET_INTERVAL};
        co_await next;
    }
    // The gun goes one interval after the last shot; bullets still in flight carry on by
    // themselves.
    DestroyEffect(colorEffect);
}

void Board::FireColorBullet(engine::Vec3 start, const BoardTile& target)
{
    engine::SceneObject* made = InstantiateBeside(colorBulletTemplate);
    if (made == nullptr) {
        return;
    }
    // The name must be set before the first sweep below, because the collision rule compares it
    // with the cell's index.
    made->SetName(ColorBulletName(target.Index()));
    const engine::Vec3 from{start.x, start.y, COLOR_BULLET_Z};
    const engine::Vec3 cell = target.transform().position();
    const engine::Vec3 to{cell.x, cell.y, COLOR_BULLET_Z};
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    made->transform().SetPosition(from);
    // A flight to the right has angle 0 and turns the sprite by -90 degrees; a flight straight up
    // has angle 90 and leaves it at 0. With no distance there is no direction, and the template's
    // rotation stays.
    if (distance > 0.0f) {
        made->transform().SetEulerAngles({0.0f, 0.0f, std::atan2(dy, dx) * kRadToDeg + kFacingOffset});
    }
    SweepMover(*made);
    engine::Handle<engine::SceneObject> bullet(made);
    engine::Handle<Board> self(this);
    // Speed is constant at 9 units a second: 4.5 units take 0.5 seconds. BULLET_MIN_TIME applies
    // only at zero distance and is no lower limit for short flights, so 0.9 units take 0.1
    // seconds.
    const float flight = distance > 0.0f ? distance / BULLET_SPEED_DIVISOR : BULLET_MIN_TIME;
    engine::Tween::Value<engine::Vec3>(from, to, flight,
                                       [bullet](const engine::Vec3& at) {
                                           if (bullet) {
                                               bullet->transform().SetPosition(at);
                                               SweepMover(*bullet);
                                           }
                                       })
        .OnComplete([self, bullet] {
            if (bullet) {
                // Gone at once: a spent bullet meets nothing more.
                bullet->SetActive(false);
                engine::World::Destroy(bullet.get());
            }
            if (self) {
                self->BoosterEffectEnded();
            }
        });
}

void Board::playAreaRemoveAnim(BoardTile* boardTile)
{
    if (boardTile == nullptr) {
        return;
    }
    // The blast keeps the position and the grid's generation instead of the cell, because cells
    // are pooled and may belong elsewhere once the clip ends.
    const int column = boardTile->VerIndex();
    const int row = boardTile->HorIndex();
    const unsigned generation = gridGeneration;
    engine::Handle<Board> self(this);
    // The area is read when the blast happens, so it takes the blocks that are there at that
    // moment. On a rebuilt grid it does nothing and reports no end.
    auto blast = [self, column, row, generation] {
        if (!self || generation != self->gridGeneration) {
            return;
        }
        for (const engine::Handle<BoardTile>& tile : self->getAreaTiles(self->TileAt(column, row))) {
            if (tile && tile->HasBlock()) {
                self->RemoveSingleByMagicBlock(tile.get());
            }
        }
        self->BoosterEffectEnded();
    };
    engine::SceneObject* effect = TakeEffect(preloadedAreaEffect, areaEffectTemplate);
    auto* animator = effect != nullptr ? effect->GetComponent<engine::ClipAnimator>() : nullptr;
    // With no clip to play there would be no completion to wait for, so the cells are emptied at
    // once.
    if (animator == nullptr || !animator->HasClip(BoosterEffectTemplates::ANIMATION_CLIP)) {
        if (effect != nullptr) {
            engine::World::Destroy(effect);
        }
        blast();
        return;
    }
    const engine::Vec3 c = boardTile->transform().position();
    effect->transform().SetPosition({c.x, c.y - kAreaDropGaps * TLConst::TILE_GAP, EFFECT_Z});
    engine::Handle<engine::SceneObject> handle(effect);
    animator->AddCompletionHandler([handle, blast](const std::string&) {
        // An inactive effect has already had its blast. Switching it off before destroying it
        // keeps a further completion from emptying the area twice.
        if (!handle || !handle->activeSelf()) {
            return;
        }
        handle->SetActive(false);
        engine::World::Destroy(handle.get());
        blast();
    });
    animator->Play(BoosterEffectTemplates::ANIMATION_CLIP, false);
}

// Yields nine cells inside the board, six at an edge and four in a corner. A null cell gives an
// empty list, which the blast relies on when TileAt finds nothing.
Board::TileList Board::getAreaTiles(const BoardTile* tile) const
{
    TileList area;
    if (tile == nullptr) {
        return area;
    }
    for (int r = tile->HorIndex() - 1; r <= tile->HorIndex() + 1; ++r) {
        for (int c = tile->VerIndex() - 1; c <= tile->VerIndex() + 1; ++c) {
            if (BoardTile* cell = TileAt(c, r)) {
                area.emplace_back(cell);
            }
        }
    }
    return area;
}

// The test for a block keeps a mover that meets an emptied cell again from repeating the removal
// and its sound. Movers without the bullet prefix, such as the train, empty every filled cell they
// meet.
void Board::OnCollisionHappened(engine::BoxCollider* other, BoardTile* tile)
{
    if (other == nullptr || tile == nullptr || !tile->HasBlock() || TileAt(tile->VerIndex(), tile->HorIndex()) != tile) {
        return;
    }
    const std::string& name = other->sceneObject()->name();
    // A colour bullet is meant for one cell only; it passes over the others on its way.
    if (name.starts_with(COLOR_BULLET_NAME_PREFIX) && name != ColorBulletName(tile->Index())) {
        return;
    }
    RemoveSingleByMagicBlock(tile);
}

} // namespace puzzle
