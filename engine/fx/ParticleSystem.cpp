/*
 * Simulates and draws a bounded set of sprite particles. OnUpdate passes the frame time to
 * Simulate, which ages, removes and moves the living particles and then turns the emission rate
 * into a whole number for Emit; Emit checks the pool and calls Spawn, which draws the random start
 * values. Draw reads the same list, deriving size and tint from age through SizeOf and ColorOf.
 * Removal and emission keep the vector between empty and maxParticles, and the room calculation in
 * Simulate relies on that.
 */
#include "engine/fx/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float DEGREES_TO_RADIANS = 0.017453292519943295f;

// Seeds handed to the systems of one engine run, in the order they first throw.
struct ParticleSeedSequence {
    // The step is odd, so adding it modulo 2^64 goes through 2^64 different seeds before one
    // repeats.
    uint64_t next = 0x9E3779B97F4A7C15ull;
    uint64_t Take() {
        uint64_t seed = next;
        next += 0x9E3779B97F4A7C15ull;
        return seed;
    }
};

// Takes the bounds in either order. Equal bounds return without touching the generator, so giving
// a fixed setting a range shifts the values drawn after it.
float Between(Random& random, float a, float b) {
    return a == b ? a : random.Range(std::min(a, b), std::max(a, b));
}

} // namespace

void ParticleSystem::SetSettings(const ParticleSystemSettings& settings) {
    const int previousPool = settings_.maxParticles;
    settings_ = settings;
    settings_.maxParticles = std::max(0, settings_.maxParticles);
    settings_.rateOverTime = std::max(0.0f, settings_.rateOverTime);
    // The capacity test catches a first call whose pool size equals the default while nothing has
    // been reserved yet.
    if (settings_.maxParticles != previousPool ||
        particles_.capacity() < static_cast<size_t>(settings_.maxParticles)) {
        particles_.clear();
        // Asks for the old memory back before reserving, since reserve alone does not shrink a
        // vector.
        particles_.shrink_to_fit();
        particles_.reserve(static_cast<size_t>(settings_.maxParticles));
    }
    // A non-zero seed restarts the random sequence on each call, even if it is the same seed. With
    // 0 the generator keeps its state, or is seeded in Spawn if it has none yet.
    if (settings_.randomSeed != 0) {
        random_.InitState(settings_.randomSeed);
        seeded_ = true;
    }
}

void ParticleSystem::SetEmissionRate(float particlesPerSecond) {
    // NaN fails the comparison and becomes 0 as well.
    settings_.rateOverTime = particlesPerSecond > 0.0f ? particlesPerSecond : 0.0f;
}

void ParticleSystem::Play() {
    playing_ = true;
    paused_ = false;
}

void ParticleSystem::Pause() {
    // playing_ keeps its value, so isStopped() stays false for a system paused while playing.
    paused_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    paused_ = false;
    // Drops the fraction owed, so a later Play starts counting from zero.
    emitDebt_ = 0.0;
    if (clear)
        Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
}

int ParticleSystem::Emit(int count) {
    int thrown = 0;
    for (int i = 0; i < count; ++i) {
        if (particles_.size() >= static_cast<size_t>(settings_.maxParticles)) {
            // Counts the whole remainder at once: with room for 3, Emit(10) throws 3 and adds 7
            // here.
            dropped_ += static_cast<uint64_t>(count - i);
            break;
        }
        Spawn();
        ++thrown;
    }
    return thrown;
}

void ParticleSystem::Spawn() {
    // Seeding waits for the first throw, so a system that throws nothing takes no seed from the
    // sequence.
    if (!seeded_) {
        random_.InitState(Engine::Current().Local<ParticleSeedSequence>().Take());
        seeded_ = true;
    }
    const ParticleSystemSettings& s = settings_;
    Particle p;
    Vec2 origin = transform().position().xy() + s.emitterOffset;
    p.position = {origin.x + Between(random_, -s.emitterHalfExtents.x, s.emitterHalfExtents.x),
                  origin.y + Between(random_, -s.emitterHalfExtents.y, s.emitterHalfExtents.y)};
    float angle = (s.direction + Between(random_, -s.spread, s.spread)) * DEGREES_TO_RADIANS;
    float speed = Between(random_, s.speedMin, s.speedMax);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    // The floor of a millisecond keeps the lifetime positive even when the settings hold 0 or
    // less.
    p.lifetime = std::max(Between(random_, s.lifetimeMin, s.lifetimeMax), 1e-3f);
    p.startSize = Between(random_, s.sizeMin, s.sizeMax);
    p.rotation = Between(random_, s.rotationMin, s.rotationMax);
    p.angularSpeed = Between(random_, s.angularSpeedMin, s.angularSpeedMax);
    particles_.push_back(p);
    ++emitted_;
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    float t = std::clamp(particle.normalizedAge(), 0.0f, 1.0f);
    // With endSizeFactor 0.5, a particle at half its life has 1 - 0.5 * 0.5 = 0.75 of its start
    // size.
    return particle.startSize * (1.0f + (settings_.endSizeFactor - 1.0f) * t);
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    return Color::Lerp(settings_.startColor, settings_.endColor,
                       std::clamp(particle.normalizedAge(), 0.0f, 1.0f));
}

void ParticleSystem::Simulate(float deltaTime) {
    if (paused_ || deltaTime <= 0.0f)
        return;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += deltaTime;
        if (p.age >= p.lifetime) {
            // Order does not matter for drawing small particles; swapping keeps removal O(1).
            p = particles_.back();
            particles_.pop_back();
            // i stays put, because the particle moved in from the back has not been advanced yet.
            continue;
        }
        // Velocity changes before position, so this step's move already includes its gravity.
        p.velocity += settings_.gravity * deltaTime;
        p.position += p.velocity * deltaTime;
        p.rotation += p.angularSpeed * deltaTime;
        ++i;
    }
    if (!playing_)
        return;
    // At 10 per second and steps of 0.016 s, 0.16 is owed per step: the seventh reaches 1.12,
    // throws one particle and carries 0.12 over.
    emitDebt_ += static_cast<double>(settings_.rateOverTime) * deltaTime;
    double whole = std::floor(emitDebt_);
    emitDebt_ -= whole;
    // Cannot wrap below zero: Emit stops at maxParticles, and changing the pool size clears the
    // list.
    const size_t room = static_cast<size_t>(settings_.maxParticles) - particles_.size();
    // A huge rate must not loop for ever over a full pool: what does not fit is only counted.
    const double owed = whole;
    // Capping at the room keeps the cast to int in range and keeps Emit from counting drops
    // itself, so the excess is counted once, below.
    const int thrown = Emit(static_cast<int>(std::min(owed, static_cast<double>(room))));
    if (owed > static_cast<double>(thrown))
        dropped_ += static_cast<uint64_t>(owed - thrown);
}

void ParticleSystem::OnCreate() {
    // Covers a system that still has its default settings, for which SetSettings reserved nothing.
    if (particles_.capacity() < static_cast<size_t>(settings_.maxParticles))
        particles_.reserve(static_cast<size_t>(settings_.maxParticles));
}

void ParticleSystem::OnEnable() {
    ShowDrawable();
    if (settings_.playOnEnable)
        Play();
}

void ParticleSystem::OnDisable() {
    HideDrawable();
    // Clearing here means that enabling the component again starts with no old particles.
    Stop(true);
}

void ParticleSystem::OnUpdate() {
    Simulate(Time::deltaTime());
}

int ParticleSystem::drawLayer() const {
    return SpriteRenderer::SortingLayerIndex(settings_.sortingLayer);
}

void ParticleSystem::Draw(RenderContext& context, const Camera* camera) {
    if (camera == nullptr || particles_.empty() || settings_.sprite.empty())
        return;
    auto natural = context.textures().NaturalSize(settings_.sprite);
    if (!natural || natural->x <= 0.0f)
        return;
    // Size is the drawn width and the height follows the sprite: 64 by 32 gives an aspect of 0.5.
    const float aspect = natural->y / natural->x;
    const float ppu = camera->pixelsPerUnit();
    float largest = 0.0f;
    for (const Particle& p : particles_)
        largest = std::max(largest, SizeOf(p));
    // Below half a pixel for the largest particle, the whole system is skipped.
    if (largest * ppu < 0.5f)
        return;
    // One texture at the largest particle's size serves them all: no lookup per particle.
    const SpriteTexture* texture =
        context.textures().Get(settings_.sprite, largest * ppu, largest * ppu * aspect);
    if (texture == nullptr)
        return;
    const Transform::Affine m = camera->WorldToScreenMatrix();
    for (const Particle& p : particles_) {
        Color tint = ColorOf(p);
        float size = SizeOf(p);
        if (tint.a <= 0.0f || size <= 0.0f)
            continue;
        Vec2 centre = m.Apply(Vec3{p.position}).xy();
        float hw = size * ppu * 0.5f;
        float hh = hw * aspect;
        float a = p.rotation * DEGREES_TO_RADIANS;
        // Half-width and half-height axes, turned by the particle's angle in screen space; the
        // corners are the centre plus or minus both.
        Vec2 ax{std::cos(a) * hw, std::sin(a) * hw};
        Vec2 ay{-std::sin(a) * hh, std::cos(a) * hh};
        Quad quad;
        quad.p[0] = centre - ax - ay;
        quad.p[1] = centre - ax + ay;
        quad.p[2] = centre + ax + ay;
        quad.p[3] = centre + ax - ay;
        context.DrawTexture(texture->texture, quad, tint);
    }
}

} // namespace engine
