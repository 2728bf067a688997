#include "engine/navigation/nav_mesh.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

#include "engine/core/world.h"
#include "engine/jobs/worker_pool.h"
#include "engine/log/log.h"
#include "engine/navigation/agent_overlaps.h"
#include "engine/navigation/crowd.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "engine/navigation/nav_mesh_data.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_surface.h"

namespace engine {
namespace {

// Meshes kept for scenes loaded again (a level played once more): about the levels of a game.
constexpr size_t kKeptMeshes = 8;
// A transform further than this from where the crowd left it was moved by someone else.
constexpr float kMovedTolerance = 1e-3f;

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::string Describe(Vec3 p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                static_cast<double>(p.z));
  return text;
}

// The processors this process may run on (fewer than the machine has when it is pinned to some).
int UsableProcessors() {
#ifdef __linux__
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(CPU_COUNT(&set), 1);
#endif
  return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

bool MovedSince(const NavMeshAgent& agent, Vec3 written) {
  return glm::length(agent.transform().position() - written) > kMovedTolerance;
}

}  // namespace

NavMesh::NavMesh(World& world) : world_(world) {}

NavMesh::~NavMesh() {
  // The world destroys its objects before its systems; this only guards against the reverse.
  for (NavMeshAgent* agent : agents_) {
    agent->navMesh_ = nullptr;
    agent->slot_ = -1;
    agent->registryIndex_ = -1;
  }
  crowd_.reset();
  data_.reset();
}

void NavMesh::SetCrowdSettings(const CrowdSettings& settings) {
  crowdSettings_ = settings;
  if (!data_) return;
  MakeCrowd(std::max(crowdSettings_.initialCapacity, static_cast<int>(agents_.size())));
}

void NavMesh::SetWorkerThreads(int threads) {
  workerThreads_ = std::max(threads, 0);
}

int NavMesh::workerThreads() const {
  if (workerThreads_ > 0) return workerThreads_;
  // Asked once: the answer is a system call, and the frame asks every time.
  if (usableProcessors_ == 0) usableProcessors_ = UsableProcessors();
  return std::clamp(crowdSettings_.regions, 1, usableProcessors_);
}

WorkerPool* NavMesh::Pool() {
  if (workerThreads() <= 1) return nullptr;
  if (!pool_ || pool_->threads() != workerThreads()) pool_ = std::make_unique<WorkerPool>(workerThreads());
  return pool_.get();
}

bool NavMesh::Build() {
  NavMeshBuildInput input;
  for (const NavMeshSurface* surface : world_.FindObjectsOfType<NavMeshSurface>()) {
    if (surface->enabled()) input.surfaces.push_back(surface->worldBox());
  }
  for (const NavMeshObstacle* obstacle : world_.FindObjectsOfType<NavMeshObstacle>()) {
    if (obstacle->enabled()) input.obstacles.push_back(obstacle->worldBox());
  }
  return Build(input);
}

bool NavMesh::Build(const NavMeshBuildInput& input) {
  auto start = std::chrono::steady_clock::now();
  DropCrowd();
  data_.reset();
  data_ = BuiltMesh(input);
  stats_.buildMilliseconds = MillisecondsSince(start);
  stats_.polygons = data_ ? data_->polygons() : 0;
  if (!data_) return false;
  MakeCrowd(std::max(crowdSettings_.initialCapacity, static_cast<int>(agents_.size())));
  return crowd_ != nullptr;
}

std::shared_ptr<NavMeshData> NavMesh::BuiltMesh(const NavMeshBuildInput& input) {
  // The build's inputs as bytes: the same bytes build the same mesh.
  std::string key(reinterpret_cast<const char*>(&buildSettings_), sizeof buildSettings_);
  for (const std::vector<NavMeshBox>* boxes : {&input.surfaces, &input.obstacles}) {
    key += std::to_string(boxes->size()) + ";";
    key.append(reinterpret_cast<const char*>(boxes->data()), boxes->size() * sizeof(NavMeshBox));
  }
  for (const auto& [built, mesh] : builtMeshes_) {
    if (built == key) return mesh;
  }
  std::shared_ptr<NavMeshData> mesh = NavMeshBuilder(buildSettings_).Build(input);
  // Only meshes that exist: a failed build says why again next time.
  if (!mesh) return nullptr;
  if (builtMeshes_.size() >= kKeptMeshes) builtMeshes_.erase(builtMeshes_.begin());
  builtMeshes_.emplace_back(std::move(key), mesh);
  return mesh;
}

void NavMesh::Clear() {
  DropCrowd();
  data_.reset();
  stats_.polygons = 0;
}

NavMeshHit NavMesh::SamplePosition(Vec3 point, float maxDistance) const {
  return data_ ? data_->SamplePosition(point, maxDistance) : NavMeshHit{};
}

void NavMesh::SetMeasureProcessorTime(bool measure) {
  measureProcessorTime_ = measure;
  if (crowd_) crowd_->SetMeasureProcessorTime(measure);
}

void NavMesh::SetKeepStepFootprints(bool keep) {
  keepStepFootprints_ = keep;
  if (crowd_) crowd_->SetKeepFootprints(keep);
}

int NavMesh::StepOverlappingPairs(float slack) const {
  if (!keepStepFootprints_) return -1;
  return crowd_ ? CountOverlappingPairs(crowd_->lastFootprints(), slack) : 0;
}

int NavMesh::OverlappingPairs(float slack) const {
  if (!crowd_) return 0;
  std::vector<AgentDisc> discs;
  discs.reserve(agents_.size());
  for (const NavMeshAgent* agent : agents_) {
    if (!agent->inCrowd()) continue;
    Vec3 p = crowd_->position(agent->slot_);
    discs.push_back({p.x, p.z, agent->radius()});
  }
  return CountOverlappingPairs(discs, slack);
}

// Frame -------------------------------------------------------------------------------------------------

void NavMesh::AfterUpdate() {
  stats_.agents = static_cast<int>(agents_.size());
  float dt = world_.time().deltaTime();
  if (!crowd_ || dt <= 0) return;
  auto start = std::chrono::steady_clock::now();
  stats_.searches = 0;
  stats_.adjustments = 0;
  double now = world_.time().time();

  for (NavMeshAgent* agent : agents_) {
    // Out of the crowd: try again only once the object moved. In it: moved by hand means re-placed.
    if (MovedSince(*agent, agent->writtenPosition_)) Place(*agent, agent->transform().position());
    if (agent->inCrowd()) agent->SyncToCrowd(*crowd_, crowdSettings_, now, stats_);
  }

  // A crowd that could not grow to take a new agent is gone: nothing moves until the next build.
  if (!crowd_) return;
  crowd_->Update(dt, Pool());

  int inCrowd = 0;
  for (NavMeshAgent* agent : agents_) {
    if (!agent->inCrowd()) continue;
    if (!crowd_->onMesh(agent->slot_)) {
      // The ground under it is gone (a rebuilt mesh without it): out until it is moved or re-enabled.
      crowd_->Remove(agent->slot_);
      agent->slot_ = -1;
      agent->offMesh_ = true;
      continue;
    }
    agent->FollowCrowd(*crowd_, dt);
    ++inCrowd;
  }
  stats_.agentsInCrowd = inCrowd;
  stats_.crowdUpdateMilliseconds = crowd_->lastUpdateMilliseconds();
  stats_.regionUpkeepMilliseconds = crowd_->lastUpkeepMilliseconds();
  stats_.separationMilliseconds = crowd_->lastSeparationMilliseconds();
  stats_.ghosts = crowd_->ghosts();
  stats_.slowestRegionMilliseconds = crowd_->slowestRegionMilliseconds();
  stats_.regionMillisecondsSum = crowd_->regionMillisecondsSum();
  stats_.totalHandOvers += crowd_->handOvers();
  stats_.totalSearches += stats_.searches;
  stats_.totalAdjustments += stats_.adjustments;
  stats_.stepMilliseconds = MillisecondsSince(start);
}

void NavMesh::SceneUnloaded(const Scene& /*scene*/) {
  Clear();
}

void NavMesh::SceneLoaded(const Scene& /*scene*/) {
  if (world_.FindObjectOfType<NavMeshSurface>()) Build();
}

// Agents ------------------------------------------------------------------------------------------------

void NavMesh::Register(NavMeshAgent& agent) {
  agent.navMesh_ = this;
  agent.registryIndex_ = static_cast<int>(agents_.size());
  agents_.push_back(&agent);
  if (crowd_)
    Place(agent, agent.transform().position());
  else
    agent.writtenPosition_ = agent.transform().position();
}

void NavMesh::Unregister(NavMeshAgent& agent) {
  if (agent.inCrowd() && crowd_) crowd_->Remove(agent.slot_);
  auto index = static_cast<size_t>(agent.registryIndex_);
  agents_[index] = agents_.back();
  agents_[index]->registryIndex_ = agent.registryIndex_;
  agents_.pop_back();
  agent.navMesh_ = nullptr;
  agent.slot_ = -1;
  agent.registryIndex_ = -1;
}

bool NavMesh::Place(NavMeshAgent& agent, Vec3 position) {
  if (agent.inCrowd()) {
    crowd_->Remove(agent.slot_);
    agent.slot_ = -1;
  }
  agent.writtenPosition_ = position;
  if (!crowd_) return false;
  std::optional<Vec3> nearest = data_->FindNearest(position, crowdSettings_.placementExtents);
  if (!nearest) {
    if (!agent.offMesh_) {
      Log::Warning("navigation: '" + agent.gameObject().name() + "' is not on the navigation mesh at " +
                   Describe(position));
    }
    agent.offMesh_ = true;
    return false;
  }
  int slot = crowd_->Add(*nearest, agent.shape_);
  if (slot < 0) {
    // Full: a crowd twice the size takes everyone (this agent too, where its object stands); then
    // this agent moves on to where it was asked to go.
    if (GrowCrowd()) return Place(agent, position);
    Log::Error("navigation: the crowd cannot take '" + agent.gameObject().name() + "'");
    return false;
  }
  agent.slot_ = slot;
  agent.offMesh_ = false;
  agent.planner_.Reset();
  agent.pathEnd_.reset();
  agent.destinationDirty_ = agent.hasDestination_;
  if (agent.stopped_) crowd_->Halt(slot);
  return true;
}

void NavMesh::MakeCrowd(int capacity) {
  DropCrowd();
  crowd_ = std::make_unique<Crowd>(*data_, crowdSettings_, std::max(capacity, 1));
  if (!crowd_->valid()) {
    Log::Error("navigation: cannot make a crowd of " + std::to_string(capacity) + " agents");
    crowd_.reset();
    return;
  }
  crowd_->SetKeepFootprints(keepStepFootprints_);
  crowd_->SetMeasureProcessorTime(measureProcessorTime_);
  for (NavMeshAgent* agent : agents_)
    Place(*agent, agent->transform().position());
}

void NavMesh::DropCrowd() {
  for (NavMeshAgent* agent : agents_) {
    agent->slot_ = -1;
    agent->offMesh_ = false;
  }
  crowd_.reset();
}

bool NavMesh::GrowCrowd() {
  int capacity = crowd_->capacity() * 2;
  // Agents already in keep the positions the crowd gave them, unless someone moved them since (a pool
  // handing out an enemy this frame): those are placed where they were moved to.
  for (NavMeshAgent* agent : agents_) {
    if (!agent->inCrowd() || MovedSince(*agent, agent->writtenPosition_)) continue;
    agent->transform().SetPosition(crowd_->position(agent->slot_));
    agent->writtenPosition_ = agent->transform().position();
  }
  MakeCrowd(capacity);
  return crowd_ != nullptr;
}

}  // namespace engine
