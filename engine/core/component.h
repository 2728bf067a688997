// Base of every behaviour attached to a game object.
//
// Life cycle (the world calls these; see World for the frame order):
//   Awake      once, when the object is first active in the hierarchy (also for a disabled component)
//   OnEnable   each time the component becomes enabled on an active object
//   Start      once, before the first Update, only while enabled
//   FixedUpdate / Update / LateUpdate / OnGUI   per physics step / frame / after updates / GUI pass
//   OnDisable  each time it stops being enabled or its object becomes inactive
//   OnDestroy  once, when destroyed, if Awake ran
//   OnTriggerEnter / OnTriggerExit   trigger contacts of the object's colliders, also while disabled
//
// Only components whose class overrides an update step (itself or through a base class) join that step's
// list, decided once when the component is added; the others cost nothing per frame. An override may call
// its base class's version at any level: Component's own versions do nothing. Components may not touch
// gameObject() in their constructor: use Awake.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/object.h"

namespace engine {

class Collider;
class Coroutine;
class GameObject;
class Transform;
class World;

using CoroutineId = uint64_t;

enum class UpdatePhase : uint8_t { Update = 0, FixedUpdate = 1, LateUpdate = 2, Gui = 3, Count = 4 };

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const { return *transform_; }
  World& world() const { return *world_; }
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  /// Runs OnEnable / OnDisable at once when the object is active. Disabling stops updates but not the
  /// component's timed sequences.
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return live_; }

  template <class T>
  T* GetComponent() const;

  /// Starts a timed sequence owned by this component; it runs at once up to its first wait. It ends when
  /// the object is deactivated or the component destroyed. Returns 0 (and logs an error) when the object
  /// is inactive.
  CoroutineId StartCoroutine(Coroutine coroutine);
  void StopCoroutine(CoroutineId id);
  void StopAllCoroutines();
  int runningCoroutines() const { return runningCoroutines_; }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

 private:
  friend class World;
  friend class GameObject;
  friend class PhaseList;
  friend class CoroutineScheduler;

  /// The update steps that T or one of its bases overrides, one bit per UpdatePhase.
  template <class T>
  static constexpr uint8_t StepsDeclaredBy();

  GameObject* gameObject_ = nullptr;
  // The object's transform and world, kept beside it: asked for all the time, and reachable without
  // the object's class.
  Transform* transform_ = nullptr;
  World* world_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;          // OnEnable has run and OnDisable has not: takes part in the frame
  bool pendingStart_ = false;  // queued for Start
  bool destroyPending_ = false;
  bool tornDown_ = false;  // OnDestroy has run; it never takes part in the frame again
  uint8_t phaseMask_ = 0;  // the steps its class overrides (StepsDeclaredBy), set when it is added
  std::array<int32_t, static_cast<size_t>(UpdatePhase::Count)> phaseSlots_{-1, -1, -1, -1};
  int runningCoroutines_ = 0;
};

template <class T>
constexpr uint8_t Component::StepsDeclaredBy() {
  using Step = void (Component::*)();
  // Naming a step through T finds its most-derived declaration. Only Component's own has Component's
  // member type; an override elsewhere has another type, or is not even accessible from here (overrides
  // are usually protected or private). Either way T takes part in that step.
  constexpr bool update = requires {
    requires std::is_same_v<decltype(&T::Update), Step>;
  };
  constexpr bool fixedUpdate = requires {
    requires std::is_same_v<decltype(&T::FixedUpdate), Step>;
  };
  constexpr bool lateUpdate = requires {
    requires std::is_same_v<decltype(&T::LateUpdate), Step>;
  };
  constexpr bool gui = requires {
    requires std::is_same_v<decltype(&T::OnGUI), Step>;
  };
  auto bit = [](UpdatePhase phase) { return static_cast<unsigned>(1u << static_cast<unsigned>(phase)); };
  unsigned steps = (update ? 0 : bit(UpdatePhase::Update)) |
                   (fixedUpdate ? 0 : bit(UpdatePhase::FixedUpdate)) |
                   (lateUpdate ? 0 : bit(UpdatePhase::LateUpdate)) | (gui ? 0 : bit(UpdatePhase::Gui));
  return static_cast<uint8_t>(steps);
}

}  // namespace engine

// Components and their objects are used together; GameObject also defines Component::GetComponent.
#include "engine/core/game_object.h"
