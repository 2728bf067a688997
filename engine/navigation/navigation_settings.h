// Tuning of the navigation mesh build (agent size, voxel size) and of the crowd that moves the agents
// (avoidance quality, steering options, when a new destination really starts a path search).
#pragma once

#include <cstdint>

#include "engine/math/math.h"

namespace engine {

/// The agent the mesh is carved for, and the voxel grid Recast samples the level on.
struct NavMeshBuildSettings {
  float agentRadius = 0.5f;  ///< Clearance kept from obstacles and ground edges. [Limit: > 0]
  float agentHeight = 2.0f;  ///< Headroom an agent needs under overhangs. [Limit: > 0]
  float maxClimb = 0.4f;     ///< Highest step an agent walks up. [Limit: >= 0]
  float maxSlope = 45.0f;    ///< Steepest walkable ground, in degrees. [Limit: 0 <= value < 90]
  /// Voxel size across: edges land within a cell of the true clearance. Halving it quadruples the
  /// build time (at 0.3 a 120 x 120 level with 20 obstacles builds in about 30 ms).
  float cellSize = 0.3f;    ///< [Limit: > 0]
  float cellHeight = 0.2f;  ///< Voxel size up. [Limit: > 0]
};

/// How hard agents work to steer around each other. Each step up samples more candidate velocities.
enum class AvoidanceQuality : uint8_t {
  None,    ///< No velocity sampling: agents only push each other apart when they touch.
  Low,     ///< 11 velocity samples per agent and frame.
  Medium,  ///< 22 samples.
  High,    ///< 75 samples: Detour's own default.
};

/// Crowd behaviour shared by every agent of a world. The defaults are tuned for a few hundred enemies
/// chasing one moving target on a flat level.
struct CrowdSettings {
  AvoidanceQuality avoidance = AvoidanceQuality::Low;
  /// Steer away from neighbours before touching them.
  bool separation = true;
  float separationWeight = 2.0f;  ///< [Limit: >= 0]
  /// Cut corners smoothly instead of walking to each corner and turning.
  bool anticipateTurns = true;
  /// Shortcut the path by a ray cast every frame. Costly; paths are string-pulled without it.
  bool optimizeVisibility = false;
  /// Re-search a few polygons ahead every half second per agent (one agent per frame).
  bool optimizeTopology = true;
  /// Neighbours and walls within radius times this are considered for steering. Each step up widens the
  /// neighbour search by a ring of grid cells and adds walls to every velocity sample: at 3, Detour's
  /// update of a jam of 1,000 agents costs a sixth less than at 5; they stand closer, and the push-apart
  /// after each update keeps them out of each other. [Limit: > 0]
  float neighbourRangeFactor = 3.0f;

  /// A new destination closer than this to the last one issued is ignored. [Limit: >= 0]
  float sameDestinationDistance = 0.01f;
  /// A destination that moved less than max(replanDistance, replanFraction x distance to the agent)
  /// since the last path search slides the end of the current path; further, the path is searched
  /// again. [Limit: >= 0]
  float replanDistance = 1.0f;
  float replanFraction = 0.25f;
  /// An agent that has a path searches again at most this often, in seconds. [Limit: >= 0]
  float minReplanInterval = 0.25f;

  /// Half size of the box around an agent's position searched for the mesh when it joins. [Limit: > 0]
  Vec3 placementExtents{1.0f, 3.0f, 1.0f};
  /// Half size of the box around a destination searched for the mesh. [Limit: > 0]
  Vec3 destinationExtents{2.0f, 4.0f, 2.0f};

  /// Agent slots made at first; the crowd doubles when full. [Limit: >= 1]
  int initialCapacity = 128;
  /// After each update, agents standing deeper than this inside each other are pushed apart along the
  /// mesh (the whole crowd at once, across region borders). Detour's own pushes give way in a dense
  /// jam where everyone presses toward one point. [Limit: >= 0]
  float maxPenetration = 0.05f;
  /// Sizes the neighbour grid: cells 3 x this wide. Larger agents still work. Keep it near the common
  /// radius: in a jam, wide cells hold so many agents that the neighbour search gives up before it
  /// reaches the nearest ones, and agents end up inside each other. [Limit: > 0]
  float maxAgentRadius = 0.5f;

  /// The ground is shared out between this many regions, each moved by a crowd of its own; they are
  /// updated side by side on the navigation's worker threads (see NavMesh::SetWorkerThreads). More
  /// regions cost more ghosts and hand-overs; 1 is a single crowd. [Limit: 1..16]
  int regions = 4;
  /// Regions in use: one for every this many agents, at most `regions`. A small crowd stays one Detour
  /// crowd on the calling thread: below a few dozen agents, ghosts, hand-overs and waking the worker
  /// threads cost more than the regions save. [Limit: >= 1]
  int agentsPerRegion = 64;
  /// Regions are cut again at the agents' median positions this often, in seconds. [Limit: > 0]
  float regionRecutInterval = 0.5f;
  /// Agents this close to a region are mirrored into it as ghosts, so that its agents avoid and push
  /// them; should reach as far as agents look for neighbours (radius x neighbourRangeFactor).
  /// [Limit: >= 0]
  float regionBorderMargin = 3.0f;
};

}  // namespace engine
