#include "engine/navigation/crowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <chrono>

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

Crowd::Crowd(const NavMeshData& mesh, const CrowdSettings& settings, int capacity)
    : mesh_(mesh), settings_(settings), capacity_(capacity) {
  dtCrowd* crowd = dtAllocCrowd();
  if (crowd && crowd->init(capacity, settings.maxAgentRadius, &mesh.detourMesh())) {
    Configure(*crowd, settings);
    crowd_ = crowd;
  } else {
    dtFreeCrowd(crowd);
  }
}

Crowd::~Crowd() {
  dtFreeCrowd(crowd_);
}

int Crowd::Add(Vec3 position, const CrowdAgentShape& shape) {
  dtCrowdAgentParams params;
  FillParams(settings_, shape, params);
  return crowd_->addAgent(&position.x, &params);
}

void Crowd::Remove(int slot) {
  crowd_->removeAgent(slot);
}

void Crowd::SetShape(int slot, const CrowdAgentShape& shape) {
  dtCrowdAgentParams params;
  FillParams(settings_, shape, params);
  crowd_->updateAgentParameters(slot, &params);
}

std::optional<Vec3> Crowd::Search(int slot, Vec3 destination) {
  dtPolyRef ref = 0;
  Vec3 nearest{0};
  mesh_.query().findNearestPoly(&destination.x, &settings_.destinationExtents.x, &mesh_.filter(), &ref,
                                &nearest.x);
  if (ref == 0 || !crowd_->requestMoveTarget(slot, ref, &nearest.x)) return std::nullopt;
  return nearest;
}

std::optional<Vec3> Crowd::Adjust(int slot, Vec3 destination) {
  dtCrowdAgent* agent = crowd_->getEditableAgent(slot);
  if (agent->targetState != DT_CROWDAGENT_TARGET_VALID) return std::nullopt;
  if (!agent->corridor.moveTargetPosition(&destination.x, &mesh_.query(), &mesh_.filter()))
    return std::nullopt;
  // Keep the request in step with the corridor, or the crowd's validity check would re-plan it.
  agent->targetRef = agent->corridor.getLastPoly();
  dtVcopy(agent->targetPos, agent->corridor.getTarget());
  return Vec3(agent->targetPos[0], agent->targetPos[1], agent->targetPos[2]);
}

void Crowd::Halt(int slot) {
  const float zero[3] = {0, 0, 0};
  crowd_->requestMoveVelocity(slot, zero);
  dtCrowdAgent* agent = crowd_->getEditableAgent(slot);
  dtVset(agent->vel, 0, 0, 0);
  dtVset(agent->dvel, 0, 0, 0);
  dtVset(agent->nvel, 0, 0, 0);
  agent->desiredSpeed = 0;
}

void Crowd::Update(float dt) {
  auto start = std::chrono::steady_clock::now();
  crowd_->update(dt, nullptr);
  lastUpdateMilliseconds_ =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

Vec3 Crowd::position(int slot) const {
  const float* p = crowd_->getAgent(slot)->npos;
  return {p[0], p[1], p[2]};
}

Vec3 Crowd::velocity(int slot) const {
  const float* v = crowd_->getAgent(slot)->vel;
  return {v[0], v[1], v[2]};
}

CrowdPathState Crowd::pathState(int slot) const {
  switch (crowd_->getAgent(slot)->targetState) {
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
  const dtCrowdAgent* agent = crowd_->getAgent(slot);
  return agent->active && agent->state != DT_CROWDAGENT_STATE_INVALID;
}

float Crowd::RemainingDistance(int slot) const {
  const dtCrowdAgent* agent = crowd_->getAgent(slot);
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
  const dtCrowdAgent* agent = crowd_->getAgent(slot);
  return agent->ncorners > 0 && (agent->cornerFlags[agent->ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
}

}  // namespace engine
