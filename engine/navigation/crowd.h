// The agents' crowd: a Detour crowd on the current mesh, configured from CrowdSettings, that can also
// slide the end of an agent's path to a nearby destination without a new search, and that times
// Detour's own update. Slots are Detour's agent indices. Internal to the navigation subsystem.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/math/math.h"
#include "engine/navigation/navigation_settings.h"

class dtCrowd;
struct dtCrowdAgentParams;

namespace engine {

class NavMeshData;

/// Where an agent's move request stands.
enum class CrowdPathState : uint8_t {
  None,       ///< No destination: the agent only gets pushed by its neighbours.
  Halted,     ///< Told to stand still.
  Requested,  ///< A search starts at the next update.
  Searching,  ///< Walking a partial path while the full one is searched over the next updates.
  Valid,      ///< Following a path.
  Failed,     ///< No path could be found.
};

/// The per-agent values the crowd steers with.
struct CrowdAgentShape {
  float radius = 0.5f;
  float height = 2.0f;
  float speed = 3.5f;
  float acceleration = 8.0f;
  /// Sample velocities around neighbours and walls (when the settings allow it). Agents switch it off
  /// while standing, and on the last stretch of a path, where a wall next to the end would keep them
  /// from reaching it.
  bool avoidance = true;
};

class Crowd {
 public:
  /// Check valid(): Detour may fail to allocate.
  Crowd(const NavMeshData& mesh, const CrowdSettings& settings, int capacity);
  ~Crowd();
  Crowd(const Crowd&) = delete;
  Crowd& operator=(const Crowd&) = delete;

  /// Sets the avoidance configuration and filter of a Detour crowd as this engine does (benchmarks
  /// compare against a bare Detour crowd set up the same way).
  static void Configure(dtCrowd& crowd, const CrowdSettings& settings);
  static void FillParams(const CrowdSettings& settings, const CrowdAgentShape& shape,
                         dtCrowdAgentParams& out);

  bool valid() const { return crowd_ != nullptr; }
  int capacity() const { return capacity_; }

  /// Adds an agent at `position`, a point on the mesh. Returns its slot, or -1 when the crowd is full.
  int Add(Vec3 position, const CrowdAgentShape& shape);
  void Remove(int slot);
  void SetShape(int slot, const CrowdAgentShape& shape);

  /// Starts a path search to the mesh point nearest `destination` and returns that point; nothing when
  /// no mesh lies within the destination extents.
  std::optional<Vec3> Search(int slot, Vec3 destination);
  /// Slides the end of a Valid path along the mesh toward `destination` and returns where it stopped
  /// (short of it when a wall is in the way); nothing when the agent has no valid path.
  std::optional<Vec3> Adjust(int slot, Vec3 destination);
  /// Forgets the path and stops the agent at once (velocity zero).
  void Halt(int slot);

  /// Advances every agent by `dt` seconds. [Limit: dt > 0]
  void Update(float dt);
  /// Steady-clock duration of Detour's own update, last call.
  double lastUpdateMilliseconds() const { return lastUpdateMilliseconds_; }

  Vec3 position(int slot) const;
  Vec3 velocity(int slot) const;
  CrowdPathState pathState(int slot) const;
  /// On a mesh polygon (false when placement found no polygon or the ground under it vanished).
  bool onMesh(int slot) const;
  /// Horizontal length of the rest of the path: through the corners the agent steers by, then straight
  /// to the path's end. 0 without a path.
  float RemainingDistance(int slot) const;
  /// True when the path's last corner is its end, so RemainingDistance is exact.
  bool PathEndInSight(int slot) const;

 private:
  const NavMeshData& mesh_;
  CrowdSettings settings_;
  dtCrowd* crowd_ = nullptr;
  int capacity_;
  double lastUpdateMilliseconds_ = 0;
};

}  // namespace engine
