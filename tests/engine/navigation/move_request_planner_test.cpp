/*
 * Checks how MoveRequestPlanner chooses between searching, adjusting, skipping and waiting when an
 * agent is given a destination. The planner remembers its last search and whether the agent
 * arrived, so each test first builds that memory with Searched and Arrived, then passes a
 * Situation describing the present. AcceptAdjusted is the follow-up question: whether the point an
 * adjustment really reached is good enough.
 */
#include "engine/navigation/move_request_planner.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

using Situation = MoveRequestPlanner::Situation;

// Defaults: re-plan beyond max(1, 0.25 x distance), at most every 0.25 s.
TEST(MoveRequestPlanner, ChoosesTheCheapestWayToHandADestinationToTheCrowd) {
  const CrowdSettings settings;
  const Vec3 agent{0, 0, 0};
  const Vec3 searched{10, 0, 0};  // the planner's last search, at time 1
  struct Case {
    const char* what;
    std::function<void(MoveRequestPlanner&)> history;
    Situation now;
    MoveAction expected;
  };
  // The first point is the destination asked for, the second the one found on the mesh; they
  // differ, or the second is nullopt, when the mesh does not reach it.
  auto searchedAtOne = [&](MoveRequestPlanner& p) { p.Searched(searched, searched, 1.0); };
  // After the search to x = 10, a target at 10.5 has drifted 0.5, under the floor of 1, and is
  // adjusted. One at 15 has drifted 5, beyond a quarter of the distance, and is searched; at time
  // 1.1 only 0.1 s has passed, so it is adjusted instead.
  const Case cases[] = {
      {"nothing issued yet",
       [](MoveRequestPlanner&) {},
       {CrowdPathState::None, agent, searched, 0, 0},
       MoveAction::Search},
      {"the same destination again",
       searchedAtOne,
       {CrowdPathState::Valid, agent, searched, 0, 2},
       MoveAction::Skip},
      {"moved a little",
       searchedAtOne,
       {CrowdPathState::Valid, agent, {10.5f, 0, 0}, 0, 2},
       MoveAction::Adjust},
      {"moved far for its distance",
       searchedAtOne,
       {CrowdPathState::Valid, agent, {15, 0, 0}, 0, 2},
       MoveAction::Search},
      {"moved far, but searched a moment ago",
       searchedAtOne,
       {CrowdPathState::Valid, agent, {15, 0, 0}, 0, 1.1},
       MoveAction::Adjust},
      {"far agents tolerate more drift",
       [](MoveRequestPlanner& p) {
         // A drift of 2 is over the floor of 1 but well under 0.25 x 40 = 10.
         p.Searched({40, 0, 0}, Vec3(40, 0, 0), 1.0);
       },
       {CrowdPathState::Valid, agent, {42, 0, 0}, 0, 2},
       MoveAction::Adjust},
      {"a search in flight",
       searchedAtOne,
       {CrowdPathState::Searching, agent, {30, 0, 0}, 0, 2},
       MoveAction::Wait},
      {"a request not yet searched is replaced",
       searchedAtOne,
       {CrowdPathState::Requested, agent, {11, 0, 0}, 0, 1.01},
       MoveAction::Search},
      {"halted (stopped, then resumed)",
       searchedAtOne,
       {CrowdPathState::Halted, agent, searched, 0, 2},
       MoveAction::Search},
      {"a failed path, same destination",
       searchedAtOne,
       {CrowdPathState::Failed, agent, searched, 0, 2},
       MoveAction::Skip},
      {"no mesh near the destination, asked again",
       [&](MoveRequestPlanner& p) { p.Searched(searched, std::nullopt, 1.0); },
       {CrowdPathState::Halted, agent, searched, 0, 2},
       MoveAction::Skip},
      {"arrived, the target still within the stopping distance",
       [&](MoveRequestPlanner& p) {
         searchedAtOne(p);
         // From x = 9 the target at 10.5 is 1.5 away, inside the stopping distance of 2, so the
         // agent stays.
         p.Arrived();
       },
       {CrowdPathState::Halted, {9, 0, 0}, {10.5f, 0, 0}, 2, 2},
       MoveAction::Skip},
      {"arrived, the target walked off",
       [&](MoveRequestPlanner& p) {
         searchedAtOne(p);
         // Here the target is 3 away, beyond the stopping distance of 2, so the halted agent needs
         // a new path.
         p.Arrived();
       },
       {CrowdPathState::Halted, {9, 0, 0}, {12, 0, 0}, 2, 2},
       MoveAction::Search},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new planner for each case, so that no case sees another's history.
    MoveRequestPlanner planner;
    c.history(planner);
    EXPECT_EQ(planner.Decide(c.now, settings), c.expected);
  }
}

TEST(MoveRequestPlanner, AnAdjustmentStoppedShortByAWallGivesWayToASearchOnlyWhenOneIsAllowed) {
  const CrowdSettings settings;
  MoveRequestPlanner planner;
  planner.Searched({10, 0, 0}, Vec3(10, 0, 0), 1.0);
  const Vec3 agent{9, 0, 0};
  const Situation later{CrowdPathState::Valid, agent, {10, 0, 3}, 0, 2.0};
  EXPECT_TRUE(planner.AcceptAdjusted({10, 0, 2.8f}, later, settings));
  // The point reached is 2.5 short of the target, against 0.2 above, and at time 2 a new search is
  // allowed.
  EXPECT_FALSE(planner.AcceptAdjusted({10, 0, 0.5f}, later, settings)) << "slid 0.5 of 3: blocked";
  const Situation soon{CrowdPathState::Valid, agent, {10, 0, 3}, 0, 1.1};
  EXPECT_TRUE(planner.AcceptAdjusted({10, 0, 0.5f}, soon, settings)) << "too soon to search again";

  // A destination off the mesh: the search itself only got within 2 of it, so an adjustment that
  // stays about as far is fine.
  planner.Searched({10, 0, 0}, Vec3(8, 0, 0), 1.0);
  // The adjusted point is 2 from the destination, no worse than the search managed.
  EXPECT_TRUE(
      planner.AcceptAdjusted({8, 0, 0.5f}, {CrowdPathState::Valid, agent, {10, 0, 0.5f}, 0, 2.0}, settings));
}

}  // namespace
}  // namespace engine
