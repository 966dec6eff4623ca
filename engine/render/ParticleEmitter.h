// ParticleEmitter: a simple particle effect (crash bursts, glows, rings): sprites born at the
// object's position at a rate or in bursts, flying out at a speed within a spread of
// directions, pulled by gravity, growing or shrinking and changing colour over their life.
// Particles live in world space, so moving the emitter leaves them behind. Steps in Update.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "engine/core/SceneChanges.h"
#include "engine/render/Renderer.h"

namespace engine {

class ParticleEmitter : public Renderer {
public:
    struct Particle {
        Vec3 position;
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
    };

    static constexpr int kDefaultMaxParticles = 200;
    static constexpr int kHardMaxParticles = 10000;

    ParticleEmitter();

    void SetSprite(std::string spriteName) { SceneChanges::Assign(spriteName_, std::move(spriteName), isActiveAndEnabled()); }
    const std::string& spriteName() const { return spriteName_; }
    float rate() const { return rate_; }
    void SetRate(float perSecond) { SceneChanges::Assign(rate_, perSecond, isActiveAndEnabled()); }
    float lifetime() const { return lifetime_; }
    void SetLifetime(float seconds) { SceneChanges::Assign(lifetime_, seconds, isActiveAndEnabled()); }
    void SetSpeed(float min, float max) {
        if (isActiveAndEnabled()) SceneChanges::Mark();
        speedMin_ = min;
        speedMax_ = max;
    }
    // Directions from angle - spread/2 to angle + spread/2 degrees (0 to the right, 90 up).
    void SetDirection(float angleDegrees, float spreadDegrees) {
        if (isActiveAndEnabled()) SceneChanges::Mark();
        angle_ = angleDegrees;
        spread_ = spreadDegrees;
    }
    void SetGravity(Vec2 acceleration) { SceneChanges::Assign(gravity_, acceleration, isActiveAndEnabled()); }
    void SetSize(float start, float end) {
        if (isActiveAndEnabled()) SceneChanges::Mark();
        startSize_ = start;
        endSize_ = end;
    }
    Color startColor() const { return startColor_; }
    void SetStartColor(Color colour) { SceneChanges::Assign(startColor_, colour, isActiveAndEnabled()); }
    Color endColor() const { return endColor_; }
    void SetEndColor(Color colour) { SceneChanges::Assign(endColor_, colour, isActiveAndEnabled()); }
    void SetColorOverLife(Color start, Color end) {
        if (isActiveAndEnabled()) SceneChanges::Mark();
        startColor_ = start;
        endColor_ = end;
    }
    int maxParticles() const { return maxParticles_; }
    void SetMaxParticles(int count);
    // With loop the emitter keeps emitting; without, it stops after duration seconds.
    void SetLoop(bool loop) { SceneChanges::Assign(loop_, loop, isActiveAndEnabled()); }
    void SetDuration(float seconds) { SceneChanges::Assign(duration_, seconds, isActiveAndEnabled()); }
    void SetPlayOnAwake(bool play) { SceneChanges::Assign(playOnAwake_, play, isActiveAndEnabled()); }

    void Play();
    // Stops emitting; living particles finish their lives.
    void Stop();
    // Removes every particle at once.
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances by dt seconds (Update does it with the frame's delta time).
    void Simulate(float dt);

    void Awake() override;
    void Update() override;
    Rect worldBounds() const override;
    void Draw(const DrawContext& context) override;

private:
    void Spawn();
    void Settle();

    std::string spriteName_ = "particle";
    float rate_ = 10;
    float lifetime_ = 1;
    float speedMin_ = 1, speedMax_ = 2;
    float angle_ = 90, spread_ = 360;
    Vec2 gravity_;
    float startSize_ = 0.3f, endSize_ = 0.1f;
    Color startColor_ = Color::White();
    Color endColor_ = Color::White().WithAlpha(0);
    int maxParticles_ = kDefaultMaxParticles;
    bool loop_ = true;
    float duration_ = 1;
    bool playOnAwake_ = true;
    bool playing_ = false;
    float played_ = 0;
    float carry_ = 0;  // fraction of a particle owed to the next step
    std::vector<Particle> particles_;
    std::minstd_rand random_;
};

}  // namespace engine
