// SceneRenderer: draws a SceneFrame with OpenGL 3.3: a ground, shadow blobs, then every batch of the
// opaque, emissive and transparent passes as one instanced draw call each, then the particles as
// camera-facing sprites in one call. So the 3D pass takes at most 2 + 21 + 1 draw calls whatever the
// number of objects. Lighting: one directional light, a sky/ground hemispheric ambient and distance fog
// toward the clear colour, so depth reads at a glance.
//
//   SceneRenderer renderer;                  // with the window's GL context current
//   renderer.Draw(frame, drawableWidth, drawableHeight);
//   int calls = renderer.drawCalls();        // of the last Draw
#pragma once

#include <memory>

#include "render/scene_frame.h"

namespace render {

class GpuMesh;
class ShaderProgram;

struct SceneRendererSettings {
  /// Draw the endless checkered ground at the collector's ground height (slightly below it, so a
  /// level's own ground plane covers it).
  bool drawGround = true;
  engine::Color groundColor{0.40f, 0.52f, 0.34f, 1};
  /// Distance fog, in world units from the camera.
  float fogStart = 45;
  float fogEnd = 140;
  float groundHeight = 0;
};

class SceneRenderer {
 public:
  explicit SceneRenderer(SceneRendererSettings settings = {});
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  void Draw(const SceneFrame& frame, int viewportWidth, int viewportHeight);
  /// Draw calls of the last Draw.
  int drawCalls() const { return drawCalls_; }
  /// Instances (meshes, tentacle segments, blobs, sprites) of the last Draw.
  int instances() const { return instances_; }

 private:
  void DrawGround(const SceneFrame& frame);
  void DrawShadows(const SceneFrame& frame);
  void DrawPass(const SceneFrame& frame, RenderPass pass);
  void DrawParticles(const SceneFrame& frame);
  void SetCommonUniforms(ShaderProgram& program, const SceneFrame& frame) const;
  void Count(bool drew, size_t instanceCount);

  SceneRendererSettings settings_;
  std::unique_ptr<ShaderProgram> meshShader_;
  std::unique_ptr<ShaderProgram> groundShader_;
  std::unique_ptr<ShaderProgram> shadowShader_;
  std::unique_ptr<ShaderProgram> particleShader_;
  std::unique_ptr<GpuMesh> shapes_[kShapeCount];
  std::unique_ptr<GpuMesh> ground_;
  std::unique_ptr<GpuMesh> shadowDisc_;
  std::unique_ptr<GpuMesh> billboard_;
  int drawCalls_ = 0;
  int instances_ = 0;
};

}  // namespace render
