// ParticleSystem: a point-particle effect on an object (muzzle flash, blood, explosion, tornado). It only
// simulates; the window front end draws the live particles (particles(), WorldPosition()).
//
//   ParticleSettings spray;
//   spray.looping = false;
//   spray.burstCount = 30;
//   auto& blood = object.AddComponent<ParticleSystem>(spray);
//   blood.settings().startSpeed = 3;           // or adjust while building the template
//   blood.Play();                              // a new cycle: burst at its start, then emissionRate per
//   second blood.Stop();                              // no new particles; the live ones age out
//   blood.Clear();                             // removes the live particles at once
//
// ParticleSimulation steps every enabled system on an active object once per frame after Update, in scaled
// time (nothing moves at time scale 0). Deactivating the object (or disabling the component) stops the
// system and clears its particles. Enabling it on an active object plays it when playOnAwake is set, at its
// next step, so settings changed right after AddComponent still count (Play or Stop before then decide).
// Particles start in a sphere of shapeRadius around the object, flying outward at startSpeed. Limits: no
// collisions, no sub-emitters, sizes ignore the object's scale, at most maxParticles alive (emission beyond
// that is dropped). Random draws use the system's own generator, seeded from the world's seed and the order
// in which systems first woke, so an effect never shifts the game's random sequence.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/random/random.h"

namespace engine {

enum class ParticleSpace : uint8_t {
  /// Particles stay where they were emitted while the object moves on.
  World,
  /// Particles move, turn and scale with the object.
  Local,
};

struct ParticleSettings {
  /// Seconds of one emission cycle. [Limit: > 0; smaller values count as 0.01]
  float duration = 1;
  /// Start a new cycle (and its burst) when one ends.
  bool looping = true;
  /// Play when the object becomes active (and each time the component is enabled), at the next step.
  bool playOnAwake = true;
  /// Particles per second during a cycle. [Limit: >= 0]
  float emissionRate = 10;
  /// Particles emitted at once at the start of every cycle. [Limit: >= 0]
  int burstCount = 0;
  /// Seconds each particle lives. [Limit: > 0]
  float lifetime = 1;
  /// Units per second, outward from the emitter.
  float startSpeed = 5;
  float startSize = 1;
  Color startColor = Color::White();
  /// Colour reached at the end of a particle's life (linear blend from startColor).
  Color endColor = Color::White();
  /// Downward acceleration in units per second squared (9.81 is the physics' gravity).
  float gravity = 0;
  /// Particles start uniformly inside this sphere around the emitter. [Limit: >= 0]
  float shapeRadius = 0;
  ParticleSpace simulationSpace = ParticleSpace::World;
  /// [Limit: >= 0]
  int maxParticles = 1000;

  /// One burst of `count` particles, played when asked (not on awake, no loop, no steady emission), that
  /// fade from `from` to `to` over their `lifetime`.
  static ParticleSettings Burst(int count, float lifetime, float speed, float size, Color from, Color to) {
    ParticleSettings burst;
    burst.duration = lifetime;
    burst.looping = false;
    burst.playOnAwake = false;
    burst.emissionRate = 0;
    burst.burstCount = count;
    burst.lifetime = lifetime;
    burst.startSpeed = speed;
    burst.startSize = size;
    burst.startColor = from;
    burst.endColor = to;
    return burst;
  }
};

struct Particle {
  /// In the simulation space: world, or the object's local space.
  Vec3 position{0};
  Vec3 velocity{0};
  float size = 1;
  Color color;
  float age = 0;
  float lifetime = 1;
};

class ParticleSystem : public Component {
 public:
  explicit ParticleSystem(ParticleSettings settings = {}) : settings_(settings) {}

  ParticleSettings& settings() { return settings_; }
  const ParticleSettings& settings() const { return settings_; }

  /// Starts a new cycle unless one is still emitting (that one goes on); live particles stay. Ignored on
  /// an inactive object or a disabled component.
  void Play();
  /// Ends emission; the live particles age out.
  void Stop();
  /// Removes every live particle.
  void Clear();
  /// True from Play until emission has ended and the last particle has died, or until Stop.
  bool isPlaying() const { return playing_ && (emitting_ || !particles_.empty()); }
  bool isEmitting() const { return playing_ && emitting_; }
  /// Seconds into the current cycle.
  float cycleTime() const { return cycleTime_; }

  /// The live particles, positions in the simulation space.
  const std::vector<Particle>& particles() const { return particles_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  Vec3 WorldPosition(const Particle& particle) const;

  /// Advances by `deltaTime` seconds: moves and ages the particles, then emits. Run by ParticleSimulation.
  void Simulate(float deltaTime);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void AdvanceParticles(float deltaTime);
  void AdvanceEmission(float deltaTime);
  void Emit(int count);
  Particle MakeParticle();
  Vec3 EmitterOrigin() const;

  ParticleSettings settings_;
  std::vector<Particle> particles_;
  Random random_;
  float cycleTime_ = 0;
  float emissionCarry_ = 0;  // fraction of a particle owed by the rate, carried between frames
  bool playing_ = false;
  bool emitting_ = false;
  bool burstDue_ = false;
  bool playOnAwakeDue_ = false;
};

}  // namespace engine
