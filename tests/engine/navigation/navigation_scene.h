// A small level for navigation tests: 40 x 40 ground at height 0 with a wall across the middle
// (x in [-1, 1], z in [-8, 8]), so that walking from x = -10 to x = 10 must go around it. The strip
// z = -14 is open from side to side.
#pragma once

#include <cmath>

#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/testing/test_world.h"

namespace engine::testing {

inline constexpr float kWallHalfLength = 8.0f;
inline constexpr float kOpenStripZ = -14.0f;

inline void BuildGround(World& world) {
  world.CreateObject("Ground").AddComponent<NavMeshSurface>(Vec3(40, 0, 40));
}

inline void BuildWalledLevel(World& world) {
  BuildGround(world);
  GameObject& wall = world.CreateObject("Wall");
  wall.transform().SetPosition({0, 1, 0});
  wall.AddComponent<NavMeshObstacle>(Vec3(2, 2, 2 * kWallHalfLength));
}

inline NavMeshBuildInput WalledLevelInput() {
  NavMeshBuildInput input;
  input.surfaces.push_back({Vec3(0), Vec3(40, 0, 40), math::Identity()});
  input.obstacles.push_back({Vec3(0, 1, 0), Vec3(2, 2, 2 * kWallHalfLength), math::Identity()});
  return input;
}

inline NavMeshAgent& MakeAgent(World& world, Vec3 position, const char* name = "Agent") {
  GameObject& object = world.CreateObject(name);
  object.transform().SetPosition(position);
  return object.AddComponent<NavMeshAgent>();
}

inline float Distance2D(Vec3 a, Vec3 b) {
  return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

inline bool InsideWall(Vec3 p) {
  return std::abs(p.x) < 1.0f && std::abs(p.z) < kWallHalfLength;
}

}  // namespace engine::testing
