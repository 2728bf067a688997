// Plain data of the navigation subsystem: the boxes a mesh is built from, the answer of a nearest-point
// query and the per-frame measurements.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/math.h"

namespace engine {

/// A box in world space: its centre, full size along its own axes and its rotation. A size of 0 in y
/// makes a flat rectangle.
struct NavMeshBox {
  Vec3 center{0};
  Vec3 size{1};
  Quat rotation{1, 0, 0, 0};
};

/// What the mesh is built from: walkable ground (the tops of the surfaces) minus the obstacles, whose
/// whole volume blocks and is never walked on.
struct NavMeshBuildInput {
  std::vector<NavMeshBox> surfaces;
  std::vector<NavMeshBox> obstacles;
};

/// The answer of NavMesh::SamplePosition.
struct NavMeshHit {
  bool hit = false;
  Vec3 position{0};    ///< The nearest point on the mesh (when hit).
  float distance = 0;  ///< From the queried point to `position` (when hit).
  explicit operator bool() const { return hit; }
};

/// Measurements for benchmarks and the debug overlay. Times come from a steady clock.
struct NavigationStats {
  double buildMilliseconds = 0;  ///< Last mesh build.
  int polygons = 0;              ///< Of the current mesh; 0 without one.
  /// Time spent inside Detour's own crowd update on the last frame that moved agents.
  double crowdUpdateMilliseconds = 0;
  /// Of the step, processor time (with NavMesh::SetMeasureProcessorTime) spent keeping the crowd's regions
  /// (re-cuts, hand-overs, ghosts), and pushing apart agents that stand inside each other after the crowd
  /// update.
  double regionUpkeepMilliseconds = 0;
  double separationMilliseconds = 0;
  /// The whole navigation step of that frame: syncing agents, the crowd update and the write-back.
  double stepMilliseconds = 0;
  int ghosts = 0;              ///< Border agents mirrored into neighbouring regions, last frame.
  int64_t totalHandOvers = 0;  ///< Agents moved from one region's crowd to another's since the start.
  /// Processor time (as above) of the regions' own updates (time a thread waited for a processor left out):
  /// the slowest region's, and all regions' together (their ratio over the region count tells how evenly the
  /// regions share the work).
  double slowestRegionMilliseconds = 0;
  double regionMillisecondsSum = 0;
  int agents = 0;         ///< Enabled agents.
  int agentsInCrowd = 0;  ///< Of those, the ones placed on the mesh.
  // How the last frame's destinations were handled, and the totals since the world started.
  int searches = 0;     ///< New path searches.
  int adjustments = 0;  ///< Paths whose end slid to a nearby new destination.
  int64_t totalSearches = 0;
  int64_t totalAdjustments = 0;
};

}  // namespace engine
