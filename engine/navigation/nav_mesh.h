// Navigation: a navigation mesh built with Recast from the level's ground and static obstacles, and a
// Detour crowd that walks every NavMeshAgent over it.
//
// Usage:
//   1. The scene builder puts a NavMeshSurface on the ground (a box or flat rectangle) and a
//      NavMeshObstacle on each static blocker (boxes, rotated freely).
//   2. Once the scene is built (after every Awake and OnEnable) the mesh is built from them; a call to
//      Build() rebuilds it from the current components, Build(input) from explicit boxes.
//   3. Agents (NavMeshAgent) join the crowd when enabled, or when the mesh appears if they came first.
//      Game code sets destinations every frame if it likes: repeated or barely moved destinations do
//      not start new path searches (see CrowdSettings).
//   4. After Update (AfterUpdate hook) the crowd advances by the scaled frame time and writes every
//      agent's position into its transform. At time scale 0 nothing moves.
//   5. SamplePosition finds the nearest mesh point within a distance.
//   6. stats() tells the build time and, per frame, the time spent inside Detour's crowd update.
//   7. The crowd is split into regions (CrowdSettings::regions) updated side by side on a few worker
//      threads the NavMesh keeps (SetWorkerThreads). Only Detour's own update runs there; agents, their
//      transforms and every call above stay on the calling thread. The thread count changes the speed,
//      never the result.
//
//   auto& navMesh = world.System<NavMesh>();
//   if (NavMeshHit hit = navMesh.SamplePosition(candidate, 1.0f)) Spawn(hit.position);
//
// Limitations: one mesh tile (levels up to a few hundred units across; the build time grows with the
// area), one walkable area, no off-mesh links; obstacles are baked in at build time (moving one needs
// Build()); the mesh is cleared when the scene unloads.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/math/math.h"
#include "engine/navigation/navigation_settings.h"
#include "engine/navigation/navigation_types.h"

namespace engine {

class Crowd;
class NavMeshAgent;
class NavMeshData;
class World;
class WorkerPool;

class NavMesh final : public WorldSystem {
 public:
  explicit NavMesh(World& world);
  ~NavMesh() override;
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  /// Used by the next build.
  NavMeshBuildSettings& buildSettings() { return buildSettings_; }
  const CrowdSettings& crowdSettings() const { return crowdSettings_; }
  /// Applies at once: the crowd is remade and its agents re-placed where they stand (their
  /// destinations are searched again).
  void SetCrowdSettings(const CrowdSettings& settings);
  /// Threads that update the crowd's regions, the calling one included; more than the regions do not
  /// help. The default, 0, takes as many as there are regions, up to the processors the game may run on.
  /// [Limit: >= 0]
  void SetWorkerThreads(int threads);
  int workerThreads() const;

  /// Builds from the enabled NavMeshSurface and NavMeshObstacle components of active objects. Returns
  /// whether a mesh exists afterwards; without one, agents wait (isOnNavMesh() false). The last few
  /// meshes are kept: the same boxes and build settings again (a scene loaded once more) take the mesh
  /// built before.
  bool Build();
  bool Build(const NavMeshBuildInput& input);
  /// Removes the mesh; agents stay registered and rejoin the next mesh.
  void Clear();
  bool hasMesh() const { return data_ != nullptr; }

  /// The nearest point on the mesh no further than `maxDistance` from `point` (any area). No hit
  /// without a mesh or when nothing lies that close.
  NavMeshHit SamplePosition(Vec3 point, float maxDistance) const;

  const NavigationStats& stats() const { return stats_; }
  /// Pairs of agents on the mesh whose centres are closer than the sum of their radii minus `slack`:
  /// how much the crowd stacks. Counted on demand (benchmarks, tests), never by the frame. Agents that
  /// joined or were moved after this frame's navigation step count where they were put.
  int OverlappingPairs(float slack = 0.1f) const;
  /// Keep, in each frame's navigation step, the agents' footprints as the crowd leaves them, for
  /// StepOverlappingPairs. A copy per frame; for benchmarks.
  void SetKeepStepFootprints(bool keep);
  /// Measure the processor times of stats() (region upkeep, separation, the regions' own updates); each
  /// reading is a system call, so they read 0 unless a benchmark asks for them.
  void SetMeasureProcessorTime(bool measure);
  /// OverlappingPairs as the last navigation step left the agents (agents that joined or were moved
  /// later in the frame not yet pushed apart); -1 without SetKeepStepFootprints(true).
  int StepOverlappingPairs(float slack = 0.1f) const;

  void AfterUpdate() override;
  void SceneUnloaded(const Scene& scene) override;
  void SceneLoaded(const Scene& scene) override;

 private:
  friend class NavMeshAgent;

  // Called by NavMeshAgent.
  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  /// Puts the agent in the crowd at the mesh point nearest `position` (out of it if none).
  bool Place(NavMeshAgent& agent, Vec3 position);
  Crowd* crowd() const { return crowd_.get(); }

  /// The mesh of `input` with the current build settings: one kept from before, or a new one.
  std::shared_ptr<NavMeshData> BuiltMesh(const NavMeshBuildInput& input);
  void MakeCrowd(int capacity);
  WorkerPool* Pool();
  void DropCrowd();
  bool GrowCrowd();

  World& world_;
  NavMeshBuildSettings buildSettings_;
  CrowdSettings crowdSettings_;
  int workerThreads_ = 0;
  bool keepStepFootprints_ = false;
  bool measureProcessorTime_ = false;
  mutable int usableProcessors_ = 0;  // 0: not asked yet
  std::unique_ptr<WorkerPool> pool_;
  // The crowd refers to the mesh data: declared after it, so it goes first.
  std::shared_ptr<NavMeshData> data_;
  std::vector<std::pair<std::string, std::shared_ptr<NavMeshData>>> builtMeshes_;  // oldest first
  std::unique_ptr<Crowd> crowd_;
  std::vector<NavMeshAgent*> agents_;  // enabled agents, in or out of the crowd
  NavigationStats stats_;
};

}  // namespace engine
