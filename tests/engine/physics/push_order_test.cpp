/*
 * Checks the keys that PushOrder gives to pairs of boxes by sorting with them and comparing the
 * resulting order. Prepare must see the bodies and the column scale first; KeyOf then takes a
 * querier's index, whether the other side is a body, that side's index and its box.
 */
#include "engine/physics/push_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace engine {
namespace {

constexpr float kPerMetre = 0.25f;  // columns of 4 m

// A box inside column (x, z), or spanning columns x..x + wide - 1 along x.
Aabb InColumn(int x, int z, int wide = 1) {
  // Half a metre of margin keeps the box off the column borders: InColumn(0, 0, 2) runs from x =
  // 0.5 to 7.5, within columns 0 and 1.
  Vec3 low(4.0f * static_cast<float>(x) + 0.5f, 0, 4.0f * static_cast<float>(z) + 0.5f);
  return {low, low + Vec3(4.0f * static_cast<float>(wide - 1) + 3.0f, 1, 3.0f)};
}

TEST(PushOrderTest, QueriersGoByTheirFirstColumnLaterOnesFirstLargeOnesLast) {
  std::vector<Aabb> bodies = {InColumn(2, 0), InColumn(0, 0), InColumn(0, 1), InColumn(-40, 0, 80),
                              InColumn(0, 0)};
  PushOrder order;
  order.Prepare(bodies, kPerMetre);
  std::vector<uint32_t> queriers(bodies.size());
  std::iota(queriers.begin(), queriers.end(), 0u);
  std::sort(queriers.begin(), queriers.end(), [&](uint32_t a, uint32_t b) {
    // Both keys name the same other box, so the querier alone decides.
    return order.KeyOf(a, false, 0, InColumn(0, 0)) < order.KeyOf(b, false, 0, InColumn(0, 0));
  });
  // Bodies 4 and 1 share column (0, 0), then come (0, 1) and (2, 0), and the box 80 columns wide
  // closes.
  EXPECT_EQ(queriers, (std::vector<uint32_t>{4, 1, 2, 0, 3}));
}

TEST(PushOrderTest, AQueriersPairsGoSceneryFirstThenByColumnLaterOnesFirstLargeOnesLast) {
  // The querier spans columns (0, 0) and (1, 0); a later body sits in (0, 0).
  std::vector<Aabb> bodies = {InColumn(0, 0, 2), InColumn(0, 0)};
  std::vector<Aabb> scenery = {InColumn(1, 0), InColumn(0, 0), InColumn(0, 0), InColumn(-40, 0, 80)};
  PushOrder order;
  order.Prepare(bodies, kPerMetre);
  struct Pair {
    bool withBody;
    uint32_t other;
  };
  std::vector<Pair> pairs = {{true, 1}, {false, 0}, {false, 1}, {false, 2}, {false, 3}};
  auto keyOf = [&](const Pair& pair) {
    return order.KeyOf(0, pair.withBody, pair.other,
                       pair.withBody ? bodies[pair.other] : scenery[pair.other]);
  };
  std::sort(pairs.begin(), pairs.end(), [&](const Pair& a, const Pair& b) { return keyOf(a) < keyOf(b); });
  // Bodies are recorded as 100 + index, which keeps body 1 apart from scenery 1.
  std::vector<uint32_t> found;
  for (const Pair& pair : pairs)
    found.push_back(pair.withBody ? 100 + pair.other : pair.other);
  EXPECT_EQ(found, (std::vector<uint32_t>{2, 1, 0, 3, 101}));
}

}  // namespace
}  // namespace engine
