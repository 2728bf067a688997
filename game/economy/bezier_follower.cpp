/*
 * Runs one coroutine per enabled period: FollowRoutes picks the segment and wraps back to the
 * first after the last, while FollowSegment moves the element along it frame by frame. The two
 * share currentRouteIndex.
 */
#include "game/economy/bezier_follower.h"

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace game {

void BezierFollower::OnEnable() {
  loop_ = StartCoroutine(FollowRoutes());
}

void BezierFollower::OnDisable() {
  // Disabling the component alone would leave its sequence running: the element would go on moving.
  StopCoroutine(loop_);
  loop_ = 0;
}

engine::Coroutine BezierFollower::FollowRoutes() {
  co_await engine::WaitForEndOfFrame{};
  if (routes.empty()) {
    engine::Log::Warning("BezierFollower on '" + name() + "' has no routes to follow");
    co_return;
  }
  while (true) {
    co_await FollowSegment();
    currentRouteIndex += 1;
    if (currentRouteIndex >= static_cast<int>(routes.size())) currentRouteIndex = 0;
  }
}

engine::Coroutine BezierFollower::FollowSegment() {
  // The index is public and the route list may have changed, so an index out of range restarts at
  // the first route.
  if (currentRouteIndex < 0 || currentRouteIndex >= static_cast<int>(routes.size())) currentRouteIndex = 0;
  engine::Transform* route = routes[static_cast<size_t>(currentRouteIndex)].get();
  if (!route || route->childCount() < 4) {
    engine::Log::Warning("BezierFollower on '" + name() + "': route " + std::to_string(currentRouteIndex) +
                         " needs four control points");
    // Waiting a frame matters here: if no route were usable, FollowRoutes would otherwise loop
    // forever without yielding.
    co_await engine::NextFrame{};
    co_return;
  }
  // Control points are read once per segment, so a route moved meanwhile counts from its next
  // pass.
  engine::Vec2 p[4];
  for (int i = 0; i < 4; ++i) {
    engine::Vec3 point = route->GetChild(i).position();
    p[i] = {point.x, point.y};
  }
  tParam = 0;
  while (tParam < 1) {
    tParam += world().time().deltaTime() * speed;
    float t = tParam;
    float u = 1 - t;
    // Cubic Bernstein weights: at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125, which add up to
    // 1.
    engine::Vec2 at =
        p[0] * (u * u * u) + p[1] * (3 * t * u * u) + p[2] * (3 * t * t * u) + p[3] * (t * t * t);
    transform().SetPosition({at.x, at.y, 0});
    co_await engine::NextFrame{};
  }
}

}  // namespace game
