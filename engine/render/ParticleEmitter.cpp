/*
 * Steps a set of world-space particles and draws each as a textured square. Update passes the
 * frame time to Simulate, which moves and expires the living particles, then spawns those now due
 * while playing. Methods that start or stop emission, or add or remove particles, end in Settle,
 * which lets updates rest while there is nothing to step and resumes them otherwise.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneChanges.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Sprites.h"

namespace engine {

ParticleEmitter::ParticleEmitter() : random_(static_cast<unsigned>(sequence())) { Settle(); }

// An emitter that neither plays nor has particles has nothing to step until it is played or
// made to emit.
void ParticleEmitter::Settle() { SetUpdateResting(!isAlive()); }

void ParticleEmitter::SetMaxParticles(int count) { maxParticles_ = std::clamp(count, 0, kHardMaxParticles); }

void ParticleEmitter::Awake() {
    if (playOnAwake_) Play();
}

void ParticleEmitter::Update() { Simulate(Time::deltaTime()); }

void ParticleEmitter::Play() {
    playing_ = true;
    // Playing again restarts the duration and drops any fraction of a particle owed; living
    // particles stay.
    played_ = 0;
    carry_ = 0;
    Settle();
}

void ParticleEmitter::Stop() {
    playing_ = false;
    Settle();
}

void ParticleEmitter::Clear() {
    if (particles_.empty()) return;
    particles_.clear();
    Settle();
    if (isActiveAndEnabled()) SceneChanges::Mark();
}

void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleEmitter::Spawn() {
    // At the limit a spawn is dropped, not postponed.
    if (static_cast<int>(particles_.size()) >= maxParticles_) return;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // The random offset runs from minus half to plus half the spread: angle 90 with spread 60
    // gives 60 to 120 degrees.
    const float angle = (angle_ + (unit(random_) - 0.5f) * spread_) * math::kDeg2Rad;
    const float speed = speedMin_ + (speedMax_ - speedMin_) * unit(random_);
    // The lifetime has a small positive floor because Draw divides the age by it.
    particles_.push_back({transform().position(), {std::cos(angle) * speed, std::sin(angle) * speed}, 0,
                          std::max(lifetime_, 1e-3f)});
    Settle();
    if (isActiveAndEnabled()) SceneChanges::Mark();
}

void ParticleEmitter::Simulate(float dt) {
    if (dt <= 0) return;
    // Living particles move every frame.
    if (!particles_.empty() && isActiveAndEnabled()) SceneChanges::Mark();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity_ * dt;
        p.position += Vec3(p.velocity * dt);
    }
    // Expired particles go before new ones are spawned, which frees their room under the limit.
    // New ones are not moved until the next step, so they start at the emitter with age 0.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) {
        Settle();
        return;
    }
    played_ += dt;
    // Whole particles are emitted and the fraction is kept, so the rate holds at any frame time.
    // At rate 10 and steps of 0.25 s, the first owes 2.5 and emits 2; the next owes 3 and emits 3.
    carry_ += rate_ * dt;
    const int due = static_cast<int>(carry_);
    carry_ -= static_cast<float>(due);
    Emit(due);
    // Checked after emitting, so the step that reaches the duration still spawns its share.
    if (!loop_ && played_ >= duration_) playing_ = false;
    Settle();
}

Rect ParticleEmitter::worldBounds() const {
    const Vec3 at = transform().position();
    float x0 = at.x, x1 = at.x, y0 = at.y, y1 = at.y;
    for (const Particle& p : particles_) {
        x0 = std::min(x0, p.position.x);
        x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y);
        y1 = std::max(y1, p.position.y);
    }
    // Half the larger of the two sizes covers a particle at any age, since its size runs between
    // them.
    const float pad = std::max(startSize_, endSize_) * 0.5f;
    return Rect::MinMax(x0 - pad, y0 - pad, x1 + pad, y1 + pad);
}

void ParticleEmitter::Draw(const DrawContext& context) {
    if (particles_.empty()) return;
    const auto sprite = Sprites::Get(spriteName_);
    const Image& image = sprite->image();
    const float iw = static_cast<float>(std::max(1, image.width())), ih = static_cast<float>(std::max(1, image.height()));
    const PixelRect& r = sprite->rect();
    // Image rows count downwards while v counts upwards, hence the flip: in an image 100 high,
    // rows 20 to 60 give v0 0.4 and v1 0.8.
    const float u0 = r.x / iw, u1 = r.right() / iw, v0 = 1.0f - r.bottom() / ih, v1 = 1.0f - r.y / ih;
    std::vector<Raster::Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(particles_.size() * 4);
    indices.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        const float t = p.age / p.lifetime;
        const Color c = Color::Lerp(startColor_, endColor_, t);
        const float a = math::Clamp01(c.a);
        const float half = math::LerpUnclamped(startSize_, endSize_, t) * 0.5f;
        const Vec2 centre = context.ToPixels(p.position);
        const float hx = half * context.pixelsPerUnitX(), hy = half * context.pixelsPerUnitY();
        const int base = static_cast<int>(vertices.size());
        auto corner = [&](float dx, float dy, float u, float v) {
            // Colour is multiplied by the clamped alpha, so a faded particle adds no colour of its
            // own.
            vertices.push_back({centre.x + dx, centre.y + dy, u, v, c.r * a, c.g * a, c.b * a, a});
        };
        // Pixel y grows downwards, so the corners at +hy are the lower ones and take v0.
        corner(-hx, hy, u0, v0);
        corner(hx, hy, u1, v0);
        corner(hx, -hy, u1, v1);
        corner(-hx, -hy, u0, v1);
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }
    uint64_t textureId = TextureId(&image);
    HashMix(textureId, sprite->id());
    context.DrawTriangles(vertices, indices, &image, textureId, Raster::Wrap::Clamp);
}

}  // namespace engine
