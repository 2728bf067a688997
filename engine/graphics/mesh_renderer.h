// MeshRenderer: draws one primitive shape on its object with a material. Data only: the window front end
// draws every enabled renderer on an active object (World::FindObjectsOfType<MeshRenderer>()), placed by the
// object's transform (scale included), then by offset and size in the object's local space.
//
//   auto& body = object.AddComponent<MeshRenderer>(PrimitiveShape::Capsule, Vec3(1, 2, 1));
//   body.SetMaterial(Material{"Soldier", Color{0.3f, 0.4f, 0.2f, 1}, false});
//
// Sizes are the shape's full extent along local x, y and z: a box's edges, a sphere's or cylinder's
// diameter (x, z) and height (y); plane (x, z) and quad (x, y) are flat, facing +y and -z.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/core/component.h"
#include "engine/graphics/material.h"
#include "engine/math/math.h"

namespace engine {

enum class PrimitiveShape : uint8_t { Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad };

class MeshRenderer : public Component {
 public:
  explicit MeshRenderer(PrimitiveShape shape = PrimitiveShape::Box, Vec3 size = Vec3(1),
                        Material material = {})
      : shape_(shape), size_(size), material_(std::move(material)) {}

  PrimitiveShape shape() const { return shape_; }
  void SetShape(PrimitiveShape shape) { shape_ = shape; }
  Vec3 size() const { return size_; }
  void SetSize(Vec3 size) { size_ = size; }
  /// Centre of the shape in the object's local space.
  Vec3 offset() const { return offset_; }
  void SetOffset(Vec3 offset) { offset_ = offset; }

  const Material& material() const { return material_; }
  void SetMaterial(Material material) { material_ = std::move(material); }

 private:
  PrimitiveShape shape_;
  Vec3 size_;
  Vec3 offset_{0};
  Material material_;
};

}  // namespace engine
