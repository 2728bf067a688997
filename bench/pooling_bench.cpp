// Cost of taking an object from a warm pool and giving it back.
#include <benchmark/benchmark.h>

#include "engine/core/template.h"
#include "engine/testing/test_world.h"
#include "game/shared/object_pooler.h"

namespace {

// Gives each pooled instance a component with an OnEnable override, so enabling an instance has a
// callback to run.
class Payload : public engine::Component {
 protected:
  void OnEnable() override { ++enables; }

 public:
  int enables = 0;
};

void BM_SpawnAndReturnWarm(benchmark::State& state) {
  engine::testing::TestWorld test;
  auto pool = std::make_shared<game::Pool>();
  pool->sourceObject =
      engine::Template("Bullet", [](engine::GameObject& root) { root.AddComponent<Payload>(); });
  auto& pooler = test.world().CreateObject("Pooler").AddComponent<game::ObjectPooler>();
  pooler.pools = {pool};
  // Warm: 64 instances made and queued.
  std::vector<engine::GameObject*> made;
  // All 64 are spawned before the first is returned; returning each one at once would let the next
  // spawn reuse it.
  for (int i = 0; i < 64; ++i)
    made.push_back(pooler.SpawnObject("Bullet"));
  for (auto* object : made)
    pooler.ReturnObject(*object, "Bullet");

  const std::string tag = "Bullet";
  for (auto _ : state) {
    // Each pass returns the object it took, so the next pass starts with the same number queued.
    engine::GameObject* object = pooler.SpawnObject(tag, engine::Vec3(1, 0, 2), engine::math::Identity());
    pooler.ReturnObject(*object, tag);
  }
}
BENCHMARK(BM_SpawnAndReturnWarm);

}  // namespace

BENCHMARK_MAIN();
