// The agents' crowd on the current mesh, configured from CrowdSettings: one Detour crowd per region of
// the ground (see RegionLayout), updated side by side on a worker pool. Agents near a region's border
// are mirrored into the neighbouring region as ghosts (copies that only stand in the way), so agents
// avoid and push each other across borders; an agent that crosses a border is handed over to the
// other region's crowd with its path and velocity. After the update, agents standing inside each
// other (a jam pressing toward one point, against a wall) are pushed apart along the mesh over the
// whole crowd. The crowd can also slide the end of an agent's path to a nearby destination without a
// new search, and it times Detour's own update.
//
// Slots are this crowd's own handles: they stay the same while the agent moves between regions.
// Everything but Update runs on the calling thread; Update returns when every region is done. In
// Update, each region mirrors its ghosts and runs Detour on the pool; re-cuts, hand-overs and the
// push-apart stay on the calling thread. While one region is in use (a small crowd) there is no
// region upkeep at all.
// Internal to the navigation subsystem.
//
// Path searches: each starts at the next update with a short search in the agent's region, as in a
// single crowd. A search that needs more goes to its region's path queue, and each region has the
// queue budget a single crowd has (8 agents queued and 100 search iterations per update), so long
// searches finish sooner with more regions. Topology optimisation re-searches one agent per update
// over all regions, as in a single crowd: the regions take turns.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/math.h"
#include "engine/navigation/agent_overlaps.h"
#include "engine/navigation/navigation_settings.h"
#include "engine/navigation/region_layout.h"

class dtCrowd;
struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace engine {

class NavMeshData;
class WorkerPool;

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

  bool valid() const { return !regions_.empty(); }
  int capacity() const { return capacity_; }
  int regions() const { return static_cast<int>(regions_.size()); }
  /// The region whose Detour crowd moves the agent.
  int regionOf(int slot) const { return members_[static_cast<size_t>(slot)].region; }
  /// Ghosts standing in for agents of neighbouring regions, over all regions.
  int ghosts() const { return ghosts_; }
  /// Agents moved to another region's crowd by the last update.
  int handOvers() const { return handOvers_; }
  /// The footprints of the agents on the mesh as the last update left them, kept only after
  /// SetKeepFootprints(true) (benchmarks count overlaps in them outside the timed frame).
  const std::vector<AgentDisc>& lastFootprints() const { return footprints_; }
  void SetKeepFootprints(bool keep) {
    keepFootprints_ = keep;
    footprints_.clear();
  }
  /// Measure the processor times below (each reading is a system call; benchmarks switch it on). Off,
  /// they read 0.
  void SetMeasureProcessorTime(bool measure) { measureProcessorTime_ = measure; }
  /// Of the last update, in processor time of the thread that ran it: the slowest region's Detour
  /// update, and all regions' together.
  double slowestRegionMilliseconds() const;
  double regionMillisecondsSum() const;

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

  /// Re-balances the regions when due, hands agents over and mirrors the border agents, then advances
  /// every agent by `dt` seconds and pushes apart agents that stand inside each other, the regions side by
  /// side on `pool` (one after the other on the calling thread without one). [Limit: dt > 0]
  void Update(float dt, WorkerPool* pool = nullptr);
  /// Steady-clock duration of Detour's own update (all regions, side by side), last call.
  double lastUpdateMilliseconds() const { return lastUpdateMilliseconds_; }
  /// Of the last call, processor time spent keeping the regions (re-cuts, hand-overs and ghosts), and
  /// pushing apart agents that stand inside each other.
  double lastUpkeepMilliseconds() const { return lastUpkeepMilliseconds_; }
  double lastSeparationMilliseconds() const { return lastSeparationMilliseconds_; }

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
  struct Region;
  /// One agent: where its Detour agent lives (its ghosts are listed by the regions holding them).
  struct Member {
    bool used = false;
    int region = -1;
    int index = -1;  // Detour agent index in the region's crowd
    CrowdAgentShape shape;
  };
  /// Where an agent in use stands as the regions are kept: read from its Detour agent once per update
  /// rather than once per region.
  struct Standing {
    int slot;
    int region;
    Vec2 at;
    bool walking;
  };

  Member& member(int slot) { return members_[static_cast<size_t>(slot)]; }
  const Member& member(int slot) const { return members_[static_cast<size_t>(slot)]; }
  dtCrowd& crowdOf(const Member& member) const;
  const dtCrowdAgent& agentOf(int slot) const;
  dtCrowdAgent& editableAgentOf(int slot);
  void FillParams(const Member& member, int region, dtCrowdAgentParams& out) const;
  static void FillGhostParams(const CrowdSettings& settings, const CrowdAgentShape& shape,
                              dtCrowdAgentParams& out);

  /// Re-cuts when due, hands agents over and mirrors the border agents (the regions side by side).
  void KeepRegions(float dt, WorkerPool* pool);
  /// part(region) for every region the last cut uses, side by side on `pool` when there is one.
  void RunRegions(const std::function<void(int)>& part, WorkerPool* pool);
  /// The calling thread's processor time when measuring it, else 0.
  double ProcessorMilliseconds() const;
  void Recut();
  void HandOver(int slot, int region);
  /// Adds, moves and drops the ghosts of the other regions' agents in `region`'s crowd.
  void UpdateGhosts(int region);
  Standing StandingOf(int slot) const;
  void DropGhost(int slot, int region);
  void PassTopologyTurn();
  void SeparateOverlaps();
  /// Moves apart the discs_ of `pairs` that stand too deep inside each other; whether any moved.
  bool PushApart(const std::vector<std::pair<int, int>>& pairs);

  const NavMeshData& mesh_;
  CrowdSettings settings_;
  int capacity_;
  std::vector<std::unique_ptr<Region>> regions_;
  RegionLayout layout_;
  std::vector<Member> members_;
  std::vector<int> freeSlots_;  // handed out from the back: lowest first
  // Kept between updates to spare allocations.
  std::vector<AgentDisc> discs_;
  std::vector<AgentDisc> before_;
  std::vector<Vec2> velocities_;
  std::vector<bool> pinned_;
  std::vector<int> discSlots_;
  AgentOverlaps overlaps_;
  std::vector<Vec2> recutPoints_;
  std::vector<Standing> standing_;  // agents in use, in slot order, as of the last hand-overs
  std::vector<int> regionGhosts_;   // per region, its ghosts after the last update
  int used_ = 0;                    // members in use
  int ghosts_ = 0;
  int handOvers_ = 0;
  bool measureProcessorTime_ = false;
  bool keepFootprints_ = false;
  std::vector<AgentDisc> footprints_;
  std::vector<double> regionMilliseconds_;
  int topologyTurn_ = 0;
  double sinceRecut_ = 0;
  bool recutDue_ = true;
  double lastUpdateMilliseconds_ = 0;
  double lastUpkeepMilliseconds_ = 0;
  double lastSeparationMilliseconds_ = 0;
};

}  // namespace engine
