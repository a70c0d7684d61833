#pragma once
// Small sprite particles thrown from their object: puffs, sparks, debris. A system
// emits at a rate (particles per second) while it plays, moves each particle under gravity, and
// draws it with a size and colour that follow its age. The pool is fixed when the settings are
// given, so a running system never allocates; a full pool skips new particles.
//
// Random values come from the system's own PCG generator. Its seed is `randomSeed`, or else the
// next of a sequence kept per engine run (so systems made in the same order throw the same
// particles every run). Effects never draw from the engine's generator: adding or removing a
// visual effect does not shift the random numbers gameplay sees.
//
// Particles live in world space: moving the emitter leaves the thrown ones where they are. They
// advance in OnUpdate by the scaled frame time, so a time scale of 0 freezes them.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Vec2.h"
#include "engine/render/Drawable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct ParticleSystemSettings {
    /// Sprite resource path drawn for every particle (e.g. "Effects/puff").
    std::string sprite;
    /// Pool size: at most this many particles alive at once. Usually 16 to 200.
    int maxParticles = 50;
    /// Particles per second while playing (the emission rate); 0 emits nothing.
    float rateOverTime = 10.0f;
    /// Life of one particle in seconds, drawn in [min, max].
    float lifetimeMin = 1.0f;
    float lifetimeMax = 1.0f;
    /// Start speed in world units per second, drawn in [min, max].
    float speedMin = 1.0f;
    float speedMax = 1.0f;
    /// Direction of the throw in degrees (0 is +x, 90 is up), and the half angle of the cone around it.
    float direction = 90.0f;
    float spread = 15.0f;
    /// Acceleration in world units per second squared, usually (0, -9.81) or zero for smoke.
    Vec2 gravity{0.0f, 0.0f};
    /// Half extents of the box around the emitter's position where particles appear (world units).
    Vec2 emitterHalfExtents{0.0f, 0.0f};
    /// Offset of that box from the emitter's position (world units).
    Vec2 emitterOffset{0.0f, 0.0f};
    /// Start size (side of the square drawn, world units) in [min, max], scaled over life from
    /// 1 to `endSizeFactor`.
    float sizeMin = 0.2f;
    float sizeMax = 0.2f;
    float endSizeFactor = 1.0f;
    /// Colour tint at birth and at death, blended linearly over life.
    Color startColor = Color::White();
    Color endColor = Color::White();
    /// Start angle in degrees in [min, max] and turning speed in degrees per second in [min, max].
    float rotationMin = 0.0f;
    float rotationMax = 0.0f;
    float angularSpeedMin = 0.0f;
    float angularSpeedMax = 0.0f;
    /// Plays when the component becomes enabled on an active object.
    bool playOnEnable = true;
    /// Sorting layer and order, as SpriteRenderer's.
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    /// 0: the next seed of the engine run's sequence, taken at the first throw; anything else is the seed.
    uint64_t randomSeed = 0;
};

class ParticleSystem : public Component, public Drawable {
public:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float startSize = 0.2f;
        float rotation = 0.0f;
        float angularSpeed = 0.0f;
        /// Age over lifetime, 0 at birth, 1 at death.
        float normalizedAge() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
    };

    /// Replaces the settings; a new pool size drops the living particles and reserves the pool.
    void SetSettings(const ParticleSystemSettings& settings);
    const ParticleSystemSettings& settings() const { return settings_; }

    /// Particles per second; negative values count as 0. Takes effect from the next emission.
    void SetEmissionRate(float particlesPerSecond);
    float emissionRate() const { return settings_.rateOverTime; }

    /// Starts (or resumes) emitting and simulating.
    void Play();
    /// Freezes emission and the living particles where they are (they stay drawn).
    void Pause();
    /// Stops emitting; the living particles finish their lives unless `clear` drops them now.
    void Stop(bool clear = false);
    /// Drops every living particle.
    void Clear();
    /// Throws `count` particles now (within the pool), whatever the state; returns how many were thrown.
    int Emit(int count);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_; }
    /// Playing, or particles still alive.
    bool IsAlive() const { return isPlaying() || !particles_.empty(); }

    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Particles thrown since creation, and those skipped because the pool was full.
    uint64_t emittedCount() const { return emitted_; }
    uint64_t droppedCount() const { return dropped_; }

    /// Size and colour of a particle at its current age.
    float SizeOf(const Particle& particle) const;
    Color ColorOf(const Particle& particle) const;

    /// Advances by `deltaTime` seconds: ages and moves the particles, then emits at the rate.
    /// OnUpdate calls it with the frame's scaled time; tests may call it directly.
    void Simulate(float deltaTime);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    int drawLayer() const override;
    int drawOrder() const override { return settings_.sortingOrder; }
    void Draw(RenderContext& context, const Camera* camera) override;

private:
    void Spawn();

    ParticleSystemSettings settings_;
    std::vector<Particle> particles_; // alive only; capacity is the pool
    Random random_;
    bool seeded_ = false;
    bool playing_ = false;
    bool paused_ = false;
    double emitDebt_ = 0.0; // fractional particles owed by the rate
    uint64_t emitted_ = 0;
    uint64_t dropped_ = 0;
};

} // namespace engine
