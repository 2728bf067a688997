// A subsystem that joins the frame loop at fixed stages: physics, navigation, tweens, particles, GUI.
// A world makes each kind once, on first use (World::System<T>()), and runs the hooks in ascending
// order(), ties in creation order.
#pragma once

namespace engine {

class Scene;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;

  /// Lower runs first within every hook.
  virtual int order() const { return 0; }

  /// Each physics step, after every FixedUpdate.
  virtual void FixedStep() {}
  /// After input is applied, before Start and Update.
  virtual void PreUpdate() {}
  /// After Update and the resumed timed sequences.
  virtual void AfterUpdate() {}
  /// After LateUpdate, around the OnGUI pass.
  virtual void BeforeGui() {}
  virtual void AfterGui() {}
  /// The active scene's objects have all been destroyed; the next scene is not built yet.
  virtual void SceneUnloaded(const Scene& /*scene*/) {}
  /// A scene has been built and its objects have run Awake and OnEnable.
  virtual void SceneLoaded(const Scene& /*scene*/) {}
};

}  // namespace engine
