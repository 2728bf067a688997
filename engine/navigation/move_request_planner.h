// Decides how an agent's new destination reaches the crowd, so that re-issuing the same or a barely
// moved destination every frame costs next to nothing and path searches stay rare:
//   Skip    the destination is (nearly) the one already issued, or the agent already arrived there;
//   Wait    a search is in flight: decide again once it is done;
//   Adjust  slide the end of the current path along the mesh (no search);
//   Search  a new path search (the destination moved far since the last one, or there is no path).
#pragma once

#include <cstdint>
#include <optional>

#include "engine/math/math.h"
#include "engine/navigation/crowd.h"
#include "engine/navigation/navigation_settings.h"

namespace engine {

enum class MoveAction : uint8_t { Skip, Wait, Adjust, Search };

class MoveRequestPlanner {
 public:
  struct Situation {
    CrowdPathState state;
    Vec3 agentPosition;
    Vec3 destination;
    float stoppingDistance;
    double now;  ///< Game seconds.
  };

  MoveAction Decide(const Situation& situation, const CrowdSettings& settings) const;
  /// After an Adjust that ended at `reached`: keep it, or search instead (a wall stopped the slide
  /// far short of the destination, and a search is allowed again).
  bool AcceptAdjusted(Vec3 reached, const Situation& situation, const CrowdSettings& settings) const;

  /// `reached` is the mesh point the search aims at; nothing when no mesh was near the destination.
  void Searched(Vec3 destination, std::optional<Vec3> reached, double now);
  void Adjusted(Vec3 destination);
  void Arrived() { arrived_ = true; }
  /// Forgets everything: the next destination is searched.
  void Reset() { *this = MoveRequestPlanner(); }
  bool arrived() const { return arrived_; }

 private:
  bool SearchAllowed(double now, const CrowdSettings& settings) const;
  static float ReplanDistance(const Situation& situation, const CrowdSettings& settings);

  bool issued_ = false;
  bool arrived_ = false;
  bool failed_ = false;
  Vec3 lastIssued_{0};
  Vec3 lastSearched_{0};
  double lastSearchTime_ = 0;
  bool searchedOnce_ = false;
  float searchShortfall_ = 0;  // how far from its destination the last search aimed (off-mesh destinations)
};

}  // namespace engine
