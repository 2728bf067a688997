/*
 * Checks CountOverlappingPairs against a plain test of every pair on random discs, then on a few
 * small cases worked out by hand.
 */
#include "engine/navigation/agent_overlaps.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/random/random.h"

namespace engine {
namespace {

// The reference count: starting j after i visits each pair once and never pairs a disc with
// itself.
int AllPairs(const std::vector<AgentDisc>& discs, float slack) {
  int pairs = 0;
  for (size_t i = 0; i < discs.size(); ++i) {
    for (size_t j = i + 1; j < discs.size(); ++j) {
      float reach = discs[i].radius + discs[j].radius - slack;
      float dx = discs[i].x - discs[j].x, dz = discs[i].z - discs[j].z;
      // Without the sign test a negative reach would square to a positive one: radii of 0.04 and
      // slack 0.1 give -0.02, and two discs on one spot would count.
      if (reach > 0 && dx * dx + dz * dz < reach * reach) ++pairs;
    }
  }
  return pairs;
}

TEST(AgentOverlaps, CountsWhatTestingEveryPairFindsAcrossCellsAndSigns) {
  Random random(4);
  for (int round = 0; round < 20; ++round) {
    std::vector<AgentDisc> discs;
    // Packed round the origin, so that pairs straddle cells and negative coordinates.
    for (int i = 0; i < 300; ++i)
      discs.push_back({random.Range(-12.0f, 12.0f), random.Range(-12.0f, 12.0f), random.Range(0.3f, 1.0f)});
    for (float slack : {0.0f, 0.1f})
      EXPECT_EQ(CountOverlappingPairs(discs, slack), AllPairs(discs, slack)) << "round " << round;
  }
  EXPECT_EQ(CountOverlappingPairs({}, 0.1f), 0);
  EXPECT_EQ(CountOverlappingPairs({{0, 0, 0.5f}}, 0.1f), 0);
  EXPECT_EQ(CountOverlappingPairs({{0, 0, 0.5f}, {0.95f, 0, 0.5f}}, 0.1f), 0) << "touching within the slack";
  // The reach is 0.5 + 0.5 - 0.1 = 0.9, so 0.85 apart overlaps where 0.95 did not.
  EXPECT_EQ(CountOverlappingPairs({{0, 0, 0.5f}, {0.85f, 0, 0.5f}}, 0.1f), 1);
  EXPECT_EQ(CountOverlappingPairs({{-1e5f, 0, 0.5f}, {-1e5f, 0.1f, 0.5f}, {3, 3, 0}}, 0.1f), 1);
}

}  // namespace
}  // namespace engine
