#include "engine/navigation/nav_mesh_data.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <glm/vector_relational.hpp>

namespace engine {
namespace {

// Search nodes for nearest-point queries and sliding destinations (path searches use the crowd's own).
constexpr int kQueryNodes = 2048;

}  // namespace

NavMeshData::NavMeshData(dtNavMesh* mesh, int polygons)
    : mesh_(mesh), filter_(std::make_unique<dtQueryFilter>()), polygons_(polygons) {
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  if (query && dtStatusSucceed(query->init(mesh_, kQueryNodes))) {
    query_ = query;
  } else {
    dtFreeNavMeshQuery(query);
  }
}

NavMeshData::~NavMeshData() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

std::optional<Vec3> NavMeshData::FindNearest(Vec3 point, Vec3 extents) const {
  if (!query_) return std::nullopt;
  dtPolyRef ref = 0;
  Vec3 nearest{0};
  dtStatus status = query_->findNearestPoly(&point.x, &extents.x, filter_.get(), &ref, &nearest.x);
  if (dtStatusFailed(status) || ref == 0) return std::nullopt;
  // Detour picks among polygons whose bounds touch the box; the point itself may lie outside it.
  if (glm::any(glm::greaterThan(glm::abs(nearest - point), extents))) return std::nullopt;
  return nearest;
}

NavMeshHit NavMeshData::SamplePosition(Vec3 point, float maxDistance) const {
  if (!(maxDistance >= 0)) return {};
  std::optional<Vec3> nearest = FindNearest(point, Vec3(maxDistance));
  if (!nearest) return {};
  float distance = glm::length(*nearest - point);
  if (distance > maxDistance) return {};
  return {true, *nearest, distance};
}

}  // namespace engine
