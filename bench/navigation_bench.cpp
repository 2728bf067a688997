// Navigation cost: the mesh build of a 120 x 120 level with 20 obstacles, and crowds of 200, 500 and
// 1,000 agents chasing a moving target, re-targeted every frame. Each crowd size runs three ways:
//   Engine         through NavMeshAgent in a real world frame (the game's way);
//   DetourAlone    a bare Detour crowd with the same settings and the same re-target rule, no engine
//                  (also at 500 agents with each avoidance quality);
//   DetourDefault  Detour's full-featured default (all steering flags, 75 avoidance samples, a new
//                  path request for every agent every frame): what the settings save.
// Counters: detour_ms is the time inside dtCrowd::update per frame, detour_share its part of the frame.
#include <benchmark/benchmark.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/world.h"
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

constexpr float kLevelSize = 120.0f;
constexpr int kObstacles = 20;
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 600;
constexpr float kAgentSpeed = 3.5f;

// The level: ground plus 20 boxes of 3 to 9 units, half of them turned, none at the centre.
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

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Per frame: the whole frame, the part inside dtCrowd::update, and that part's share.
void ReportFrames(benchmark::State& state, double totalMs, double detourMs) {
  auto frames = static_cast<double>(state.iterations());
  state.counters["frame_ms"] = totalMs / frames;
  state.counters["detour_ms"] = detourMs / frames;
  state.counters["detour_share"] = detourMs / totalMs;
}

void BM_BuildMesh(benchmark::State& state) {
  NavMeshBuildInput level = Level();
  NavMeshBuildSettings settings;
  int polygons = 0;
  for (auto _ : state) {
    auto mesh = NavMeshBuilder(settings).Build(level);
    polygons = mesh ? mesh->polygons() : 0;
    benchmark::DoNotOptimize(mesh);
  }
  state.counters["polygons"] = polygons;
}
BENCHMARK(BM_BuildMesh)->Unit(benchmark::kMillisecond);

// Engine: every frame each chaser's Update sets its agent's destination to the target.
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

void BM_Engine(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  testing::TestWorldOptions options;
  options.frameTime = kFrameTime;
  testing::TestWorld test([count](World& world) {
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
  }, options);
  NavMesh& navMesh = test.world().System<NavMesh>();
  test.Step(kWarmUpFrames);
  double detour = 0, step = 0, total = 0;
  int64_t searches = 0, adjustments = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    test.Step();
    total += MillisecondsSince(start);
    detour += navMesh.stats().crowdUpdateMilliseconds;
    step += navMesh.stats().stepMilliseconds;
    searches += navMesh.stats().searches;
    adjustments += navMesh.stats().adjustments;
  }
  auto frames = static_cast<double>(state.iterations());
  state.counters["nav_step_ms"] = step / frames;
  state.counters["searches"] = static_cast<double>(searches) / frames;
  state.counters["adjusts"] = static_cast<double>(adjustments) / frames;
  state.counters["on_mesh"] = navMesh.stats().agentsInCrowd;
  ReportFrames(state, total, detour);
  // What the engine adds on top of Detour's own update, in this same run.
  state.counters["overhead"] = (total - detour) / detour;
}

// A bare Detour crowd on the same mesh with the same settings.
struct BareCrowd {
  std::unique_ptr<NavMeshData> mesh = NavMeshBuilder(NavMeshBuildSettings{}).Build(Level());
  dtCrowd* crowd = dtAllocCrowd();
  std::vector<int> slots;

  BareCrowd(int count, const CrowdSettings& settings) {
    crowd->init(count, settings.maxAgentRadius, &mesh->detourMesh());
    Crowd::Configure(*crowd, settings);
    CrowdAgentShape shape;
    shape.speed = kAgentSpeed;
    dtCrowdAgentParams params;
    Crowd::FillParams(settings, shape, params);
    for (Vec3 start : StartPositions(*mesh, count)) slots.push_back(crowd->addAgent(&start.x, &params));
  }
  ~BareCrowd() { dtFreeCrowd(crowd); }

  // As the engine does: no avoidance on the last two radii of a path, where walls would push it off.
  void FinalStretch(const CrowdSettings& settings) {
    for (int slot : slots) {
      dtCrowdAgent* agent = crowd->getEditableAgent(slot);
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
      if (near != avoiding) continue;
      CrowdAgentShape shape{agent->params.radius, agent->params.height, agent->params.maxSpeed,
                            agent->params.maxAcceleration, !near};
      dtCrowdAgentParams params;
      Crowd::FillParams(settings, shape, params);
      crowd->updateAgentParameters(slot, &params);
    }
  }

  void RequestMove(int slot, Vec3 target) {
    dtPolyRef ref = 0;
    Vec3 nearest;
    const float extents[3] = {2, 4, 2};
    mesh->query().findNearestPoly(&target.x, extents, &mesh->filter(), &ref, &nearest.x);
    if (ref) crowd->requestMoveTarget(slot, ref, &nearest.x);
  }
  double Update() {
    auto start = std::chrono::steady_clock::now();
    crowd->update(kFrameTime, nullptr);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
};

// The same economy the engine applies, written the way a bare Detour user would: search again when
// the target moved far since the last search (at most four times a second), else slide the path end.
// The second argument is the avoidance quality (0 none, 1 low: the engine's default, 2 medium, 3 high).
void BM_DetourAlone(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  CrowdSettings settings;
  settings.avoidance = static_cast<AvoidanceQuality>(state.range(1));
  BareCrowd bare(count, settings);
  struct Memory {
    Vec3 searched{1e9f};
    double searchedAt = -1e9;
  };
  std::vector<Memory> memory(static_cast<size_t>(count));
  double time = 0, detour = 0;
  auto frame = [&] {
    time += kFrameTime;
    Vec3 target = TargetAt(time);
    for (int i = 0; i < count; ++i) {
      Memory& m = memory[static_cast<size_t>(i)];
      dtCrowdAgent* agent = bare.crowd->getEditableAgent(bare.slots[static_cast<size_t>(i)]);
      Vec3 position(agent->npos[0], agent->npos[1], agent->npos[2]);
      float replan = std::max(settings.replanDistance, settings.replanFraction * glm::length(target - position));
      bool valid = agent->targetState == DT_CROWDAGENT_TARGET_VALID;
      bool waiting = agent->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                     agent->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
      if (waiting) continue;
      bool allowed = time - m.searchedAt >= static_cast<double>(settings.minReplanInterval);
      if (!valid || (allowed && glm::length(target - m.searched) >= replan)) {
        bare.RequestMove(bare.slots[static_cast<size_t>(i)], target);
        m.searched = target;
        m.searchedAt = time;
      } else if (agent->corridor.moveTargetPosition(&target.x, &bare.mesh->query(), &bare.mesh->filter())) {
        agent->targetRef = agent->corridor.getLastPoly();
        dtVcopy(agent->targetPos, agent->corridor.getTarget());
      }
    }
    double detourMs = bare.Update();
    bare.FinalStretch(settings);
    return detourMs;
  };
  for (int i = 0; i < kWarmUpFrames; ++i) frame();
  double total = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    detour += frame();
    total += MillisecondsSince(start);
  }
  ReportFrames(state, total, detour);
}

// Detour's own defaults, every agent re-requested every frame.
void BM_DetourDefault(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  CrowdSettings settings;
  settings.avoidance = AvoidanceQuality::High;
  settings.optimizeVisibility = true;
  settings.neighbourRangeFactor = 12.0f;
  BareCrowd bare(count, settings);
  double time = 0, detour = 0;
  auto frame = [&] {
    time += kFrameTime;
    Vec3 target = TargetAt(time);
    for (int slot : bare.slots) bare.RequestMove(slot, target);
    return bare.Update();
  };
  for (int i = 0; i < kWarmUpFrames; ++i) frame();
  double total = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    detour += frame();
    total += MillisecondsSince(start);
  }
  ReportFrames(state, total, detour);
}

BENCHMARK(BM_Engine)->Arg(200)->Arg(500)->Arg(1000)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetourAlone)
    ->Args({200, 1})
    ->Args({500, 1})
    ->Args({1000, 1})
    ->Args({500, 0})
    ->Args({500, 2})
    ->Args({500, 3})
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetourDefault)->Arg(200)->Arg(500)->Arg(1000)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
