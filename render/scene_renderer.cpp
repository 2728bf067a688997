/*
 * Turns one SceneFrame into pixels with the GLSL sources and GL calls below. The constructor
 * builds the programs and meshes, so it needs a current GL context, as Draw does. Draw clears,
 * draws what writes depth, fills the uncovered rest with sky, then blends shadows, see-through
 * shapes and particles on top with depth writes off; each later step relies on the depth left by
 * the earlier ones. The helpers depend on the blend, depth and cull state Draw has set. Instance
 * structs reach the GPU as raw memory, so struct layout, attribute lists and shader locations must
 * change together.
 */
#include "render/scene_renderer.h"

#include <cmath>
#include <glm/matrix.hpp>

#include "render/gl.h"
#include "render/gpu_mesh.h"
#include "render/shader_program.h"

namespace render {
namespace {

using engine::Vec3;
using engine::Vec4;

// The lighting and fog every lit surface shares.
#define VELLIX_LIGHTING                                                                          \
  "uniform vec3 uLightDir;\n"                                                                    \
  "uniform vec3 uLightColor;\n"                                                                  \
  "uniform vec3 uEye;\n"                                                                         \
  "uniform vec3 uFogColor;\n"                                                                    \
  "uniform float uFogStart;\n"                                                                   \
  "uniform float uFogEnd;\n"                                                                     \
  "vec3 Light(vec3 albedo, vec3 n) {\n"                                                          \
  "  float diffuse = max(dot(n, -uLightDir), 0.0);\n"                                            \
  "  vec3 ambient = mix(vec3(0.30, 0.27, 0.24), vec3(0.52, 0.58, 0.70), n.y * 0.5 + 0.5);\n"     \
  "  return albedo * (ambient + diffuse * uLightColor * 0.8);\n"                                 \
  "}\n"                                                                                          \
  "vec3 Fog(vec3 colour, vec3 world) {\n"                                                        \
  "  float d = max(distance(uEye, world) - uFogStart, 0.0) / max(uFogEnd - uFogStart, 0.001);\n" \
  "  float f = 1.0 - exp(-4.0 * d * d);\n"                                                       \
  "  return mix(colour, uFogColor, f);\n"                                                        \
  "}\n"

// iModel fills locations 3 to 6, one per column. The capsule push is added before the model
// matrix, so it is scaled and rotated with the shape. With a scale of (2, 1, 1) the first column's
// squared length is 4: a normal's x is divided by 4, then multiplied by 2, ending at half, as a
// stretched surface needs. The 1e-10 floor avoids a division by zero on a flattened axis.
const char* kMeshVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aCapSide;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iParams;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out float vEmissive;
void main() {
  vec3 local = aPosition + vec3(0.0, aCapSide * iParams.x, 0.0);
  vec4 world = iModel * vec4(local, 1.0);
  // Model = translate * rotate * scale: the inverse transpose is the model over the squared scales.
  vec3 scale2 = vec3(dot(iModel[0].xyz, iModel[0].xyz), dot(iModel[1].xyz, iModel[1].xyz),
                     dot(iModel[2].xyz, iModel[2].xyz));
  vNormal = mat3(iModel) * (aNormal / max(scale2, vec3(1e-10)));
  vWorld = world.xyz;
  vColor = iColor;
  vEmissive = iParams.y;
  gl_Position = uViewProjection * world;
}
)";

// An emissive value of 1 replaces the lit colour with the plain one, but fog still applies, so
// glowing shapes fade with distance too.
const char* kMeshFragment = VELLIX_LIGHTING R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in float vEmissive;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  // Flat shapes are seen from both sides: light the side that faces the eye.
  if (dot(n, uEye - vWorld) < 0.0) n = -n;
  vec3 colour = mix(Light(vColor.rgb, n), vColor.rgb, vEmissive);
  fragColor = vec4(Fog(colour, vWorld), vColor.a);
}
)";

const char* kGroundVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iCentreSize;
uniform mat4 uViewProjection;
out vec3 vWorld;
void main() {
  vec3 world = iCentreSize.xyz + aPosition * iCentreSize.w;
  vWorld = world;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The normal is fixed straight up, so the ambient term is wholly its sky tone. Fog grows with the
// square of the distance: with a start of 40 and an end of 150, a point 95 away has d = 0.5 and is
// 63% fog, and one at 150 is 98%.
const char* kGroundFragment = VELLIX_LIGHTING R"(
uniform vec3 uGroundColor;
in vec3 vWorld;
out vec4 fragColor;
void main() {
  fragColor = vec4(Fog(Light(uGroundColor, vec3(0.0, 1.0, 0.0)), vWorld), 1.0);
}
)";

// The sky: one triangle over the whole screen at the far plane, drawn after the opaque passes so only
// the pixels nothing covers pay for it; each pixel's colour from how far above the horizon its view ray
// points. The far point is linear across the screen before its divide, so the vertices give it.
const char* kSkyVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uInverseViewProjection;
out vec4 vFar;
void main() {
  vFar = uInverseViewProjection * vec4(aPosition.xy, 1.0, 1.0);
  // A hair inside the far plane, so clipping never takes it.
  gl_Position = vec4(aPosition.xy, 0.999999, 1.0);
}
)";

// The divide by w must happen per pixel, since only the undivided far point interpolates linearly.
// The full sky colour is reached at ray.y = 0.55, about 33 degrees above the horizon.
const char* kSkyFragment = R"(
uniform vec3 uEye;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uGroundColor;
in vec4 vFar;
out vec4 fragColor;
void main() {
  vec3 ray = normalize(vFar.xyz / vFar.w - uEye);
  vec3 above = mix(uHorizonColor, uSkyColor, smoothstep(0.0, 0.55, ray.y));
  vec3 below = mix(uHorizonColor, uGroundColor, smoothstep(0.0, -0.2, ray.y));
  fragColor = vec4(ray.y >= 0.0 ? above : below, 1.0);
}
)";

// A mesh point 0.5 from the centre lands exactly one radius away and gets a vLocal of length 1,
// which the fragment shader takes as the rim. The lift of 0.02 keeps the disc in front of a ground
// plane at the same height in the depth test.
const char* kShadowVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iCentreRadius;
layout(location = 4) in float iStrength;
uniform mat4 uViewProjection;
out vec2 vLocal;
out float vStrength;
void main() {
  vLocal = aPosition.xz * 2.0;
  vStrength = iStrength;
  vec3 world = iCentreRadius.xyz + vec3(0.0, 0.02, 0.0) + aPosition * (2.0 * iCentreRadius.w);
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Full strength holds to 0.35 of the radius, then fades to nothing at the rim. The colour is
// black, so blending only darkens what lies beneath, by the alpha.
const char* kShadowFragment = R"(in vec2 vLocal;
in float vStrength;
out vec4 fragColor;
void main() {
  float edge = 1.0 - smoothstep(0.35, 1.0, length(vLocal));
  fragColor = vec4(0.0, 0.0, 0.0, vStrength * edge);
}
)";

const char* kParticleVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iPositionSize;
layout(location = 4) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vLocal;
out vec4 vColor;
void main() {
  vLocal = aPosition.xy * 2.0;
  vColor = iColor;
  vec3 world = iPositionSize.xyz + (uCameraRight * aPosition.x + uCameraUp * aPosition.y) * iPositionSize.w;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The quad's corners lie beyond length 1, where alpha is 0; discarding them leaves a round, soft
// sprite.
const char* kParticleFragment = R"(in vec2 vLocal;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float alpha = vColor.a * (1.0 - smoothstep(0.55, 1.0, length(vLocal)));
  if (alpha < 0.01) discard;
  fragColor = vec4(vColor.rgb, alpha);
}
)";

#undef VELLIX_LIGHTING

// Each entry is shader location, float count and byte offset. A mat4 attribute takes four
// locations, so the model is split into columns 16 bytes apart. Locations 0 to 2 belong to the
// vertex data.
std::vector<InstanceAttribute> MeshInstanceLayout() {
  return {{3, 4, offsetof(MeshInstance, model)},      {4, 4, offsetof(MeshInstance, model) + 16},
          {5, 4, offsetof(MeshInstance, model) + 32}, {6, 4, offsetof(MeshInstance, model) + 48},
          {7, 4, offsetof(MeshInstance, color)},      {8, 4, offsetof(MeshInstance, params)}};
}

// The long edge runs along x + y = 2 and so just touches the screen corner (1, 1): one triangle
// covers the whole -1 to 1 square, and clipping drops the rest. The sky shader reads only x and y.
MeshData FullScreenTriangle() {
  MeshData mesh;
  mesh.vertices = {{{-1, -1, 0}, {0, 0, 1}, 0}, {{3, -1, 0}, {0, 0, 1}, 0}, {{-1, 3, 0}, {0, 0, 1}, 0}};
  mesh.indices = {0, 1, 2};
  return mesh;
}

Vec3 Rgb(engine::Color c) {
  return {c.r, c.g, c.b};
}

// Scale of the ground mesh in world units. It must stay well beyond fogEnd, or the edge would
// show.
constexpr float kGroundExtent = 600;
// A hair below the ground height, so a level's own ground plane wins the depth test.
constexpr float kGroundSink = 0.02f;

}  // namespace

SceneRenderer::SceneRenderer(SceneRendererSettings settings) : settings_(settings) {
  static_assert(sizeof(MeshInstance) == 24 * sizeof(float), "instances are uploaded as they are");
  meshShader_ = std::make_unique<ShaderProgram>("mesh", kMeshVertex, kMeshFragment);
  groundShader_ = std::make_unique<ShaderProgram>("ground", kGroundVertex, kGroundFragment);
  shadowShader_ = std::make_unique<ShaderProgram>("shadow", kShadowVertex, kShadowFragment);
  particleShader_ = std::make_unique<ShaderProgram>("particle", kParticleVertex, kParticleFragment);
  skyShader_ = std::make_unique<ShaderProgram>("sky", kSkyVertex, kSkyFragment);
  sky_ = std::make_unique<GpuMesh>(FullScreenTriangle(), std::vector<InstanceAttribute>{}, sizeof(Vec4));
  // The array index is the enum value, which DrawPass uses to pair each batch with its mesh, so
  // kShapeCount must cover every drawn shape.
  for (size_t shape = 0; shape < kShapeCount; ++shape) {
    shapes_[shape] =
        std::make_unique<GpuMesh>(PrimitiveMesh::Build(static_cast<engine::PrimitiveShape>(shape)),
                                  MeshInstanceLayout(), sizeof(MeshInstance));
  }
  ground_ = std::make_unique<GpuMesh>(PrimitiveMesh::Build(engine::PrimitiveShape::Plane),
                                      std::vector<InstanceAttribute>{{3, 4, 0}}, sizeof(Vec4));
  shadowDisc_ =
      std::make_unique<GpuMesh>(PrimitiveMesh::Disc(),
                                std::vector<InstanceAttribute>{{3, 4, offsetof(ShadowBlob, centreRadius)},
                                                               {4, 1, offsetof(ShadowBlob, strength)}},
                                sizeof(ShadowBlob));
  billboard_ =
      std::make_unique<GpuMesh>(PrimitiveMesh::Billboard(),
                                std::vector<InstanceAttribute>{{3, 4, offsetof(ParticleSprite, positionSize)},
                                                               {4, 4, offsetof(ParticleSprite, color)}},
                                sizeof(ParticleSprite));
}

// Defined here because the header only forward-declares GpuMesh and ShaderProgram, and unique_ptr
// needs the complete types to delete them.
SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Draw(const SceneFrame& frame, int viewportWidth, int viewportHeight) {
  drawCalls_ = 0;
  instances_ = 0;
  glViewport(0, 0, viewportWidth, viewportHeight);
  const engine::Color horizon = settings_.horizonColor;
  glClearColor(horizon.r, horizon.g, horizon.b, 1);
  // glClear obeys both the scissor box and the depth mask, so the two must be reset first or part
  // of the last frame would remain.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);

  glEnable(GL_DEPTH_TEST);
  // Less-or-equal lets the sky pass even where its depth rounds to the cleared value of 1.
  glDepthFunc(GL_LEQUAL);
  if (settings_.drawGround) DrawGround(frame);
  DrawPass(frame, RenderPass::Opaque);
  DrawTubes(frame, false);
  DrawPass(frame, RenderPass::Emissive);
  // At the far plane: it fills only what is still at the cleared depth.
  glDepthMask(GL_FALSE);
  if (settings_.drawSky) DrawSky(frame);
  glDepthMask(GL_TRUE);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Blended shapes still test against the solid scene but write no depth, so one drawn early
  // cannot hide another drawn later behind it.
  glDepthMask(GL_FALSE);
  // Shadows go first because they lie on the ground, and see-through shapes and particles must
  // blend over them.
  DrawShadows(frame);
  DrawPass(frame, RenderPass::Transparent);
  DrawTubes(frame, true);
  DrawParticles(frame);

  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glUseProgram(0);
}

// Leaves the program bound, so callers can set further uniforms and draw at once. It serves the
// mesh and ground programs, the two that include the shared lighting block.
void SceneRenderer::SetCommonUniforms(ShaderProgram& program, const SceneFrame& frame) const {
  program.Use();
  program.Set("uViewProjection", frame.projection * frame.view);
  program.Set("uLightDir", frame.lightDirection);
  program.Set("uLightColor", frame.lightColor);
  program.Set("uEye", frame.cameraPosition);
  // Far things melt into the horizon.
  program.Set("uFogColor", Rgb(settings_.horizonColor));
  program.Set("uFogStart", settings_.fogStart);
  program.Set("uFogEnd", settings_.fogEnd);
}

void SceneRenderer::Count(bool drew, size_t instanceCount) {
  if (!drew) return;
  ++drawCalls_;
  instances_ += static_cast<int>(instanceCount);
}

// The ground slides along with the camera unnoticed because it is one plain colour, with no
// pattern to give the movement away.
void SceneRenderer::DrawGround(const SceneFrame& frame) {
  SetCommonUniforms(*groundShader_, frame);
  groundShader_->Set("uGroundColor", Rgb(settings_.groundColor));
  // Centred under the eye and far larger than the fog, so its edge is never seen.
  Vec4 ground(frame.cameraPosition.x, settings_.groundHeight - kGroundSink, frame.cameraPosition.z,
              kGroundExtent);
  Count(ground_->Draw(&ground, 1), 1);
}

void SceneRenderer::DrawSky(const SceneFrame& frame) {
  skyShader_->Use();
  skyShader_->Set("uInverseViewProjection", glm::inverse(frame.projection * frame.view));
  skyShader_->Set("uEye", frame.cameraPosition);
  skyShader_->Set("uSkyColor", Rgb(settings_.skyColor));
  skyShader_->Set("uHorizonColor", Rgb(settings_.horizonColor));
  skyShader_->Set("uGroundColor", Rgb(settings_.groundColor));
  // The sky mesh has no instance attributes; this value only fills the one instance the call asks
  // for.
  const Vec4 unused(0);
  Count(sky_->Draw(&unused, 1), 1);
}

// Draw calls this twice, and a batch matches just one of the calls, so its mesh is uploaded at
// most once a frame. GPU meshes are paired with batches by index alone; because the contents are
// replaced before each draw, it does no harm when a batch changes index between frames.
void SceneRenderer::DrawTubes(const SceneFrame& frame, bool transparent) {
  bool uniformsSet = false;
  for (size_t i = 0; i < frame.tubes.size(); ++i) {
    const TubeBatch& batch = frame.tubes[i];
    if (batch.mesh.indices.empty() || batch.transparent() != transparent) continue;
    if (!uniformsSet) SetCommonUniforms(*meshShader_, frame);
    uniformsSet = true;
    // May add several at once: if the first match is batch 3 and the pool is empty, meshes 0 to 3
    // are made, keeping the indices in step.
    while (tubes_.size() <= i)
      tubes_.push_back(std::make_unique<GpuMesh>(MeshData{}, MeshInstanceLayout(), sizeof(MeshInstance)));
    tubes_[i]->Replace(batch.mesh);
    // The mesh is in world space already: one instance that places it where it is.
    MeshInstance instance;
    instance.model = glm::mat4(1);
    instance.color = batch.color;
    // params.x keeps its default of 0, so no vertex is pushed along y.
    instance.params.y = batch.emissive ? 1.0f : 0.0f;
    Count(tubes_[i]->Draw(&instance, 1), 1);
  }
}

void SceneRenderer::DrawShadows(const SceneFrame& frame) {
  if (frame.shadows.empty()) return;
  shadowShader_->Use();
  shadowShader_->Set("uViewProjection", frame.projection * frame.view);
  Count(shadowDisc_->Draw(frame.shadows.data(), frame.shadows.size()), frame.shadows.size());
}

void SceneRenderer::DrawPass(const SceneFrame& frame, RenderPass pass) {
  SetCommonUniforms(*meshShader_, frame);
  for (size_t shape = 0; shape < kShapeCount; ++shape) {
    const auto kind = static_cast<engine::PrimitiveShape>(shape);
    const RenderBatch& batch = frame.batch(kind, pass);
    // A see-through solid shows only its near side: its far faces would draw a tangle of inner edges.
    const bool cull = pass == RenderPass::Transparent && kind != engine::PrimitiveShape::Plane &&
                      kind != engine::PrimitiveShape::Quad;
    // Nothing in Draw sets the cull face or winding, so this relies on GL's current values for
    // both. Culling goes off again after each shape because flat shapes, tubes and sprites are
    // drawn without it.
    if (cull) glEnable(GL_CULL_FACE);
    Count(shapes_[shape]->Draw(batch.instances.data(), batch.instances.size()), batch.instances.size());
    if (cull) glDisable(GL_CULL_FACE);
  }
}

void SceneRenderer::DrawParticles(const SceneFrame& frame) {
  if (frame.particles.empty()) return;
  particleShader_->Use();
  particleShader_->Set("uViewProjection", frame.projection * frame.view);
  // The camera's axes in the world are the rows of the view's rotation.
  particleShader_->Set("uCameraRight", Vec3(frame.view[0][0], frame.view[1][0], frame.view[2][0]));
  // glm indexes the column first, so stepping the first index with the second held at 1 walks
  // along row 1.
  particleShader_->Set("uCameraUp", Vec3(frame.view[0][1], frame.view[1][1], frame.view[2][1]));
  Count(billboard_->Draw(frame.particles.data(), frame.particles.size()), frame.particles.size());
}

}  // namespace render
