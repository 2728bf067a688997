// Navigation cost: the mesh build of a 120 x 120 level with 20 obstacles, and crowds of 50, 200 and
// 1,000 agents chasing a moving target, re-targeted every frame.
//   BM_Chase       the engine (NavMeshAgent in real world frames, the game's way) on 1 and 4 worker
//                  threads (second argument), with a bare Detour crowd (one crowd, no regions) of the
//                  same settings and the same re-target rule stepped in alternation, so both see the
//                  same machine load. Time is the engine's frame.
//   BM_DetourAlone the bare crowd alone at 500 agents, for each avoidance quality;
//   BM_DetourDefault  Detour's full-featured default (all steering flags, 75 avoidance samples, a new
//                  path request for every agent every frame): what the settings save.
// Counters: frame_ms per frame; detour_ms the part inside dtCrowd::update (the regions side by side);
// detour_share its part of the frame; upkeep_cpu_ms keeping the regions (re-cuts, hand-overs, ghosts)
// and separation_cpu_ms pushing stacked agents apart, in processor time;
// ghosts the border agents mirrored; overlaps the pairs of agents standing inside each other (closer
// than the sum of their radii minus 0.1) per frame; bare_ms the bare crowd's whole frame; vs_bare the
// engine frame over the bare one, minus 1; bare_overlaps the bare crowd's pairs.
#include <benchmark/benchmark.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/navigation/agent_overlaps.h"
#include "engine/navigation/crowd.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/random/random.h"
#include "engine/testing/test_world.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr float kLevelSize = 120.0f;
constexpr int kObstacles = 20;
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 600;
constexpr float kAgentSpeed = 3.5f;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The level: ground plus 20 boxes of 3 to 9 units, half of them turned, none near the centre.
NavMeshBuildInput Level() {
  NavMeshBuildInput input;
  input.surfaces.push_back({Vec3(0), Vec3(kLevelSize, 0, kLevelSize), math::Identity()});
  Random random(7);
  while (static_cast<int>(input.obstacles.size()) < kObstacles) {
    Vec3 center{random.Range(-50.0f, 50.0f), 1.5f, random.Range(-50.0f, 50.0f)};
    if (glm::length(Vec2(center.x, center.z)) < 12) continue;
    Vec3 size{random.Range(3.0f, 9.0f), 3.0f, random.Range(3.0f, 9.0f)};
    float yaw = input.obstacles.size() % 2 ? random.Range(0.0f, 90.0f) : 0.0f;
    input.obstacles.push_back({center, size, math::FromEuler({0, yaw, 0})});
  }
  return input;
}

// The creature: circles the centre at 25 units, about 5 units per second.
Vec3 TargetAt(double seconds) {
  auto angle = static_cast<float>(seconds * 0.2);
  return {25.0f * std::cos(angle), 0, 25.0f * std::sin(angle)};
}

std::vector<Vec3> StartPositions(const NavMeshData& mesh, int count) {
  std::vector<Vec3> positions;
  Random random(11);
  while (static_cast<int>(positions.size()) < count) {
    Vec3 candidate{random.Range(-55.0f, 55.0f), 0, random.Range(-55.0f, 55.0f)};
    if (NavMeshHit hit = mesh.SamplePosition(candidate, 0.5f)) positions.push_back(hit.position);
  }
  return positions;
}

void BM_BuildMesh(benchmark::State& state) {
  NavMeshBuildInput level = Level();
  int polygons = 0;
  for (auto _ : state) {
    auto mesh = NavMeshBuilder(NavMeshBuildSettings{}).Build(level);
    polygons = mesh ? mesh->polygons() : 0;
    benchmark::DoNotOptimize(mesh);
  }
  state.counters["polygons"] = polygons;
}
BENCHMARK(BM_BuildMesh)->Unit(benchmark::kMillisecond);

// The engine's way: every frame each chaser's Update sets its agent's destination to the target.
class Target : public Component {
 protected:
  void Update() override { transform().SetPosition(TargetAt(world().time().time())); }
};

class Chaser : public Component {
 public:
  Transform* target = nullptr;

 protected:
  void Awake() override { agent_ = GetComponent<NavMeshAgent>(); }
  void Update() override { agent_->SetDestination(target->position()); }

 private:
  NavMeshAgent* agent_ = nullptr;
};

class EngineChase {
 public:
  EngineChase(int count, int threads)
      : test_(Builder(count, threads), Options()), navMesh_(test_.world().System<NavMesh>()) {}

  /// One world frame; returns its duration in milliseconds.
  double Frame() {
    auto start = Clock::now();
    test_.Step();
    return MillisecondsSince(start);
  }
  const NavigationStats& stats() const { return navMesh_.stats(); }
  int OverlappingPairs() const { return navMesh_.OverlappingPairs(); }

 private:
  static testing::TestWorldOptions Options() {
    testing::TestWorldOptions options;
    options.frameTime = kFrameTime;
    return options;
  }
  static SceneBuilder Builder(int count, int threads) {
    return [count, threads](World& world) {
      world.System<NavMesh>().SetWorkerThreads(threads);
      world.System<NavMesh>().SetMeasureProcessorTime(true);
      NavMeshBuildInput level = Level();
      world.CreateObject("Ground").AddComponent<NavMeshSurface>(level.surfaces[0].size);
      for (const NavMeshBox& box : level.obstacles) {
        GameObject& object = world.CreateObject("Obstacle");
        object.transform().SetPositionAndRotation(box.center, box.rotation);
        object.AddComponent<NavMeshObstacle>(box.size);
      }
      GameObject& target = world.CreateObject("Target");
      target.AddComponent<Target>();
      auto mesh = NavMeshBuilder(NavMeshBuildSettings{}).Build(level);
      for (Vec3 start : StartPositions(*mesh, count)) {
        GameObject& object = world.CreateObject("Chaser");
        object.transform().SetPosition(start);
        object.AddComponent<NavMeshAgent>().SetSpeed(kAgentSpeed);
        object.AddComponent<Chaser>().target = &target.transform();
      }
    };
  }

  testing::TestWorld test_;
  NavMesh& navMesh_;
};

// A bare Detour crowd on the same mesh with the same settings, re-targeted by the same rule written
// the way a bare Detour user would: search again when the target moved far since the last search (at
// most four times a second), else slide the path's end; no avoidance on a path's last two radii.
class BareChase {
 public:
  BareChase(int count, const CrowdSettings& settings)
      : settings_(settings), memory_(static_cast<size_t>(count)) {
    crowd_->init(count, settings.maxAgentRadius, &mesh_->detourMesh());
    Crowd::Configure(*crowd_, settings);
    dtCrowdAgentParams params;
    Crowd::FillParams(settings, Shape(true), params);
    for (Vec3 start : StartPositions(*mesh_, count))
      slots_.push_back(crowd_->addAgent(&start.x, &params));
  }
  ~BareChase() { dtFreeCrowd(crowd_); }
  BareChase(const BareChase&) = delete;
  BareChase& operator=(const BareChase&) = delete;

  /// One frame; returns its duration in milliseconds and adds the part inside dtCrowd::update to `detour`.
  double Frame(double& detour) {
    auto start = Clock::now();
    time_ += kFrameTime;
    Vec3 target = TargetAt(time_);
    for (size_t i = 0; i < slots_.size(); ++i)
      Retarget(slots_[i], memory_[i], target);
    auto update = Clock::now();
    crowd_->update(kFrameTime, nullptr);
    detour += MillisecondsSince(update);
    for (int slot : slots_)
      FinalStretch(slot);
    return MillisecondsSince(start);
  }

  /// Detour's own way: a new request for every agent every frame.
  double FrameRequestingAll(double& detour) {
    auto start = Clock::now();
    time_ += kFrameTime;
    Vec3 target = TargetAt(time_);
    for (int slot : slots_)
      Request(slot, target);
    auto update = Clock::now();
    crowd_->update(kFrameTime, nullptr);
    detour += MillisecondsSince(update);
    return MillisecondsSince(start);
  }

  int OverlappingPairs() const {
    std::vector<AgentDisc> discs;
    for (int slot : slots_) {
      const dtCrowdAgent* agent = crowd_->getAgent(slot);
      discs.push_back({agent->npos[0], agent->npos[2], agent->params.radius});
    }
    return CountOverlappingPairs(discs, 0.1f);
  }

 private:
  struct Memory {
    Vec3 searched{1e9f};
    double searchedAt = -1e9;
  };

  static CrowdAgentShape Shape(bool avoidance) {
    CrowdAgentShape shape;
    shape.speed = kAgentSpeed;
    shape.avoidance = avoidance;
    return shape;
  }

  void Retarget(int slot, Memory& memory, Vec3 target) {
    dtCrowdAgent* agent = crowd_->getEditableAgent(slot);
    unsigned char state = agent->targetState;
    if (state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE || state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH)
      return;
    Vec3 position(agent->npos[0], agent->npos[1], agent->npos[2]);
    float replan =
        std::max(settings_.replanDistance, settings_.replanFraction * glm::length(target - position));
    bool allowed = time_ - memory.searchedAt >= static_cast<double>(settings_.minReplanInterval);
    if (state != DT_CROWDAGENT_TARGET_VALID || (allowed && glm::length(target - memory.searched) >= replan)) {
      Request(slot, target);
      memory.searched = target;
      memory.searchedAt = time_;
    } else if (agent->corridor.moveTargetPosition(&target.x, &mesh_->query(), &mesh_->filter())) {
      agent->targetRef = agent->corridor.getLastPoly();
      dtVcopy(agent->targetPos, agent->corridor.getTarget());
    }
  }

  void Request(int slot, Vec3 target) {
    dtPolyRef ref = 0;
    Vec3 nearest;
    mesh_->query().findNearestPoly(&target.x, &settings_.destinationExtents.x, &mesh_->filter(), &ref,
                                   &nearest.x);
    if (ref) crowd_->requestMoveTarget(slot, ref, &nearest.x);
  }

  void FinalStretch(int slot) {
    dtCrowdAgent* agent = crowd_->getEditableAgent(slot);
    bool near = false;
    if (agent->targetState == DT_CROWDAGENT_TARGET_VALID && agent->ncorners > 0 &&
        (agent->cornerFlags[agent->ncorners - 1] & DT_STRAIGHTPATH_END)) {
      float remaining = dtVdist2D(agent->npos, agent->cornerVerts);
      for (int i = 1; i < agent->ncorners; ++i) {
        remaining += dtVdist2D(&agent->cornerVerts[(i - 1) * 3], &agent->cornerVerts[i * 3]);
      }
      near = remaining < 2 * agent->params.radius;
    }
    bool avoiding = (agent->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) != 0;
    if (near != avoiding || settings_.avoidance == AvoidanceQuality::None) return;
    dtCrowdAgentParams params;
    Crowd::FillParams(settings_, Shape(!near), params);
    crowd_->updateAgentParameters(slot, &params);
  }

  CrowdSettings settings_;
  std::unique_ptr<NavMeshData> mesh_ = NavMeshBuilder(NavMeshBuildSettings{}).Build(Level());
  dtCrowd* crowd_ = dtAllocCrowd();
  std::vector<int> slots_;
  std::vector<Memory> memory_;
  double time_ = 0;
};

void BM_Chase(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  EngineChase engine(count, static_cast<int>(state.range(1)));
  BareChase bare(count, CrowdSettings{});
  double ignored = 0;
  for (int i = 0; i < kWarmUpFrames; ++i) {
    engine.Frame();
    bare.Frame(ignored);
  }
  double frames = 0, detour = 0, step = 0, upkeep = 0, separation = 0, bareFrames = 0, bareDetour = 0;
  int64_t searches = 0, adjustments = 0, ghosts = 0, overlaps = 0, bareOverlaps = 0;
  for (auto _ : state) {
    double frame = engine.Frame();
    state.SetIterationTime(frame / 1000.0);
    frames += frame;
    detour += engine.stats().crowdUpdateMilliseconds;
    step += engine.stats().stepMilliseconds;
    upkeep += engine.stats().regionUpkeepMilliseconds;
    separation += engine.stats().separationMilliseconds;
    ghosts += engine.stats().ghosts;
    searches += engine.stats().searches;
    adjustments += engine.stats().adjustments;
    bareFrames += bare.Frame(bareDetour);
    overlaps += engine.OverlappingPairs();
    bareOverlaps += bare.OverlappingPairs();
  }
  auto n = static_cast<double>(state.iterations());
  state.counters["frame_ms"] = frames / n;
  state.counters["detour_ms"] = detour / n;
  state.counters["detour_share"] = detour / frames;
  state.counters["nav_step_ms"] = step / n;
  state.counters["upkeep_cpu_ms"] = upkeep / n;
  state.counters["separation_cpu_ms"] = separation / n;
  state.counters["ghosts"] = static_cast<double>(ghosts) / n;
  state.counters["searches"] = static_cast<double>(searches) / n;
  state.counters["adjusts"] = static_cast<double>(adjustments) / n;
  state.counters["on_mesh"] = engine.stats().agentsInCrowd;
  state.counters["bare_ms"] = bareFrames / n;
  state.counters["bare_detour_ms"] = bareDetour / n;
  state.counters["vs_bare"] = frames / bareFrames - 1;
  state.counters["overlaps"] = static_cast<double>(overlaps) / n;
  state.counters["bare_overlaps"] = static_cast<double>(bareOverlaps) / n;
}
BENCHMARK(BM_Chase)
    ->ArgsProduct({{50, 200, 1000}, {1, 4}})
    ->Iterations(kMeasuredFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void ReportBare(benchmark::State& state, double frames, double detour) {
  auto n = static_cast<double>(state.iterations());
  state.counters["frame_ms"] = frames / n;
  state.counters["detour_ms"] = detour / n;
  state.counters["detour_share"] = detour / frames;
}

// Times a bare Detour crowd of state.range(0) agents, stepped one frame at a time by `step`.
void RunBare(benchmark::State& state, const CrowdSettings& settings, double (BareChase::*step)(double&)) {
  BareChase bare(static_cast<int>(state.range(0)), settings);
  double detour = 0, frames = 0;
  for (int i = 0; i < kWarmUpFrames; ++i)
    (bare.*step)(detour);
  detour = 0;
  for (auto _ : state) {
    double frame = (bare.*step)(detour);
    state.SetIterationTime(frame / 1000.0);
    frames += frame;
  }
  ReportBare(state, frames, detour);
}

// The second argument is the avoidance quality: 0 none, 1 low (the engine's default), 2 medium, 3 high.
void BM_DetourAlone(benchmark::State& state) {
  CrowdSettings settings;
  settings.avoidance = static_cast<AvoidanceQuality>(state.range(1));
  RunBare(state, settings, &BareChase::Frame);
}
BENCHMARK(BM_DetourAlone)
    ->Args({500, 0})
    ->Args({500, 1})
    ->Args({500, 2})
    ->Args({500, 3})
    ->Iterations(kMeasuredFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_DetourDefault(benchmark::State& state) {
  CrowdSettings settings;
  settings.avoidance = AvoidanceQuality::High;
  settings.optimizeVisibility = true;
  settings.neighbourRangeFactor = 12.0f;
  RunBare(state, settings, &BareChase::FrameRequestingAll);
}
BENCHMARK(BM_DetourDefault)
    ->Arg(200)
    ->Arg(500)
    ->Arg(1000)
    ->Iterations(kMeasuredFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
