/*
 * Weighs a destination against two remembered ones: the last issued, which searches and accepted
 * slides both move, and the last searched, which slides leave alone. Small slides thus add up
 * until the destination is far enough from the searched one to earn a new path. Deciding changes
 * no state; the caller acts on the answer and reports back, and the next decision rests on those
 * reports.
 */
#include "engine/navigation/move_request_planner.h"

#include <algorithm>

namespace engine {
namespace {

float Distance2D(Vec3 a, Vec3 b) {
  return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

MoveAction MoveRequestPlanner::Decide(const Situation& s, const CrowdSettings& settings) const {
  const bool same = issued_ && glm::length(s.destination - lastIssued_) <= settings.sameDestinationDistance;
  if (arrived_) {
    return same || Distance2D(s.agentPosition, s.destination) <= s.stoppingDistance ? MoveAction::Skip
                                                                                    : MoveAction::Search;
  }
  if (failed_) return same ? MoveAction::Skip : MoveAction::Search;
  switch (s.state) {
    case CrowdPathState::Requested:
      // Not searched yet: replacing the request costs only a nearest-polygon lookup.
      return same ? MoveAction::Skip : MoveAction::Search;
    case CrowdPathState::Searching:
      return MoveAction::Wait;
    case CrowdPathState::Valid: {
      if (same) return MoveAction::Skip;
      if (!SearchAllowed(s.now, settings)) return MoveAction::Adjust;
      bool far = glm::length(s.destination - lastSearched_) >= ReplanDistance(s, settings);
      return far ? MoveAction::Search : MoveAction::Adjust;
    }
    case CrowdPathState::Failed:
      return same ? MoveAction::Skip : MoveAction::Search;
    case CrowdPathState::None:
    case CrowdPathState::Halted:
      break;
  }
  return MoveAction::Search;
}

bool MoveRequestPlanner::AcceptAdjusted(Vec3 reached, const Situation& s,
                                        const CrowdSettings& settings) const {
  if (!SearchAllowed(s.now, settings)) return true;
  // A search may itself have aimed short: with a destination 3 units off the mesh, a slide ending
  // 3 units away is no worse, so that gap is allowed on top.
  return Distance2D(reached, s.destination) <= searchShortfall_ + ReplanDistance(s, settings);
}

void MoveRequestPlanner::Searched(Vec3 destination, std::optional<Vec3> reached, double now) {
  issued_ = true;
  arrived_ = false;
  failed_ = !reached;
  lastIssued_ = destination;
  lastSearched_ = destination;
  lastSearchTime_ = now;
  searchedOnce_ = true;
  searchShortfall_ = reached ? Distance2D(*reached, destination) : 0;
}

void MoveRequestPlanner::Adjusted(Vec3 destination) {
  issued_ = true;
  lastIssued_ = destination;
}

bool MoveRequestPlanner::SearchAllowed(double now, const CrowdSettings& settings) const {
  return !searchedOnce_ || now - lastSearchTime_ >= static_cast<double>(settings.minReplanInterval);
}

// The threshold grows with the agent's distance: with replanDistance 2 and replanFraction 0.1, 50
// units away gives 5, while 10 units away stays at 2.
float MoveRequestPlanner::ReplanDistance(const Situation& s, const CrowdSettings& settings) {
  return std::max(settings.replanDistance,
                  settings.replanFraction * glm::length(s.destination - s.agentPosition));
}

}  // namespace engine
