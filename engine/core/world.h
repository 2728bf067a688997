// The world: every object, the scenes, the frame loop and the services the game runs on.
//
// One frame (RunFrame):
//   1. time: read the clock, derive scaled and unscaled frame time
//   2. fixed steps due (in scaled time; none at time scale 0), each: Start of components that have not
//      started, FixedUpdate on all, the systems' FixedStep (physics and its trigger calls), then sequences
//      waiting for the physics step
//   3. input: queued pointer, touch and key events are applied; systems' PreUpdate
//   4. Start of components that have not started (those made during the fixed steps or step 3)
//   5. Update
//   6. timed sequences resumed; systems' AfterUpdate (navigation, tweens); due real-clock timers
//   7. LateUpdate
//   8. systems' BeforeGui, the OnGUI pass, systems' AfterGui, then the render hook (a window draws)
//   9. sequences waiting for the end of the frame
//  10. deferred destroys, then a pending scene load
//  11. the preference store commits the frame's writes
//
// So a component made since the last frame (or during a physics step) has run Start before its object
// meets anything in a physics step: a handler subscribed in Start is in place for its first trigger call.
//
// Exceptions thrown by a life-cycle call, a timed sequence or a timer are logged and end that call only.
//
// Usage: make a World with options, register scenes in scenes(), LoadSceneNow() the first one, then call
// RunFrame() once per frame (advancing a VirtualClock first when headless).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/phase_list.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_catalog.h"
#include "engine/core/world_system.h"
#include "engine/coroutine/coroutine_scheduler.h"
#include "engine/input/input.h"
#include "engine/random/random.h"
#include "engine/time/clock.h"
#include "engine/time/time.h"
#include "engine/time/timer_queue.h"

namespace engine {

namespace detail {
/// A small number per system type, handed out on first use: a world finds its systems by it without
/// comparing type names.
int NextSystemTypeId();
template <class S>
int SystemTypeId() {
  static const int id = NextSystemTypeId();
  return id;
}
}  // namespace detail

class PrefsStore;
class Template;

struct WorldOptions {
  /// Real time source; a VirtualClock when null.
  std::unique_ptr<Clock> clock;
  /// The preference store the game reads and writes (not owned). An in-memory store when null.
  PrefsStore* prefs = nullptr;
  uint64_t seed = 1;
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world the game code runs in (the most recently made one still alive). Throws if there is none.
  static World& Current();
  static World* TryCurrent();

  // Objects ------------------------------------------------------------------------------------------

  /// A new empty object in the active scene (or the parent's), active, under `parent` with identity
  /// local values.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  GameObject& Instantiate(const Template& source, Transform* parent = nullptr);
  GameObject& Instantiate(const Template& source, Vec3 position, Quat rotation, Transform* parent = nullptr);
  /// Deferred to the end of the frame: OnDisable, OnDestroy, then references read as missing. Destroying
  /// an object destroys its children.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  /// Moves a root object (and its tree) to the persistent scene, which scene loads leave alone.
  void DontDestroyOnLoad(GameObject& object);

  /// Components of type T on objects active in the hierarchy, in object creation order.
  template <class T>
  std::vector<T*> FindObjectsOfType() const;
  template <class T>
  T* FindObjectOfType() const;

  /// Runs `build` with lifecycle calls held back, then Awake and OnEnable of everything it made.
  void Construct(const std::function<void()>& build);

  // Scenes -------------------------------------------------------------------------------------------

  SceneCatalog& scenes() { return scenes_; }
  const Scene& activeScene() const { return *activeScene_; }
  /// Replaces the active scene at the end of this frame. An unknown name or index logs an error and
  /// loads nothing. The last request of a frame wins.
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  /// Loads at once (start-up and tests; never from inside a frame).
  void LoadSceneNow(std::string_view name);

  // Frame --------------------------------------------------------------------------------------------

  void RunFrame();
  /// Called at the render stage of every frame (the window front end draws there).
  void SetRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  Random& random() { return random_; }
  TimerQueue& timers() { return timers_; }
  CoroutineScheduler& coroutines() { return coroutines_; }
  PrefsStore& prefs() { return *prefs_; }
  const Clock& clock() const { return *clock_; }

  /// The subsystem of type S, made on first use with S(World&).
  template <class S>
  S& System();
  template <class S>
  S* FindSystem() const;

  // Called by GameObject and Component.
  void OnComponentAttached(Component& component);
  void ActivateComponents(GameObject& object);
  void DeactivateComponents(GameObject& object);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  bool constructing() const { return constructionDepth_ > 0; }
  /// Inside RunFrame: what is done now is the world's own doing, not a front end's.
  bool runningFrame() const { return runningFrame_; }
  /// How many components take part in an update step now.
  size_t StepMemberCount(UpdatePhase phase) const;

 private:
  struct PendingLoad {
    int buildIndex;
  };

  void BeginConstruction();
  void EndConstruction();
  void MarkActiveTree(GameObject& object);
  void BeginFrameTime();
  void RunFixedSteps();
  void RunPendingStarts();
  void RunUpdatePhase(PhaseList& list, void (Component::*step)(), const char* stepName);
  void RunGuiPass();
  void ProcessDestroys();
  void DestroyBatch(std::vector<GameObject*> roots);
  void TearDownComponent(Component& component);
  void ProcessSceneLoad();
  void LoadEntry(const SceneCatalog::Entry& entry);
  void RegisterInPhases(Component& component);
  void UnregisterFromPhases(Component& component);
  void SortSystems();
  template <class Hook>
  void ForEachSystem(Hook&& hook);
  void Invoke(Component& component, void (Component::*call)(), const char* callName);

  std::unique_ptr<Clock> clock_;
  std::unique_ptr<PrefsStore> ownedPrefs_;
  PrefsStore* prefs_;
  Time time_;
  Input input_;
  Random random_;
  bool runningFrame_ = false;
  TimerQueue timers_;
  CoroutineScheduler coroutines_;
  SceneCatalog scenes_;

  std::unique_ptr<Scene> activeScene_;
  std::unique_ptr<Scene> persistentScene_;
  uint64_t nextSceneHandle_ = 0;
  std::vector<std::unique_ptr<GameObject>> objects_;

  PhaseList updateList_{UpdatePhase::Update};
  PhaseList fixedUpdateList_{UpdatePhase::FixedUpdate};
  PhaseList lateUpdateList_{UpdatePhase::LateUpdate};
  PhaseList guiList_{UpdatePhase::Gui};
  std::vector<Ref<Component>> pendingStart_;

  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::optional<PendingLoad> pendingLoad_;

  int constructionDepth_ = 0;
  std::vector<GameObject*> constructionBatch_;

  std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> systems_;
  // Systems already looked up, by detail::SystemTypeId; left empty while the systems are destroyed.
  mutable std::vector<WorldSystem*> systemsById_;
  bool closingSystems_ = false;
  void RememberSystem(int id, WorldSystem* system) const;
  std::function<void()> renderHook_;
  double lastFrameClock_ = 0;
  double fixedAccumulator_ = 0;
  World* previousCurrent_ = nullptr;
};

template <class T>
std::vector<T*> World::FindObjectsOfType() const {
  std::vector<T*> found;
  for (const auto& object : objects_) {
    if (!object->activeInHierarchy()) continue;
    for (const auto& component : object->components()) {
      if (auto* match = ComponentCast<T>(component.get())) found.push_back(match);
    }
  }
  return found;
}

template <class T>
T* World::FindObjectOfType() const {
  for (const auto& object : objects_) {
    if (!object->activeInHierarchy()) continue;
    if (T* match = object->template GetComponent<T>()) return match;
  }
  return nullptr;
}

template <class S>
S& World::System() {
  if (S* existing = FindSystem<S>()) return *existing;
  auto made = std::make_unique<S>(*this);
  S& system = *made;
  systems_.emplace_back(std::type_index(typeid(S)), std::move(made));
  SortSystems();
  return system;
}

template <class S>
S* World::FindSystem() const {
  const int id = detail::SystemTypeId<S>();
  if (static_cast<size_t>(id) < systemsById_.size() && systemsById_[static_cast<size_t>(id)])
    return static_cast<S*>(systemsById_[static_cast<size_t>(id)]);
  for (const auto& [type, system] : systems_) {
    if (type == std::type_index(typeid(S))) {
      RememberSystem(id, system.get());
      return static_cast<S*>(system.get());
    }
  }
  return nullptr;
}

}  // namespace engine
