/*
 * Builds indexed triangle meshes for simple shapes from quads, rings and fans. Each builder
 * appends to a MeshWriter, which hands back vertex indices, and the public functions then move the
 * finished mesh out of it. Faces that meet at a hard edge, such as a cylinder's side and cap,
 * write their own vertices there because the normals differ. Round shapes repeat their first
 * column at the full turn, so index arithmetic runs on without wrapping.
 */
#include "render/primitive_mesh.h"

#include <cmath>

namespace render {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kRoundSegments = 24;
// Must stay even: a capsule is split at ring kSphereRings / 2, which lies on the equator only then
// (ring 6 of 12).
constexpr int kSphereRings = 12;

class MeshWriter {
 public:
  uint32_t Vertex(engine::Vec3 position, engine::Vec3 normal, float capSide = 0) {
    mesh_.vertices.push_back({{position.x, position.y, position.z}, {normal.x, normal.y, normal.z}, capSide});
    return static_cast<uint32_t>(mesh_.vertices.size() - 1);
  }
  void Triangle(uint32_t a, uint32_t b, uint32_t c) { mesh_.indices.insert(mesh_.indices.end(), {a, b, c}); }
  // The corners must follow the outline in order; the split runs along a-c and both triangles keep
  // its turn direction.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  // Index the next Vertex call will return; builders read it first so their indices hold even when
  // the mesh already has other parts.
  uint32_t next() const { return static_cast<uint32_t>(mesh_.vertices.size()); }
  // Moves the mesh out, so it comes last on a writer.
  MeshData Take() { return std::move(mesh_); }

 private:
  MeshData mesh_;
};

// Unit circle in x-z from +x towards +z: segment 6 of 24 gives about (0, 0, 1).
engine::Vec3 OnCircle(int segment, int segments) {
  float angle = 2 * kPi * static_cast<float>(segment) / static_cast<float>(segments);
  return {std::cos(angle), 0, std::sin(angle)};
}

void AddBox(MeshWriter& out) {
  const engine::Vec3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (engine::Vec3 n : normals) {
    // Two axes spanning the face, chosen so the corners go round the same way seen from outside.
    engine::Vec3 u = std::abs(n.y) > 0.5f ? engine::Vec3(1, 0, 0) : engine::Vec3(0, 1, 0);
    // Makes u x v equal n on every face: for +x, u is +y and v is +z.
    engine::Vec3 v = glm::cross(n, u);
    engine::Vec3 centre = n * 0.5f;
    uint32_t first = out.next();
    out.Vertex(centre + (-u - v) * 0.5f, n);
    out.Vertex(centre + (u - v) * 0.5f, n);
    out.Vertex(centre + (u + v) * 0.5f, n);
    out.Vertex(centre + (-u + v) * 0.5f, n);
    out.Quad(first, first + 1, first + 2, first + 3);
  }
}

// Rings from the bottom pole to the top one; for a capsule the equator ring is doubled so each half owns
// its copy (the seam between them becomes the straight middle).
void AddSphere(MeshWriter& out, bool splitAtEquator) {
  const int rings = kSphereRings;
  std::vector<uint32_t> ringStart;
  for (int ring = 0; ring <= rings; ++ring) {
    float polar = kPi * static_cast<float>(ring) / static_cast<float>(rings);  // 0 at the bottom
    float y = -std::cos(polar);
    float radius = std::sin(polar);
    int copies = splitAtEquator && ring == rings / 2 ? 2 : 1;
    for (int copy = 0; copy < copies; ++copy) {
      float side = 0;
      // Copy 0 of the equator closes the lower half, copy 1 starts the upper one.
      if (splitAtEquator) side = ring < rings / 2 || (ring == rings / 2 && copy == 0) ? -1.0f : 1.0f;
      ringStart.push_back(out.next());
      for (int s = 0; s <= kRoundSegments; ++s) {
        engine::Vec3 around = OnCircle(s, kRoundSegments);
        // On a unit sphere the position is also the normal; halving it gives diameter 1.
        engine::Vec3 normal(around.x * radius, y, around.z * radius);
        out.Vertex(normal * 0.5f, normal, side);
      }
    }
  }
  // Walks the written rings, so the two equator copies are joined as well; that band has no area
  // until the halves are pushed apart.
  for (size_t r = 0; r + 1 < ringStart.size(); ++r) {
    for (uint32_t s = 0; s < kRoundSegments; ++s) {
      uint32_t a = ringStart[r] + s, b = ringStart[r + 1] + s;
      out.Quad(a, a + 1, b + 1, b);
    }
  }
}

void AddCap(MeshWriter& out, float y, float normalY) {
  uint32_t centre = out.Vertex({0, y, 0}, {0, normalY, 0});
  for (int s = 0; s <= kRoundSegments; ++s)
    out.Vertex(OnCircle(s, kRoundSegments) * 0.5f + engine::Vec3(0, y, 0), {0, normalY, 0});
  for (uint32_t s = 0; s < kRoundSegments; ++s) {
    // Swapping the rim vertices turns the triangle over, so its winding agrees with normalY.
    if (normalY > 0)
      out.Triangle(centre, centre + 2 + s, centre + 1 + s);
    else
      out.Triangle(centre, centre + 1 + s, centre + 2 + s);
  }
}

void AddCylinder(MeshWriter& out) {
  uint32_t first = out.next();
  for (int s = 0; s <= kRoundSegments; ++s) {
    engine::Vec3 around = OnCircle(s, kRoundSegments);
    out.Vertex(around * 0.5f + engine::Vec3(0, -0.5f, 0), around);
    out.Vertex(around * 0.5f + engine::Vec3(0, 0.5f, 0), around);
  }
  for (uint32_t s = 0; s < kRoundSegments; ++s) {
    // Even offsets are the bottom rim, odd ones the top.
    uint32_t a = first + 2 * s;
    out.Quad(a, a + 1, a + 3, a + 2);
  }
  AddCap(out, 0.5f, 1);
  AddCap(out, -0.5f, -1);
}

void AddCone(MeshWriter& out) {
  // The side's normal leans up by the slope: radius 0.5 over height 1.
  const float lean = 0.5f;
  uint32_t first = out.next();
  for (int s = 0; s <= kRoundSegments; ++s) {
    engine::Vec3 around = OnCircle(s, kRoundSegments);
    engine::Vec3 normal = glm::normalize(engine::Vec3(around.x, lean, around.z));
    out.Vertex(around * 0.5f + engine::Vec3(0, -0.5f, 0), normal);
    // The tip is repeated in each column because every column needs its own slope normal there.
    out.Vertex({0, 0.5f, 0}, normal);
  }
  for (uint32_t s = 0; s < kRoundSegments; ++s) {
    uint32_t a = first + 2 * s;
    out.Triangle(a, a + 1, a + 2);
  }
  AddCap(out, -0.5f, -1);
}

// u and v are the edges of a unit square centred on the origin. Winding follows u x v, so swapping
// them turns the face over.
void AddFlat(MeshWriter& out, engine::Vec3 u, engine::Vec3 v, engine::Vec3 normal) {
  uint32_t first = out.next();
  out.Vertex((-u - v) * 0.5f, normal);
  out.Vertex((u - v) * 0.5f, normal);
  out.Vertex((u + v) * 0.5f, normal);
  out.Vertex((-u + v) * 0.5f, normal);
  out.Quad(first, first + 1, first + 2, first + 3);
}

}  // namespace

MeshData PrimitiveMesh::Build(engine::PrimitiveShape shape) {
  MeshWriter out;
  switch (shape) {
    case engine::PrimitiveShape::Box:
      AddBox(out);
      break;
    case engine::PrimitiveShape::Sphere:
      AddSphere(out, false);
      break;
    case engine::PrimitiveShape::Capsule:
      AddSphere(out, true);
      break;
    case engine::PrimitiveShape::Cylinder:
      AddCylinder(out);
      break;
    case engine::PrimitiveShape::Cone:
      AddCone(out);
      break;
    case engine::PrimitiveShape::Plane:
      AddFlat(out, {0, 0, 1}, {1, 0, 0}, {0, 1, 0});
      break;
    case engine::PrimitiveShape::Quad:
      AddFlat(out, {0, 1, 0}, {1, 0, 0}, {0, 0, -1});
      break;
  }
  return out.Take();
}

// A fan like AddCap's upper side; segments must be at least 3 to enclose an area.
MeshData PrimitiveMesh::Disc(int segments) {
  MeshWriter out;
  uint32_t centre = out.Vertex({0, 0, 0}, {0, 1, 0});
  for (int s = 0; s <= segments; ++s)
    out.Vertex(OnCircle(s, segments) * 0.5f, {0, 1, 0});
  for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s)
    out.Triangle(centre, centre + 2 + s, centre + 1 + s);
  return out.Take();
}

MeshData PrimitiveMesh::Billboard() {
  MeshWriter out;
  AddFlat(out, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
  return out.Take();
}

}  // namespace render
