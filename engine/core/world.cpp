/*
 * Owns the game objects, systems and scenes and drives them through a frame. RunFrame sets the
 * time, runs the fixed steps that are due, then the update, timer, late update, GUI and render
 * stages, and ends with queued destruction and a requested scene load. New components pass through
 * Awake, OnEnable and a queue for Start before they join the phase lists. Objects made inside
 * Construct are held back and activated together when the outermost call ends. Exceptions from
 * component callbacks and system hooks are logged, so the frame goes on.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <stdexcept>

#include "engine/core/template.h"
#include "engine/core/type_name.h"
#include "engine/log/log.h"
#include "engine/prefs/prefs_store.h"
#include "engine/time/virtual_clock.h"

namespace engine {
namespace {

// The world that Current returns. Each world remembers the one before it and puts it back when
// destroyed, so nested worlds should end in reverse order.
World* g_current = nullptr;

// A fixed step is due once the accumulator reaches it; float frame deltas need a little slack.
constexpr double kFixedStepTolerance = 1e-7;
// Start calls that create components which need Start again: rounds per frame before the rest waits.
constexpr int kMaxStartRounds = 8;

template <class Call>
void Guarded(const char* what, Call&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Log::Exception(std::string(what) + " failed: " + e.what());
  } catch (...) {
    Log::Exception(std::string(what) + " failed with an unknown exception");
  }
}

}  // namespace

World::World(WorldOptions options)
    : clock_(options.clock ? std::move(options.clock) : std::make_unique<VirtualClock>()),
      prefs_(options.prefs),
      random_(options.seed),
      coroutines_(time_) {
  // Without a store from the options the world makes and owns one; otherwise the caller's store
  // must outlive the world, whose destructor still saves it.
  if (!prefs_) {
    ownedPrefs_ = std::make_unique<PrefsStore>();
    prefs_ = ownedPrefs_.get();
  }
  time_.clock_ = clock_.get();
  time_.startRealTime_ = clock_->Now();
  lastFrameClock_ = time_.startRealTime_;
  activeScene_ = std::make_unique<Scene>("Untitled", -1, ++nextSceneHandle_);
  persistentScene_ = std::make_unique<Scene>("DontDestroyOnLoad", -1, ++nextSceneHandle_);
  previousCurrent_ = g_current;
  g_current = this;
}

World::~World() {
  // OnDisable and OnDestroy callbacks below may ask for the current world and must get this one.
  g_current = this;
  std::vector<GameObject*> roots;
  for (const auto& object : objects_) {
    if (!object->transform_.parent()) roots.push_back(object.get());
  }
  DestroyBatch(std::move(roots));
  // One at a time, each out of the list before it goes: a system that looks for another as it is
  // destroyed finds it alive or not at all.
  closingSystems_ = true;
  // The table holds plain pointers, so it is emptied before the systems go, and the flag above
  // keeps RememberSystem from filling it again.
  systemsById_.clear();
  while (!systems_.empty()) {
    std::unique_ptr<WorldSystem> first = std::move(systems_.front().second);
    systems_.erase(systems_.begin());
    first.reset();
  }
  timers_.Clear();
  prefs_->Save();
  g_current = previousCurrent_;
}

int detail::NextSystemTypeId() {
  static std::atomic<int> next{0};
  return next++;
}

void World::RememberSystem(int id, WorldSystem* system) const {
  if (closingSystems_) return;
  auto slot = static_cast<size_t>(id);
  if (slot >= systemsById_.size()) systemsById_.resize(slot + 1, nullptr);
  systemsById_[slot] = system;
}

World& World::Current() {
  if (!g_current) throw std::logic_error("no world is running");
  return *g_current;
}

World* World::TryCurrent() {
  return g_current;
}

// Objects ----------------------------------------------------------------------------------------------

GameObject& World::CreateObject(std::string name, Transform* parent) {
  Scene& scene = parent ? parent->gameObject().scene() : *activeScene_;
  std::unique_ptr<GameObject> made(new GameObject(*this, scene, std::move(name)));
  GameObject& object = *made;
  objects_.push_back(std::move(made));
  if (constructionDepth_ > 0) {
    object.constructing_ = true;
    constructionBatch_.push_back(&object);
  }
  if (parent) {
    object.transform_.SetParent(parent, false);
  } else {
    object.RefreshActiveInHierarchy();
  }
  return object;
}

GameObject& World::Instantiate(const Template& source, Transform* parent) {
  GameObject* root = nullptr;
  Construct([&] {
    root = &CreateObject(source.name(), parent);
    source.Build(*root);
  });
  return *root;
}

GameObject& World::Instantiate(const Template& source, Vec3 position, Quat rotation, Transform* parent) {
  GameObject* root = nullptr;
  Construct([&] {
    root = &CreateObject(source.name(), parent);
    source.Build(*root);
    root->transform_.SetPositionAndRotation(position, rotation);
  });
  return *root;
}

void World::Construct(const std::function<void()>& build) {
  // The depth must come back down on failure too, or later objects would go on waiting for
  // activation. What was built before the exception is still activated, and the exception then
  // goes on to the caller.
  BeginConstruction();
  try {
    build();
  } catch (...) {
    EndConstruction();
    throw;
  }
  EndConstruction();
}

void World::BeginConstruction() {
  ++constructionDepth_;
}

void World::EndConstruction() {
  // A factory may instantiate another template: the depth goes 1, 2, 1 and the inner end returns
  // here, leaving its objects to the outer batch.
  if (--constructionDepth_ > 0) return;
  std::vector<GameObject*> batch;
  // Swapped out with the depth already at 0, so an Instantiate called from an Awake below forms a
  // batch of its own and finishes before it returns.
  batch.swap(constructionBatch_);
  for (GameObject* object : batch) {
    object->constructing_ = false;
    object->awaitingActivation_ = true;
  }
  // Everything the batch made counts as active before any of it runs Awake, so the services of a scene
  // find one another from Awake and OnEnable whatever order they were made in.
  for (GameObject* object : batch) {
    const Transform* parent = object->transform_.parent();
    // Starts from the topmost objects; those whose parent is also in the batch are reached by the
    // recursion.
    if (!parent || !parent->gameObject().awaitingActivation_) MarkActiveTree(*object);
  }
  for (GameObject* object : batch) {
    object->awaitingActivation_ = false;
    // A callback of an earlier object may have deactivated this one since it was marked.
    if (object->dying_ || !object->activeInHierarchy_) continue;
    ActivateComponents(*object);
    // Objects made earlier and parented into the batch were held inactive while it was built.
    std::vector<Transform*> children = object->transform_.children();
    for (Transform* child : children) {
      if (!child->gameObject().awaitingActivation_) child->gameObject().RefreshActiveInHierarchy();
    }
  }
}

void World::MarkActiveTree(GameObject& object) {
  object.activeInHierarchy_ = object.ShouldBeActiveInHierarchy();
  for (Transform* child : object.transform_.children()) {
    if (child->gameObject().awaitingActivation_) MarkActiveTree(child->gameObject());
  }
}

void World::Destroy(GameObject& object) {
  // The flag keeps an object from being queued twice. It stays alive until the queue is processed.
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  destroyQueue_.push_back(&object);
}

void World::Destroy(Component& component) {
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  componentDestroyQueue_.push_back(&component);
}

void World::DontDestroyOnLoad(GameObject& object) {
  Transform& root = object.transform_.root();
  if (&root != &object.transform_) {
    Log::Warning("'" + object.name() + "' is not a root object; its root '" + root.gameObject().name() +
                 "' now survives scene loads with it");
  }
  // LoadEntry picks the roots to destroy by their scene, so moving the tree to the persistent
  // scene is what keeps it.
  root.gameObject().SetSceneRecursive(*persistentScene_);
}

// Life cycle -------------------------------------------------------------------------------------------

void World::Invoke(Component& component, void (Component::*call)(), const char* callName) {
  // Callers carry on as if the callback had returned: a component whose Awake threw still counts
  // as awoken and still goes on to be enabled.
  try {
    (component.*call)();
  } catch (const std::exception& e) {
    Log::Exception(std::string(callName) + " of " + DemangledName(typeid(component)) + " on '" +
                   component.gameObject().name() + "' failed: " + e.what());
  } catch (...) {
    Log::Exception(std::string(callName) + " of " + DemangledName(typeid(component)) + " on '" +
                   component.gameObject().name() + "' failed with an unknown exception");
  }
}

void World::OnComponentAttached(Component& component) {
  GameObject& object = component.gameObject();
  if (object.dying_ || !object.activeInHierarchy_) return;
  component.awoken_ = true;
  Invoke(component, &Component::Awake, "Awake");
  EnableComponent(component);
}

void World::ActivateComponents(GameObject& object) {
  // Index walk: Awake may add components, which then get their calls here too.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    if (!object.activeInHierarchy_) return;  // an earlier callback deactivated the object
    Component& component = *object.components_[i];
    if (component.tornDown_) continue;
    // Awake runs once for a component; a later activation goes straight to enabling it.
    if (!component.awoken_) {
      component.awoken_ = true;
      Invoke(component, &Component::Awake, "Awake");
    }
    EnableComponent(component);
  }
}

void World::DeactivateComponents(GameObject& object) {
  // Coroutines are stopped in a second pass, after the OnDisable calls, so one that OnDisable
  // starts is stopped as well. Disabling a single component through DisableComponent leaves its
  // coroutines running.
  for (size_t i = 0; i < object.components_.size(); ++i)
    DisableComponent(*object.components_[i]);
  for (size_t i = 0; i < object.components_.size(); ++i)
    coroutines_.StopAll(*object.components_[i]);
}

void World::EnableComponent(Component& component) {
  GameObject& object = component.gameObject();
  if (component.live_ || component.tornDown_ || !component.enabled_ || !component.awoken_ ||
      !object.activeInHierarchy_) {
    return;
  }
  // Set before the callback, so a nested call returns early, and DisableComponent can undo the
  // registration if OnEnable switches the component off.
  component.live_ = true;
  RegisterInPhases(component);
  Invoke(component, &Component::OnEnable, "OnEnable");
}

void World::DisableComponent(Component& component) {
  if (!component.live_) return;
  component.live_ = false;
  UnregisterFromPhases(component);
  Invoke(component, &Component::OnDisable, "OnDisable");
}

void World::RegisterInPhases(Component& component) {
  // A component gets no phase calls before Start. It waits in pendingStart_ once, however often it
  // is switched off and on in between, and RunPendingStarts calls back here afterwards.
  if (!component.started_) {
    if (!component.pendingStart_) {
      component.pendingStart_ = true;
      pendingStart_.emplace_back(&component);
    }
    return;
  }
  // Bit positions in phaseMask_ follow this order: a mask of 5 (bits 0 and 2) joins Update and
  // LateUpdate.
  PhaseList* lists[] = {&updateList_, &fixedUpdateList_, &lateUpdateList_, &guiList_};
  for (size_t phase = 0; phase < std::size(lists); ++phase) {
    if (component.phaseMask_ & (1u << phase)) lists[phase]->Add(component);
  }
}

void World::UnregisterFromPhases(Component& component) {
  updateList_.Remove(component);
  fixedUpdateList_.Remove(component);
  lateUpdateList_.Remove(component);
  guiList_.Remove(component);
}

void World::RunPendingStarts() {
  for (int round = 0; round < kMaxStartRounds && !pendingStart_.empty(); ++round) {
    std::vector<Ref<Component>> batch;
    // Components that become live during a Start go into the emptied queue and are handled in the
    // next round.
    batch.swap(pendingStart_);
    for (const Ref<Component>& ref : batch) {
      Component* component = ref.get();
      if (!component) continue;
      component->pendingStart_ = false;
      // Clearing the flag above lets a component skipped here queue again when it is next enabled.
      if (!component->live_ || component->started_ || component->tornDown_) continue;
      component->started_ = true;
      Invoke(*component, &Component::Start, "Start");
      if (component->live_) RegisterInPhases(*component);
    }
  }
}

size_t World::StepMemberCount(UpdatePhase phase) const {
  const PhaseList* lists[] = {&updateList_, &fixedUpdateList_, &lateUpdateList_, &guiList_};
  return lists[static_cast<size_t>(phase)]->size();
}

void World::RunUpdatePhase(PhaseList& list, void (Component::*step)(), const char* stepName) {
  list.ForEach([&](Component& component) { Invoke(component, step, stepName); });
}

// Frame ------------------------------------------------------------------------------------------------

template <class Hook>
void World::ForEachSystem(Hook&& hook) {
  // A hook may create systems: walk a snapshot.
  std::vector<WorldSystem*> snapshot;
  snapshot.reserve(systems_.size());
  for (const auto& entry : systems_)
    snapshot.push_back(entry.second.get());
  for (WorldSystem* system : snapshot)
    Guarded("world system", [&] { hook(*system); });
}

void World::SortSystems() {
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](const auto& a, const auto& b) { return a.second->order() < b.second->order(); });
}

void World::BeginFrameTime() {
  double now = clock_->Now();
  double elapsed = std::max(0.0, now - lastFrameClock_);
  lastFrameClock_ = now;
  // With a maximum of 0.25, a stall of 2 seconds gives a delta of 0.25, or 0.125 at time scale
  // 0.5. unscaledTime_ still moves on by the full 2 seconds, and the timers are given that time.
  float unscaled = static_cast<float>(std::min(elapsed, static_cast<double>(time_.maximumDeltaTime_)));
  time_.unscaledDeltaTime_ = unscaled;
  time_.unscaledTime_ = now - time_.startRealTime_;
  time_.deltaTime_ = unscaled * time_.timeScale_;
  time_.time_ += static_cast<double>(time_.deltaTime_);
  ++time_.frameCount_;
  timers_.BeginFrame(time_.unscaledTime_, time_.frameCount_);
}

void World::RunFixedSteps() {
  fixedAccumulator_ += static_cast<double>(time_.deltaTime_);
  // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over to the next
  // frame. The step is read once, so a change made during FixedUpdate counts from the next frame.
  auto step = static_cast<double>(time_.fixedDeltaTime_);
  while (fixedAccumulator_ + kFixedStepTolerance >= step) {
    // Components made since the last step start before their objects meet anything in this one.
    RunPendingStarts();
    fixedAccumulator_ -= step;
    time_.fixedTime_ += step;
    time_.inFixedStep_ = true;
    RunUpdatePhase(fixedUpdateList_, &Component::FixedUpdate, "FixedUpdate");
    ForEachSystem([](WorldSystem& system) { system.FixedStep(); });
    coroutines_.ResumeFixedStep();
    time_.inFixedStep_ = false;
  }
}

void World::RunFrame() {
  g_current = this;
  runningFrame_ = true;
  BeginFrameTime();
  RunFixedSteps();
  input_.BeginFrame();
  ForEachSystem([](WorldSystem& system) { system.PreUpdate(); });
  // Also covers frames in which no fixed step was due, and components made since the last step.
  RunPendingStarts();
  RunUpdatePhase(updateList_, &Component::Update, "Update");
  coroutines_.ResumeFrame();
  ForEachSystem([](WorldSystem& system) { system.AfterUpdate(); });
  timers_.RunDue();
  RunUpdatePhase(lateUpdateList_, &Component::LateUpdate, "LateUpdate");
  ForEachSystem([](WorldSystem& system) { system.BeforeGui(); });
  RunUpdatePhase(guiList_, &Component::OnGUI, "OnGUI");
  ForEachSystem([](WorldSystem& system) { system.AfterGui(); });
  if (renderHook_) Guarded("render", renderHook_);
  coroutines_.ResumeEndOfFrame();
  // Queued objects still exist for rendering and the end-of-frame coroutines. The prefs commit
  // comes last, after writes made during teardown and by a new scene's Awake.
  ProcessDestroys();
  ProcessSceneLoad();
  prefs_->CommitFrame();
  runningFrame_ = false;
}

// Destruction ------------------------------------------------------------------------------------------

void World::TearDownComponent(Component& component) {
  if (component.tornDown_) return;
  component.destroyPending_ = true;
  DisableComponent(component);
  coroutines_.StopAll(component);
  // A component that did not reach Awake gets no OnDestroy.
  if (component.awoken_) Invoke(component, &Component::OnDestroy, "OnDestroy");
  component.tornDown_ = true;
  coroutines_.StopAll(component);  // OnDestroy may have started one
}

void World::ProcessDestroys() {
  // Callbacks may queue more, so this goes on until both queues are empty. Each queue is swapped
  // out first, since new requests would otherwise grow the vector being walked.
  while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
    std::vector<Component*> components;
    components.swap(componentDestroyQueue_);
    for (Component* component : components) {
      TearDownComponent(*component);
      auto& owned = component->gameObject().components_;
      std::erase_if(owned, [component](const auto& c) { return c.get() == component; });
    }
    std::vector<GameObject*> objects;
    objects.swap(destroyQueue_);
    if (!objects.empty()) DestroyBatch(std::move(objects));
  }
}

void World::DestroyBatch(std::vector<GameObject*> roots) {
  std::vector<GameObject*> dying;
  // Reversed on the stack so that objects come out in order, parents first: roots A (with children
  // B and C) and D give A, B, C, D.
  std::vector<GameObject*> stack(roots.rbegin(), roots.rend());
  while (!stack.empty()) {
    GameObject* object = stack.back();
    stack.pop_back();
    if (object->dying_) continue;
    object->dying_ = true;
    object->destroyPending_ = true;
    dying.push_back(object);
    const auto& children = object->transform_.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      stack.push_back(&(*it)->gameObject());
  }

  // The whole batch is marked before a callback runs and freed at the end, so callbacks can still
  // reach other dying objects.
  for (GameObject* object : dying) {
    for (size_t i = 0; i < object->components_.size(); ++i)
      TearDownComponent(*object->components_[i]);
  }

  // Destroy requests made by the callbacks above for things in this batch are already fulfilled.
  std::erase_if(componentDestroyQueue_, [](Component* c) { return c->gameObject().dying_; });
  // Both queues hold plain pointers, which would dangle once the objects are erased below.
  std::erase_if(destroyQueue_, [](GameObject* o) { return o->dying_; });

  for (GameObject* object : dying) {
    Transform* parent = object->transform_.parent();
    // Only the top of a dying tree needs unlinking from a parent that lives on; links inside it go
    // with it.
    if (parent && !parent->gameObject().dying_) object->transform_.DetachFromParent();
    // Refs to the batch read as missing before the first destructor runs.
    object->KillToken();
    for (auto& component : object->components_)
      component->KillToken();
  }
  std::erase_if(objects_, [](const auto& object) { return object->dying_; });
}

// Scenes -----------------------------------------------------------------------------------------------

void World::LoadScene(std::string_view name) {
  const SceneCatalog::Entry* entry = scenes_.Find(name);
  if (!entry) {
    Log::Error("scene '" + std::string(name) + "' cannot be loaded: it is not in the scene catalogue");
    return;
  }
  // The load waits for ProcessSceneLoad at the end of the frame, and a later request replaces this
  // one. The index is kept, not the entry pointer, since adding scenes may move the entries.
  pendingLoad_ = PendingLoad{entry->buildIndex};
}

void World::LoadScene(int buildIndex) {
  if (!scenes_.Find(buildIndex)) {
    Log::Error("scene with build index " + std::to_string(buildIndex) +
               " cannot be loaded: the scene catalogue holds " + std::to_string(scenes_.count()) + " scenes");
    return;
  }
  pendingLoad_ = PendingLoad{buildIndex};
}

void World::LoadSceneNow(std::string_view name) {
  const SceneCatalog::Entry* entry = scenes_.Find(name);
  if (!entry) throw std::invalid_argument("scene '" + std::string(name) + "' is not in the scene catalogue");
  pendingLoad_.reset();
  LoadEntry(*entry);
}

void World::ProcessSceneLoad() {
  if (!pendingLoad_) return;
  const SceneCatalog::Entry* entry = scenes_.Find(pendingLoad_->buildIndex);
  pendingLoad_.reset();
  if (entry) LoadEntry(*entry);
}

void World::LoadEntry(const SceneCatalog::Entry& entry) {
  std::vector<GameObject*> roots;
  for (const auto& object : objects_) {
    // Children need no entry, as DestroyBatch follows them from their roots. Objects of the
    // persistent scene do not match and stay.
    if (object->scene_ == activeScene_.get() && !object->transform_.parent()) roots.push_back(object.get());
  }
  DestroyBatch(std::move(roots));
  ProcessDestroys();

  // The old scene is kept until the unload hooks have run; by then activeScene_ is already the new
  // one.
  std::unique_ptr<Scene> unloaded = std::move(activeScene_);
  activeScene_ = std::make_unique<Scene>(entry.name, entry.buildIndex, ++nextSceneHandle_);
  ForEachSystem([&](WorldSystem& system) { system.SceneUnloaded(*unloaded); });

  SceneBuilder builder = entry.builder;  // the catalogue may change while the scene builds
  // Awake and OnEnable of the new objects run as Construct ends, so before SceneLoaded. If the
  // builder throws, that is logged, the objects made so far are activated, and SceneLoaded still
  // follows.
  Guarded(("building scene '" + entry.name + "'").c_str(), [&] { Construct([&] { builder(*this); }); });
  ForEachSystem([&](WorldSystem& system) { system.SceneLoaded(*activeScene_); });
}

}  // namespace engine
