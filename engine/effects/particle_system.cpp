/*
 * Keeps the live particles in one unordered vector and advances it each step: existing particles
 * age and move first, then emission adds new ones, which stay at age zero until the next step.
 * playing_ covers the whole effect and emitting_ only the part that still produces particles, so a
 * system can be playing with its emission over. Enabling merely marks a start as due, and the next
 * Simulate settles it. cycleTime_ and emissionCarry_ carry the place in the cycle and the
 * fractional particle from step to step.
 */
#include "engine/effects/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/effects/noise.h"
#include "engine/effects/particle_simulation.h"

namespace engine {

namespace {

constexpr float kMinimumDuration = 0.01f;

// t in [0, 1]: a particle's share of its life.
Color Blend(const Color& from, const Color& to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

}  // namespace

void ParticleSystem::Awake() {
  uint64_t stream = world().System<ParticleSimulation>().NextRandomStream();
  random_.Reseed(noise::MixSeed(world().random().seed(), stream));
}

void ParticleSystem::OnEnable() {
  world().System<ParticleSimulation>().Add(*this);
  playOnAwakeDue_ = true;
}

void ParticleSystem::OnDisable() {
  Stop();
  Clear();
  if (auto* simulation = world().FindSystem<ParticleSimulation>()) simulation->Remove(*this);
}

void ParticleSystem::Play() {
  if (!isActiveAndEnabled()) return;
  playOnAwakeDue_ = false;
  // Once emission has ended this no longer returns, so a one-shot effect can be replayed while its
  // old particles are still dying.
  if (playing_ && emitting_) return;
  playing_ = true;
  emitting_ = true;
  burstDue_ = true;
  cycleTime_ = 0;
  emissionCarry_ = 0;
}

void ParticleSystem::Stop() {
  playOnAwakeDue_ = false;
  playing_ = false;
  emitting_ = false;
  burstDue_ = false;
}

void ParticleSystem::Clear() {
  particles_.clear();
}

Vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
  if (settings_.simulationSpace == ParticleSpace::Local) return transform().TransformPoint(particle.position);
  return particle.position;
}

void ParticleSystem::Simulate(float deltaTime) {
  if (playOnAwakeDue_ && settings_.playOnAwake) Play();
  playOnAwakeDue_ = false;
  // The pending start is settled above this return, so a system enabled while time stands still
  // already counts as playing.
  if (deltaTime <= 0) return;
  // Runs whatever playing_ says, which is how particles left after Stop still age out.
  AdvanceParticles(deltaTime);
  if (playing_ && emitting_) AdvanceEmission(deltaTime);
  // Tested after emission, so a one-shot cycle that bursts and ends within one step keeps playing
  // until those particles die.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::AdvanceParticles(float deltaTime) {
  float fall = settings_.gravity * deltaTime;
  // The dead are overwritten by the last particle (order does not matter), so nothing shifts.
  for (size_t i = 0; i < particles_.size();) {
    Particle& particle = particles_[i];
    particle.age += deltaTime;
    if (particle.age >= particle.lifetime) {
      particle = particles_.back();
      particles_.pop_back();
      // i stays put because the particle just moved into this slot has not been aged yet.
      continue;
    }
    particle.velocity.y -= fall;
    particle.position += particle.velocity * deltaTime;
    particle.color = Blend(settings_.startColor, settings_.endColor, particle.age / particle.lifetime);
    ++i;
  }
}

void ParticleSystem::AdvanceEmission(float deltaTime) {
  if (burstDue_) {
    burstDue_ = false;
    Emit(settings_.burstCount);
  }
  // The floor also bounds the loop below: each full looping cycle uses up at least 0.01 s of the
  // frame.
  float duration = std::max(settings_.duration, kMinimumDuration);
  float rate = std::max(settings_.emissionRate, 0.0f);
  float remaining = deltaTime;
  // A long frame may cross the end of several short cycles: each one's burst and rate count.
  while (true) {
    float untilEnd = std::max(duration - cycleTime_, 0.0f);
    bool cycleEnds = remaining >= untilEnd;
    float step = cycleEnds ? untilEnd : remaining;
    // At rate 10 and steps of 0.016 s the carry grows by 0.16, so the seventh step reaches 1.12,
    // emits one particle and keeps 0.12.
    emissionCarry_ += rate * step;
    // The tolerance keeps rounding from losing the last particle of a cycle.
    auto due = static_cast<int>(std::floor(emissionCarry_ + 1e-4f));
    // May go slightly below zero: 2.99995 emits 3 and leaves -0.00005, which the next step makes
    // up.
    emissionCarry_ -= static_cast<float>(due);
    Emit(due);
    if (!cycleEnds) {
      cycleTime_ += step;
      return;
    }
    remaining -= step;
    if (!settings_.looping) {
      cycleTime_ = duration;
      emitting_ = false;
      return;
    }
    cycleTime_ = 0;
    Emit(settings_.burstCount);
  }
}

void ParticleSystem::Emit(int count) {
  // Negative when maxParticles was lowered below the live count; the loop then adds nothing. With
  // 95 alive of 100, a burst of 30 adds 5.
  int room = std::max(settings_.maxParticles, 0) - particleCount();
  count = std::min(count, room);
  for (int i = 0; i < count; ++i)
    particles_.push_back(MakeParticle());
}

Particle ParticleSystem::MakeParticle() {
  // A uniform direction (z uniform in [-1, 1] and a uniform turn around it), then a uniform point
  // in the ball along it (the cube root spreads them evenly through the volume).
  float z = random_.Range(-1.0f, 1.0f);
  float turn = random_.Range(0.0f, 2.0f * math::kPi);
  float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
  Vec3 direction{ring * std::cos(turn), ring * std::sin(turn), z};
  // A draw of 0.125 gives half the radius, and that inner ball holds one eighth of the volume.
  float radius = std::max(settings_.shapeRadius, 0.0f) * std::cbrt(random_.Value());

  Particle particle;
  particle.position = EmitterOrigin() + direction * radius;
  particle.velocity = direction * settings_.startSpeed;
  particle.size = settings_.startSize;
  particle.color = settings_.startColor;
  particle.lifetime = std::max(settings_.lifetime, kMinimumDuration);
  return particle;
}

// Local particles start around zero because WorldPosition applies the object's transform when they
// are read.
Vec3 ParticleSystem::EmitterOrigin() const {
  return settings_.simulationSpace == ParticleSpace::World ? transform().position() : Vec3(0);
}

}  // namespace engine
