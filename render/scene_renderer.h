// SceneRenderer: draws a SceneFrame with OpenGL 3.3 or OpenGL ES 3.0: an endless plain ground around the
// level, every batch of the opaque, emissive and transparent passes as one instanced draw call each, the
// tentacle tubes as one call per material, a sky gradient behind whatever is left uncovered, shadow blobs,
// then the particles as camera-facing sprites in one call. So the 3D pass takes at most 3 + 21 + 1 draw calls
// plus one per tentacle material, whatever the number of objects. Lighting: one directional light, a
// sky/ground hemispheric ambient and a soft distance fog toward the horizon colour, so depth reads at a
// glance and the ground melts into the sky.
//
//   SceneRenderer renderer;                  // with the window's GL context current
//   renderer.Draw(frame, drawableWidth, drawableHeight);
//   int calls = renderer.drawCalls();        // of the last Draw
#pragma once

#include <memory>
#include <vector>

#include "render/scene_frame.h"

namespace render {

class GpuMesh;
class ShaderProgram;

/// The look around the level; a level's theme may set the colours (SceneRenderer::SetSettings).
struct SceneRendererSettings {
  /// Draw the endless plain ground at the collector's ground height (slightly below it, so a level's own
  /// ground plane covers it).
  bool drawGround = true;
  bool drawSky = true;
  engine::Color groundColor{0.60f, 0.61f, 0.60f, 1};
  /// The sky fades from the horizon colour up to the sky colour; fog fades toward the horizon colour.
  engine::Color horizonColor{0.80f, 0.85f, 0.90f, 1};
  engine::Color skyColor{0.40f, 0.60f, 0.88f, 1};
  /// Distance fog, in world units from the camera: none before the start, nearly full at the end.
  float fogStart = 40;
  float fogEnd = 150;
  float groundHeight = 0;
};

class SceneRenderer {
 public:
  explicit SceneRenderer(SceneRendererSettings settings = {});
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  const SceneRendererSettings& settings() const { return settings_; }
  void SetSettings(const SceneRendererSettings& settings) { settings_ = settings; }

  void Draw(const SceneFrame& frame, int viewportWidth, int viewportHeight);
  /// Draw calls of the last Draw.
  int drawCalls() const { return drawCalls_; }
  /// Instances (meshes, tentacle segments, blobs, sprites) of the last Draw.
  int instances() const { return instances_; }

 private:
  void DrawSky(const SceneFrame& frame);
  void DrawGround(const SceneFrame& frame);
  void DrawTubes(const SceneFrame& frame, bool transparent);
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
  std::unique_ptr<ShaderProgram> skyShader_;
  std::unique_ptr<GpuMesh> shapes_[kShapeCount];
  std::unique_ptr<GpuMesh> ground_;
  std::unique_ptr<GpuMesh> shadowDisc_;
  std::unique_ptr<GpuMesh> billboard_;
  std::unique_ptr<GpuMesh> sky_;
  /// One per tube batch of the frame, reused from frame to frame.
  std::vector<std::unique_ptr<GpuMesh>> tubes_;
  int drawCalls_ = 0;
  int instances_ = 0;
};

}  // namespace render
