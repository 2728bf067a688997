#include "engine/navigation/nav_mesh_builder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/log/log.h"

namespace engine {
namespace {

constexpr unsigned short kWalkFlag = 1;
constexpr int kMaxVertsPerPoly = 6;

// Forwards Recast's error reports to the engine log; everything else Recast says is noise here.
class LoggingContext final : public rcContext {
 public:
  LoggingContext() : rcContext(true) { enableTimer(false); }

 protected:
  void doLog(const rcLogCategory category, const char* message, const int length) override {
    if (category == RC_LOG_ERROR)
      Log::Error("navigation: recast: " + std::string(message, static_cast<size_t>(length)));
  }
};

// Triangle soup in Recast's layout.
struct Geometry {
  std::vector<float> vertices;
  std::vector<int> triangles;
  std::vector<unsigned char> areas;

  int AddVertex(Vec3 v) {
    vertices.insert(vertices.end(), {v.x, v.y, v.z});
    return static_cast<int>(vertices.size() / 3) - 1;
  }
  Vec3 Vertex(int index) const {
    auto i = static_cast<size_t>(index) * 3;
    return {vertices[i], vertices[i + 1], vertices[i + 2]};
  }
  int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
};

std::array<Vec3, 8> BoxCorners(const NavMeshBox& box) {
  Vec3 half = glm::abs(box.size) * 0.5f;
  std::array<Vec3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    Vec3 local{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
    corners[static_cast<size_t>(i)] = box.center + box.rotation * local;
  }
  return corners;
}

// Adds a triangle whose normal (Recast's cross(b - a, c - a)) points along `outward`.
void AddTriangle(Geometry& geometry, std::array<int, 3> t, Vec3 outward, unsigned char area) {
  Vec3 a = geometry.Vertex(t[0]), b = geometry.Vertex(t[1]), c = geometry.Vertex(t[2]);
  if (glm::dot(glm::cross(b - a, c - a), outward) < 0) std::swap(t[1], t[2]);
  geometry.triangles.insert(geometry.triangles.end(), t.begin(), t.end());
  geometry.areas.push_back(area);
}

// A flat box (no height) contributes its top face only; a solid one all six faces.
void AddBox(Geometry& geometry, const NavMeshBox& box, unsigned char area) {
  std::array<Vec3, 8> corners = BoxCorners(box);
  int first = 0;
  for (size_t i = 0; i < corners.size(); ++i) {
    int index = geometry.AddVertex(corners[i]);
    if (i == 0) first = index;
  }
  // Faces as corner bits: the axis bit that is fixed, and whether it is set.
  struct Face {
    int axisBit;
    bool high;
  };
  constexpr std::array<Face, 6> kFaces{{{2, true}, {2, false}, {1, false}, {1, true}, {4, false}, {4, true}}};
  bool flat = box.size.y == 0;
  for (const Face& face : kFaces) {
    if (flat && !(face.axisBit == 2 && face.high)) continue;
    std::array<int, 4> quad{};
    int n = 0;
    for (int i = 0; i < 8; ++i) {
      if (((i & face.axisBit) != 0) == face.high) quad[static_cast<size_t>(n++)] = i;
    }
    // Corner order by bits is 0,1,2,3 of the face's two free axes: 0-1-3-2 walks around it.
    std::array<int, 4> ring{first + quad[0], first + quad[1], first + quad[3], first + quad[2]};
    Vec3 localAxis = face.axisBit == 1 ? math::kRight : face.axisBit == 2 ? math::kUp : math::kForward;
    Vec3 outward = box.rotation * (face.high ? localAxis : -localAxis);
    AddTriangle(geometry, {ring[0], ring[1], ring[2]}, outward, area);
    AddTriangle(geometry, {ring[0], ring[2], ring[3]}, outward, area);
  }
}

// Recast puts the top of a voxel column above the surface that made it, up to one cell higher. With
// the grid's base just under a whole number of cells below the lowest ground, that ground's voxels end
// a hundredth of a cell above it, so agents stand on it rather than a cell above.
float AlignedBase(float lowest, float ground, float cellHeight) {
  float cellsBelow = std::ceil((ground - lowest) / cellHeight);
  return ground - (cellsBelow + 0.99f) * cellHeight;
}

// The surfaces' footprint, with the height range of everything that can stand on or above them.
bool Bounds(const Geometry& geometry, int surfaceVertices, float agentHeight, float cellHeight, Vec3& bmin,
            Vec3& bmax) {
  if (surfaceVertices == 0) return false;
  bmin = Vec3(INFINITY);
  bmax = Vec3(-INFINITY);
  for (int i = 0; i < surfaceVertices; ++i) {
    bmin = glm::min(bmin, geometry.Vertex(i));
    bmax = glm::max(bmax, geometry.Vertex(i));
  }
  const float ground = bmin.y;
  for (int i = surfaceVertices; i < static_cast<int>(geometry.vertices.size() / 3); ++i) {
    bmin.y = std::min(bmin.y, geometry.Vertex(i).y);
    bmax.y = std::max(bmax.y, geometry.Vertex(i).y);
  }
  bmin.y = std::max(bmin.y, ground - agentHeight);  // obstacles reaching far below the ground add nothing
  bmin.y = AlignedBase(bmin.y, ground, cellHeight);
  bmax.y += agentHeight;
  return bmax.x > bmin.x && bmax.z > bmin.z;
}

template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;

bool Fail(const char* step) {
  Log::Error(std::string("navigation: building the navigation mesh failed at ") + step);
  return false;
}

}  // namespace

std::unique_ptr<NavMeshData> NavMeshBuilder::Build(const NavMeshBuildInput& input) const {
  const NavMeshBuildSettings& s = settings_;
  if (!(s.agentRadius > 0 && s.agentHeight > 0 && s.cellSize > 0 && s.cellHeight > 0 && s.maxClimb >= 0)) {
    Log::Error("navigation: invalid build settings (radius, height, cell sizes must be > 0); no mesh built");
    return nullptr;
  }
  Geometry geometry;
  for (const NavMeshBox& box : input.surfaces)
    AddBox(geometry, box, RC_WALKABLE_AREA);
  const int surfaceVertices = static_cast<int>(geometry.vertices.size() / 3);
  const int surfaceTriangles = geometry.triangleCount();
  for (const NavMeshBox& box : input.obstacles)
    AddBox(geometry, box, RC_NULL_AREA);

  Vec3 bmin, bmax;
  if (!Bounds(geometry, surfaceVertices, s.agentHeight, s.cellHeight, bmin, bmax)) return nullptr;

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = std::clamp(s.maxSlope, 0.0f, 89.9f);
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = kMaxVertsPerPoly;
  // The height of a span is stored in 13 bits: keep the column within that.
  bmax.y = std::min(bmax.y, bmin.y + static_cast<float>(RC_SPAN_MAX_HEIGHT - 1) * cfg.ch);
  rcVcopy(cfg.bmin, &bmin.x);
  rcVcopy(cfg.bmax, &bmax.x);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  LoggingContext ctx;
  // Surfaces: walkable where flat enough. Obstacles keep the null area, so spans they cover are blocked.
  std::vector<unsigned char> surfaceAreas(static_cast<size_t>(surfaceTriangles), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geometry.vertices.data(), surfaceVertices,
                          geometry.triangles.data(), surfaceTriangles, surfaceAreas.data());
  std::copy(surfaceAreas.begin(), surfaceAreas.end(), geometry.areas.begin());

  Heightfield solid(rcAllocHeightfield());
  if (!solid ||
      !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    Fail("the heightfield");
    return nullptr;
  }
  if (!rcRasterizeTriangles(&ctx, geometry.vertices.data(), static_cast<int>(geometry.vertices.size() / 3),
                            geometry.triangles.data(), geometry.areas.data(), geometry.triangleCount(),
                            *solid, cfg.walkableClimb)) {
    Fail("rasterising");
    return nullptr;
  }
  // No ledge filter: every drop is also a border of the walkable area, which erosion pulls back by
  // the agent radius anyway.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  CompactHeightfield compact(rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
    Fail("the compact heightfield");
    return nullptr;
  }
  solid.reset();
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) {
    Fail("eroding by the agent radius");
    return nullptr;
  }
  // Monotone partitioning needs no distance field: several times faster than watershed regions. Its
  // long thin polygons matter little, as paths are string-pulled through them.
  if (!rcBuildRegionsMonotone(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    Fail("the regions");
    return nullptr;
  }
  ContourSet contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    Fail("the contours");
    return nullptr;
  }
  PolyMesh polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) {
    Fail("the polygons");
    return nullptr;
  }
  if (polys->npolys == 0) {
    Log::Warning("navigation: nothing is walkable; no navigation mesh built");
    return nullptr;
  }
  for (int i = 0; i < polys->npolys; ++i) {
    if (polys->areas[i] == RC_WALKABLE_AREA) polys->flags[i] = kWalkFlag;
  }

  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  // No height detail: the surfaces are flat box tops, whose polygons carry the height well enough
  // (within a cell height); Detour triangulates them itself.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.maxClimb;
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* tile = nullptr;
  int tileSize = 0;
  if (!dtCreateNavMeshData(&params, &tile, &tileSize)) {
    Fail("the Detour tile (too many vertices for one tile?)");
    return nullptr;
  }
  dtNavMesh* mesh = dtAllocNavMesh();
  if (!mesh || dtStatusFailed(mesh->init(tile, tileSize, DT_TILE_FREE_DATA))) {
    // A mesh owns its tile only once the tile was added, which is what failed here.
    dtFreeNavMesh(mesh);
    dtFree(tile);
    Fail("starting the Detour mesh");
    return nullptr;
  }
  auto data = std::make_unique<NavMeshData>(mesh, polys->npolys);
  if (!data->valid()) {
    Fail("starting the mesh query");
    return nullptr;
  }
  return data;
}

}  // namespace engine
