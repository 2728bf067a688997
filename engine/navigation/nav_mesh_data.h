// A built navigation mesh together with the query object that searches it. Made by NavMeshBuilder,
// owned by the NavMesh system; the crowd and the nearest-point queries read it.
#pragma once

#include <memory>
#include <optional>

#include "engine/math/math.h"
#include "engine/navigation/navigation_types.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class NavMeshData {
 public:
  /// Takes ownership of `mesh` (made with dtAllocNavMesh). Check valid(): the query may fail to start.
  NavMeshData(dtNavMesh* mesh, int polygons);
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  bool valid() const { return query_ != nullptr; }
  int polygons() const { return polygons_; }
  dtNavMesh& detourMesh() const { return *mesh_; }
  dtNavMeshQuery& query() const { return *query_; }
  /// Accepts every polygon (the mesh has one walkable area).
  const dtQueryFilter& filter() const { return *filter_; }

  /// The nearest mesh point inside the box of half size `extents` around `point`, if any.
  std::optional<Vec3> FindNearest(Vec3 point, Vec3 extents) const;
  /// The nearest mesh point no further than `maxDistance` from `point`.
  NavMeshHit SamplePosition(Vec3 point, float maxDistance) const;

 private:
  dtNavMesh* mesh_;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
  int polygons_;
};

}  // namespace engine
