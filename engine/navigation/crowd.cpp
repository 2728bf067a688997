#include "engine/navigation/crowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>

#include "engine/jobs/worker_pool.h"
#include "engine/navigation/nav_mesh_data.h"

namespace engine {
namespace {

// Path ends are kept up to date by the engine; visibility shortcuts look this far ahead (x radius).
constexpr float kPathOptimizationRangeFactor = 30.0f;

struct AvoidanceSampling {
  unsigned char divisions, rings, depth;
};

AvoidanceSampling SamplingFor(AvoidanceQuality quality) {
  switch (quality) {
    case AvoidanceQuality::Low:
      return {5, 2, 1};
    case AvoidanceQuality::Medium:
      return {5, 2, 2};
    case AvoidanceQuality::High:
    case AvoidanceQuality::None:
      break;
  }
  return {7, 2, 5};
}

float Distance2D(const float* a, const float* b) {
  return dtVdist2D(a, b);
}

// Regions at most (each a Detour crowd of its own).
constexpr int kMaxRegions = 16;
// Between re-cuts an agent is handed over once this far past its region's border.
constexpr float kHandOverSlack = 0.5f;
// Pairs this much short of touching are watched as well when agents are pushed apart.
constexpr float kSeparationReach = 0.1f;
constexpr int kSeparationPasses = 6;
// A push cut shorter than this by the mesh's edge means a wall holds the agent.
constexpr float kPinnedSlip = 1e-3f;
constexpr int kSeparationRounds = 6;
// A ghost looks for neither walls nor neighbours of its own: its moves are thrown away.
constexpr float kGhostQueryRange = 0.01f;

double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// Puts the ghost where its agent stands, moving as it moves.
void PlaceGhost(const dtCrowdAgent& self, dtCrowdAgent& ghost) {
  ghost.corridor.reset(self.corridor.getFirstPoly(), self.npos);
  dtVcopy(ghost.npos, self.npos);
  dtVcopy(ghost.vel, self.vel);
  dtVcopy(ghost.dvel, self.dvel);
  dtVcopy(ghost.nvel, self.nvel);
  ghost.desiredSpeed = self.desiredSpeed;
  ghost.state = self.state;
}

// The agent as it walks, into a new Detour agent of another region's crowd: the same path, corners,
// velocities and move request. A search still running in the old crowd's queue starts again.
void CopyMotion(const dtCrowdAgent& from, dtCrowdAgent& to) {
  to.state = from.state;
  to.partial = from.partial;
  to.corridor.reset(from.corridor.getFirstPoly(), from.npos);
  if (from.corridor.getPathCount() > 0)
    to.corridor.setCorridor(from.corridor.getTarget(), from.corridor.getPath(), from.corridor.getPathCount());
  to.topologyOptTime = from.topologyOptTime;
  to.desiredSpeed = from.desiredSpeed;
  dtVcopy(to.npos, from.npos);
  dtVcopy(to.disp, from.disp);
  dtVcopy(to.dvel, from.dvel);
  dtVcopy(to.nvel, from.nvel);
  dtVcopy(to.vel, from.vel);
  std::memcpy(to.cornerVerts, from.cornerVerts, sizeof to.cornerVerts);
  std::memcpy(to.cornerFlags, from.cornerFlags, sizeof to.cornerFlags);
  std::memcpy(to.cornerPolys, from.cornerPolys, sizeof to.cornerPolys);
  to.ncorners = from.ncorners;
  to.targetState = from.targetState;
  to.targetRef = from.targetRef;
  dtVcopy(to.targetPos, from.targetPos);
  to.targetReplan = from.targetReplan;
  to.targetReplanTime = from.targetReplanTime;
  to.targetPathqRef = DT_PATHQ_INVALID;
  if (from.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
      from.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) {
    to.targetState = DT_CROWDAGENT_TARGET_REQUESTING;
  }
}

}  // namespace

void Crowd::Configure(dtCrowd& crowd, const CrowdSettings& settings) {
  dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(0);
  AvoidanceSampling sampling = SamplingFor(settings.avoidance);
  params.adaptiveDivs = sampling.divisions;
  params.adaptiveRings = sampling.rings;
  params.adaptiveDepth = sampling.depth;
  crowd.setObstacleAvoidanceParams(0, &params);
}

void Crowd::FillParams(const CrowdSettings& settings, const CrowdAgentShape& shape, dtCrowdAgentParams& out) {
  out = dtCrowdAgentParams{};
  out.radius = shape.radius;
  out.height = shape.height;
  out.maxSpeed = shape.speed;
  out.maxAcceleration = shape.acceleration;
  out.collisionQueryRange = shape.radius * settings.neighbourRangeFactor;
  out.pathOptimizationRange = shape.radius * kPathOptimizationRangeFactor;
  out.separationWeight = settings.separationWeight;
  unsigned char flags = 0;
  if (settings.anticipateTurns) flags |= DT_CROWD_ANTICIPATE_TURNS;
  if (settings.avoidance != AvoidanceQuality::None && shape.avoidance) flags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  if (settings.separation) flags |= DT_CROWD_SEPARATION;
  if (settings.optimizeVisibility) flags |= DT_CROWD_OPTIMIZE_VIS;
  if (settings.optimizeTopology) flags |= DT_CROWD_OPTIMIZE_TOPO;
  out.updateFlags = flags;
  out.obstacleAvoidanceType = 0;
  out.queryFilterType = 0;
}

// A ghost only stands in the way: as wide and tall as its agent, steering nothing.
void Crowd::FillGhostParams(const CrowdSettings& settings, const CrowdAgentShape& shape,
                            dtCrowdAgentParams& out) {
  FillParams(settings, shape, out);
  out.collisionQueryRange = kGhostQueryRange;
  out.pathOptimizationRange = kGhostQueryRange;
  out.updateFlags = 0;
}

// One region: a Detour crowd and which of our slots each of its agents belongs to.
struct Crowd::Region {
  dtCrowd* crowd = nullptr;
  std::vector<int> owners;  // Detour index -> slot (its own agent or its ghost), -1 when free
  // Slot -> Detour index of that agent's ghost here, or -1. Each region's own list: regions mirror their
  // ghosts side by side, and writes into one shared record per agent would fight over its cache line.
  std::vector<int> ghostOf;
  ~Region() { dtFreeCrowd(crowd); }
};

Crowd::Crowd(const NavMeshData& mesh, const CrowdSettings& settings, int capacity)
    : mesh_(mesh), settings_(settings), capacity_(capacity) {
  int count = std::clamp(settings.regions, 1, kMaxRegions);
  // Every region has a Detour slot for each agent: an agent is in it at most once, itself or its ghost.
  for (int i = 0; i < count; ++i) {
    auto region = std::make_unique<Region>();
    region->crowd = dtAllocCrowd();
    if (!region->crowd || !region->crowd->init(capacity, settings.maxAgentRadius, &mesh.detourMesh())) {
      regions_.clear();
      return;
    }
    Configure(*region->crowd, settings);
    region->owners.assign(static_cast<size_t>(capacity), -1);
    region->ghostOf.assign(static_cast<size_t>(capacity), -1);
    regions_.push_back(std::move(region));
  }
  members_.resize(static_cast<size_t>(capacity));
  for (int slot = capacity - 1; slot >= 0; --slot)
    freeSlots_.push_back(slot);
}

Crowd::~Crowd() = default;

dtCrowd& Crowd::crowdOf(const Member& member) const {
  return *regions_[static_cast<size_t>(member.region)]->crowd;
}

const dtCrowdAgent& Crowd::agentOf(int slot) const {
  const Member& m = member(slot);
  return *crowdOf(m).getAgent(m.index);
}

dtCrowdAgent& Crowd::editableAgentOf(int slot) {
  const Member& m = member(slot);
  return *crowdOf(m).getEditableAgent(m.index);
}

void Crowd::FillParams(const Member& member, int region, dtCrowdAgentParams& out) const {
  FillParams(settings_, member.shape, out);
  // The regions take turns at topology optimisation: one agent per update over all of them, as in one crowd.
  if (region != topologyTurn_) out.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OPTIMIZE_TOPO);
}

int Crowd::Add(Vec3 position, const CrowdAgentShape& shape) {
  if (freeSlots_.empty()) return -1;
  int slot = freeSlots_.back();
  Member& m = member(slot);
  m.shape = shape;
  int region = layout_.Find({position.x, position.z});
  dtCrowdAgentParams params;
  FillParams(m, region, params);
  Region& home = *regions_[static_cast<size_t>(region)];
  int index = home.crowd->addAgent(&position.x, &params);
  if (index < 0) return -1;
  freeSlots_.pop_back();
  ++used_;
  m.used = true;
  m.region = region;
  m.index = index;
  home.owners[static_cast<size_t>(index)] = slot;
  return slot;
}

void Crowd::Remove(int slot) {
  Member& m = member(slot);
  for (int region = 0; region < regions(); ++region)
    DropGhost(slot, region);
  crowdOf(m).removeAgent(m.index);
  regions_[static_cast<size_t>(m.region)]->owners[static_cast<size_t>(m.index)] = -1;
  m = Member{};
  --used_;
  freeSlots_.push_back(slot);
}

void Crowd::SetShape(int slot, const CrowdAgentShape& shape) {
  Member& m = member(slot);
  m.shape = shape;
  dtCrowdAgentParams params;
  FillParams(m, m.region, params);
  crowdOf(m).updateAgentParameters(m.index, &params);
  FillGhostParams(settings_, shape, params);
  for (const std::unique_ptr<Region>& region : regions_) {
    int ghost = region->ghostOf[static_cast<size_t>(slot)];
    if (ghost >= 0) region->crowd->updateAgentParameters(ghost, &params);
  }
}

std::optional<Vec3> Crowd::Search(int slot, Vec3 destination) {
  dtPolyRef ref = 0;
  Vec3 nearest{0};
  mesh_.query().findNearestPoly(&destination.x, &settings_.destinationExtents.x, &mesh_.filter(), &ref,
                                &nearest.x);
  const Member& m = member(slot);
  if (ref == 0 || !crowdOf(m).requestMoveTarget(m.index, ref, &nearest.x)) return std::nullopt;
  return nearest;
}

std::optional<Vec3> Crowd::Adjust(int slot, Vec3 destination) {
  dtCrowdAgent* agent = &editableAgentOf(slot);
  if (agent->targetState != DT_CROWDAGENT_TARGET_VALID) return std::nullopt;
  if (!agent->corridor.moveTargetPosition(&destination.x, &mesh_.query(), &mesh_.filter()))
    return std::nullopt;
  // Keep the request in step with the corridor, or the crowd's validity check would re-plan it.
  agent->targetRef = agent->corridor.getLastPoly();
  dtVcopy(agent->targetPos, agent->corridor.getTarget());
  return Vec3(agent->targetPos[0], agent->targetPos[1], agent->targetPos[2]);
}

void Crowd::Halt(int slot) {
  const Member& m = member(slot);
  const float zero[3] = {0, 0, 0};
  crowdOf(m).requestMoveVelocity(m.index, zero);
  dtCrowdAgent* agent = &editableAgentOf(slot);
  dtVset(agent->vel, 0, 0, 0);
  dtVset(agent->dvel, 0, 0, 0);
  dtVset(agent->nvel, 0, 0, 0);
  agent->desiredSpeed = 0;
}

// Update -------------------------------------------------------------------------------------------------

void Crowd::Update(float dt, WorkerPool* pool) {
  double upkeepStart = ProcessorMilliseconds();
  handOvers_ = 0;
  if (regions() > 1) KeepRegions(dt, pool);
  lastUpkeepMilliseconds_ = ProcessorMilliseconds() - upkeepStart;
  auto detour = std::chrono::steady_clock::now();
  regionMilliseconds_.assign(regions_.size(), 0.0);
  // Each region's own processor time, written by whichever thread runs it: unlike the clock on the
  // wall, it leaves out the time the thread waited for a processor.
  auto step = [this, dt](int region) {
    double begin = ProcessorMilliseconds();
    regions_[static_cast<size_t>(region)]->crowd->update(dt, nullptr);
    regionMilliseconds_[static_cast<size_t>(region)] = ProcessorMilliseconds() - begin;
  };
  RunRegions(step, pool);
  lastUpdateMilliseconds_ =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - detour).count();
  double separationStart = ProcessorMilliseconds();
  SeparateOverlaps();
  lastSeparationMilliseconds_ = ProcessorMilliseconds() - separationStart;
}

double Crowd::ProcessorMilliseconds() const {
  return measureProcessorTime_ ? ThreadMilliseconds() : 0.0;
}

void Crowd::RunRegions(const std::function<void(int)>& part, WorkerPool* pool) {
  // Regions the last cut does not use hold no agent and no ghost.
  int inUse = layout_.count();
  if (pool && inUse > 1) {
    pool->Run(inUse, part);
  } else {
    for (int region = 0; region < inUse; ++region)
      part(region);
  }
}

void Crowd::KeepRegions(float dt, WorkerPool* pool) {
  sinceRecut_ += static_cast<double>(dt);
  bool recut = recutDue_ || sinceRecut_ >= static_cast<double>(settings_.regionRecutInterval);
  int before = layout_.count();
  if (recut) Recut();
  // One region in use before and after: every agent is in it, no ghost is left and the topology turn
  // stays with it, so there is nothing to keep.
  if (before == 1 && layout_.count() == 1) return;
  // Between re-cuts an agent changes region once it is clearly past the border, not at every step
  // back and forth across it.
  float slack = recut ? 0.0f : kHandOverSlack;
  standing_.clear();
  for (int slot = 0; slot < capacity_; ++slot) {
    const Member& m = member(slot);
    if (!m.used) continue;
    Standing standing = StandingOf(slot);
    // A region the last cut no longer uses hands all its agents over.
    bool regionInUse = m.region < layout_.count();
    if (!regionInUse || layout_.bounds(m.region).DistanceTo(standing.at) > slack) {
      HandOver(slot, layout_.Find(standing.at));
      standing = StandingOf(slot);
    }
    standing_.push_back(standing);
  }
  // Each region mirrors its neighbours' border agents into its own crowd: the regions side by side, as
  // each writes only its own crowd and its own entry of every member's ghosts. Regions no longer in use
  // drop theirs here.
  regionGhosts_.assign(regions_.size(), 0);
  auto mirror = [this](int region) { UpdateGhosts(region); };
  RunRegions(mirror, pool);
  for (int region = layout_.count(); region < regions(); ++region)
    UpdateGhosts(region);
  ghosts_ = 0;
  for (int count : regionGhosts_)
    ghosts_ += count;
  PassTopologyTurn();
}

void Crowd::SeparateOverlaps() {
  discs_.clear();
  velocities_.clear();
  pinned_.clear();
  discSlots_.clear();
  for (int slot = 0; slot < capacity_; ++slot) {
    if (!member(slot).used) continue;
    const dtCrowdAgent& agent = agentOf(slot);
    if (agent.state != DT_CROWDAGENT_STATE_WALKING) continue;
    discs_.push_back({agent.npos[0], agent.npos[2], agent.params.radius});
    velocities_.push_back({agent.vel[0], agent.vel[2]});
    pinned_.push_back(false);
    discSlots_.push_back(slot);
  }
  // Pushes go along the mesh, so that a wall stops them; the next round pushes the other agent of a
  // pair against a wall the whole way.
  // Pairs that nearly touch too: pushing one pair apart may push another into each other. Pushes are
  // short, so the pairs found once serve every round.
  const std::vector<std::pair<int, int>>& pairs = overlaps_.Find(discs_, -kSeparationReach);
  for (int round = 0; round < kSeparationRounds && !pairs.empty(); ++round) {
    before_ = discs_;
    if (!PushApart(pairs)) break;
    for (size_t i = 0; i < discs_.size(); ++i) {
      if (discs_[i].x == before_[i].x && discs_[i].z == before_[i].z) continue;
      dtCrowdAgent& agent = editableAgentOf(discSlots_[i]);
      agent.vel[0] = velocities_[i].x;
      agent.vel[2] = velocities_[i].y;
      const float wanted[3] = {discs_[i].x, agent.npos[1], discs_[i].z};
      if (agent.corridor.movePosition(wanted, &mesh_.query(), &mesh_.filter()))
        dtVcopy(agent.npos, agent.corridor.getPos());
      // Held back by a wall: from now on its partners make all the room.
      pinned_[i] = pinned_[i] ||
                   std::abs(agent.npos[0] - wanted[0]) + std::abs(agent.npos[2] - wanted[2]) > kPinnedSlip;
      discs_[i].x = agent.npos[0];
      discs_[i].z = agent.npos[2];
    }
  }
  if (keepFootprints_) footprints_ = discs_;
}

double Crowd::slowestRegionMilliseconds() const {
  return regionMilliseconds_.empty()
             ? 0
             : *std::max_element(regionMilliseconds_.begin(), regionMilliseconds_.end());
}

double Crowd::regionMillisecondsSum() const {
  double sum = 0;
  for (double ms : regionMilliseconds_)
    sum += ms;
  return sum;
}

bool Crowd::PushApart(const std::vector<std::pair<int, int>>& pairs) {
  bool moved = false;
  // Each pair takes half of the push each, pair after pair, a few times over.
  for (int pass = 0; pass < kSeparationPasses; ++pass) {
    bool pushed = false;
    for (auto [i, j] : pairs) {
      AgentDisc& a = discs_[static_cast<size_t>(i)];
      AgentDisc& b = discs_[static_cast<size_t>(j)];
      float dx = b.x - a.x, dz = b.z - a.z;
      float distance = std::sqrt(dx * dx + dz * dz);
      float excess = a.radius + b.radius - distance - settings_.maxPenetration;
      if (excess <= 0) continue;
      // On top of each other: apart along x, the lower slot to the left.
      if (distance < 1e-4f) dx = 1, dz = 0, distance = 1;
      // Half each, or all of it for the one not held by a wall.
      bool pa = pinned_[static_cast<size_t>(i)], pb = pinned_[static_cast<size_t>(j)];
      float shareA = pa == pb ? 0.5f : (pa ? 0.0f : 1.0f);
      float push = excess / distance;
      a.x -= dx * push * shareA, a.z -= dz * push * shareA;
      b.x += dx * push * (1 - shareA), b.z += dz * push * (1 - shareA);
      // Like bodies that bump: neither walks on into the other, or the next step presses them in again.
      Vec2 normal{dx / distance, dz / distance};
      Vec2& va = velocities_[static_cast<size_t>(i)];
      Vec2& vb = velocities_[static_cast<size_t>(j)];
      float closing = glm::dot(va - vb, normal);
      if (closing > 0) {
        va -= normal * (closing * shareA);
        vb += normal * (closing * (1 - shareA));
      }
      pushed = true;
    }
    moved |= pushed;
    if (!pushed) break;
  }
  return moved;
}

void Crowd::Recut() {
  sinceRecut_ = 0;
  recutDue_ = false;
  int wanted = std::clamp((used_ + settings_.agentsPerRegion - 1) / std::max(settings_.agentsPerRegion, 1), 1,
                          regions());
  // One region covers the whole ground wherever the agents stand.
  if (wanted == 1 && layout_.count() == 1) return;
  recutPoints_.clear();
  for (int slot = 0; slot < capacity_; ++slot) {
    if (!member(slot).used) continue;
    const float* p = agentOf(slot).npos;
    recutPoints_.push_back({p[0], p[2]});
  }
  layout_ = RegionLayout(recutPoints_, wanted);
}

void Crowd::HandOver(int slot, int region) {
  Member& m = member(slot);
  if (region == m.region) return;
  // Its ghost there becomes the agent itself.
  DropGhost(slot, region);
  const dtCrowdAgent& from = agentOf(slot);
  Region& to = *regions_[static_cast<size_t>(region)];
  dtCrowdAgentParams params;
  FillParams(m, region, params);
  int index = to.crowd->addAgent(from.npos, &params);
  // Cannot fail (a slot for every agent in every region); if it did, the agent stays where it is.
  if (index < 0) return;
  dtCrowdAgent& agent = *to.crowd->getEditableAgent(index);
  CopyMotion(from, agent);
  crowdOf(m).removeAgent(m.index);
  regions_[static_cast<size_t>(m.region)]->owners[static_cast<size_t>(m.index)] = -1;
  to.owners[static_cast<size_t>(index)] = slot;
  m.region = region;
  m.index = index;
  ++handOvers_;
}

Crowd::Standing Crowd::StandingOf(int slot) const {
  const dtCrowdAgent& agent = agentOf(slot);
  return {
      slot, member(slot).region, {agent.npos[0], agent.npos[2]}, agent.state == DT_CROWDAGENT_STATE_WALKING};
}

void Crowd::UpdateGhosts(int region) {
  bool inUse = region < layout_.count();
  Region& here = *regions_[static_cast<size_t>(region)];
  int& mirrored = regionGhosts_[static_cast<size_t>(region)];
  for (const Standing& standing : standing_) {
    if (standing.region == region) continue;
    bool near = inUse && standing.walking &&
                layout_.bounds(region).DistanceTo(standing.at) <= settings_.regionBorderMargin;
    if (!near) {
      DropGhost(standing.slot, region);
      continue;
    }
    const dtCrowdAgent& self = agentOf(standing.slot);
    int& index = here.ghostOf[static_cast<size_t>(standing.slot)];
    if (index < 0) {
      dtCrowdAgentParams params;
      FillGhostParams(settings_, member(standing.slot).shape, params);
      index = here.crowd->addAgent(self.npos, &params);
      if (index < 0) continue;
      here.owners[static_cast<size_t>(index)] = standing.slot;
    }
    // It keeps going the way the agent goes, for the neighbours' avoidance to see.
    here.crowd->requestMoveVelocity(index, self.dvel);
    PlaceGhost(self, *here.crowd->getEditableAgent(index));
    ++mirrored;
  }
}

void Crowd::DropGhost(int slot, int region) {
  Region& other = *regions_[static_cast<size_t>(region)];
  int& index = other.ghostOf[static_cast<size_t>(slot)];
  if (index < 0) return;
  other.crowd->removeAgent(index);
  other.owners[static_cast<size_t>(index)] = -1;
  index = -1;
}

void Crowd::PassTopologyTurn() {
  if (!settings_.optimizeTopology) return;
  int previous = topologyTurn_;
  topologyTurn_ = (topologyTurn_ + 1) % layout_.count();
  for (int region : {previous, topologyTurn_}) {
    Region& r = *regions_[static_cast<size_t>(region)];
    for (size_t index = 0; index < r.owners.size(); ++index) {
      int slot = r.owners[index];
      if (slot < 0 || member(slot).region != region || member(slot).index != static_cast<int>(index))
        continue;
      dtCrowdAgentParams params;
      FillParams(member(slot), region, params);
      r.crowd->updateAgentParameters(static_cast<int>(index), &params);
    }
  }
}

// Agent state --------------------------------------------------------------------------------------------

Vec3 Crowd::position(int slot) const {
  const float* p = agentOf(slot).npos;
  return {p[0], p[1], p[2]};
}

Vec3 Crowd::velocity(int slot) const {
  const float* v = agentOf(slot).vel;
  return {v[0], v[1], v[2]};
}

CrowdPathState Crowd::pathState(int slot) const {
  switch (agentOf(slot).targetState) {
    case DT_CROWDAGENT_TARGET_FAILED:
      return CrowdPathState::Failed;
    case DT_CROWDAGENT_TARGET_VALID:
      return CrowdPathState::Valid;
    case DT_CROWDAGENT_TARGET_REQUESTING:
      return CrowdPathState::Requested;
    case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
      return CrowdPathState::Searching;
    case DT_CROWDAGENT_TARGET_VELOCITY:
      return CrowdPathState::Halted;
    default:
      return CrowdPathState::None;
  }
}

bool Crowd::onMesh(int slot) const {
  const dtCrowdAgent& agent = agentOf(slot);
  return agent.active && agent.state != DT_CROWDAGENT_STATE_INVALID;
}

float Crowd::RemainingDistance(int slot) const {
  const dtCrowdAgent* agent = &agentOf(slot);
  CrowdPathState state = pathState(slot);
  if (state != CrowdPathState::Valid && state != CrowdPathState::Searching &&
      state != CrowdPathState::Requested) {
    return 0;
  }
  // A request not yet processed has no corners of its own yet.
  if (state == CrowdPathState::Requested || agent->ncorners == 0)
    return Distance2D(agent->npos, agent->targetPos);
  float distance = Distance2D(agent->npos, &agent->cornerVerts[0]);
  for (int i = 1; i < agent->ncorners; ++i) {
    distance += Distance2D(&agent->cornerVerts[(i - 1) * 3], &agent->cornerVerts[i * 3]);
  }
  if (!PathEndInSight(slot)) {
    distance += Distance2D(&agent->cornerVerts[(agent->ncorners - 1) * 3], agent->targetPos);
  }
  return distance;
}

bool Crowd::PathEndInSight(int slot) const {
  const dtCrowdAgent* agent = &agentOf(slot);
  return agent->ncorners > 0 && (agent->cornerFlags[agent->ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
}

}  // namespace engine
