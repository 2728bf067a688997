#include "engine/physics/column_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

// The grid keeps its items from step to step, so it must report exactly the overlapping items, each once,
// after any history of placing, moving and removing: negative coordinates, boxes on column borders, boxes
// larger than the short-list limit (and query boxes that large), far-flung items, items that sit still
// while others move, move a little within their columns, move across columns, jump far away and back,
// grow past the limit and shrink again, leave and come back, and a change of the column size.
class ColumnGridTest : public ::testing::Test {
 protected:
  Aabb RandomBox() {
    std::uniform_real_distribution<float> place(-30, 30);
    std::uniform_real_distribution<float> size(0.05f, 3.0f);
    Vec3 center(place(random_), place(random_) * 0.1f, place(random_));
    Vec3 half(size(random_), size(random_), size(random_));
    int kind = static_cast<int>(random_() % 20);
    if (kind == 0) half *= 12.0f;                                                                 // oversize
    if (kind == 1) center = Vec3(std::round(center.x / 4) * 4, 0, std::round(center.z / 4) * 4);  // borders
    if (kind == 2 && farFlung_) center.x += 300000.0f;  // far away: the columns are found by hashing
    return {center - half, center + half};
  }

  void ExpectExactOverlaps(const std::vector<Aabb>& boxes, const std::vector<bool>& in, const char* when) {
    for (uint32_t i = 0; i < boxes.size(); ++i) {
      std::vector<uint32_t> found;
      grid_.ForEachOverlap(boxes[i], [&](uint32_t j) { found.push_back(j); });
      std::sort(found.begin(), found.end());
      std::vector<uint32_t> expected;
      for (uint32_t j = 0; j < boxes.size(); ++j) {
        if (in[j] && boxes[i].Overlaps(boxes[j])) expected.push_back(j);
      }
      ASSERT_EQ(found, expected) << when << ": query with box " << i;
    }
  }

  std::mt19937 random_{7};
  ColumnGrid grid_;
  bool farFlung_ = false;
};

class ColumnGridHistory : public ColumnGridTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ColumnGridHistory, ReportsEveryOverlapOnceThroughAnyHistoryOfChanges) {
  farFlung_ = GetParam();
  constexpr uint32_t kItems = 400;
  std::vector<Aabb> boxes;
  std::vector<bool> in(kItems, true);
  for (uint32_t i = 0; i < kItems; ++i) {
    boxes.push_back(RandomBox());
    grid_.Place(i, boxes[i]);
  }
  ASSERT_GT(grid_.oversizeCount(), 0u);
  ExpectExactOverlaps(boxes, in, "placed");

  std::uniform_real_distribution<float> nudge(-0.3f, 0.3f);
  for (int step = 0; step < 30; ++step) {
    for (uint32_t i = 0; i < kItems; ++i) {
      switch ((i + static_cast<uint32_t>(step)) % 7) {
        case 0:  // nudged: mostly within its columns, sometimes across a border
        case 1: {
          Vec3 delta(nudge(random_), 0, nudge(random_));
          boxes[i] = {boxes[i].min + delta, boxes[i].max + delta};
          break;
        }
        case 2:
          if (step % 5 == 0) boxes[i] = RandomBox();  // jumps anywhere, changes size
          break;
        case 3:
          if (step % 4 == 1) in[i] = !in[i];
          break;
        default:  // stands still
          break;
      }
      if (in[i]) {
        grid_.Place(i, boxes[i]);
      } else {
        grid_.Remove(i);
      }
    }
    ExpectExactOverlaps(boxes, in, "after moves");
  }
  EXPECT_EQ(grid_.size(), static_cast<size_t>(std::count(in.begin(), in.end(), true)));

  grid_.SetCellSize(1.5f);
  ExpectExactOverlaps(boxes, in, "after a new column size");
}

INSTANTIATE_TEST_SUITE_P(Physics, ColumnGridHistory, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return param.param ? std::string("Hashed") : std::string("Array");
                         });

TEST_F(ColumnGridTest, AnItemThatWandersFarAndBackIsFoundWhereItIs) {
  // Columns left empty behind a wanderer are dropped now and then; the grid must stay whole.
  const Aabb home{Vec3(-1, 0, -1), Vec3(1, 1, 1)};
  grid_.Place(1, home);
  for (int step = 0; step < 3000; ++step) {
    Vec3 away(20.0f + static_cast<float>(step) * 9.0f, 0, static_cast<float>(step % 50) * 7.0f);
    grid_.Place(0, {away, away + Vec3(1)});
    std::vector<uint32_t> found;
    grid_.ForEachOverlap({away + Vec3(0.5f), away + Vec3(0.6f)},
                         [&](uint32_t item) { found.push_back(item); });
    ASSERT_EQ(found, std::vector<uint32_t>{0}) << "step " << step;
  }
  grid_.Place(0, home);
  std::vector<uint32_t> found;
  grid_.ForEachOverlap(home, [&](uint32_t item) { found.push_back(item); });
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<uint32_t>{0, 1}));
}

}  // namespace
}  // namespace engine
