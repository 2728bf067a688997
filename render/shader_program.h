// ShaderProgram: a linked GLSL vertex + fragment program with cached uniform locations. Sources are
// written once for both kinds of context, without a #version line: the prelude for the current context
// goes in front at load (GLSL 3.30 core on desktop OpenGL, GLSL ES 3.00 with high precision on OpenGL ES).
// Compile and link failures throw std::runtime_error with the driver's log (a front-end start-up error, not
// a frame error).
#pragma once

#include <glm/mat4x4.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/math.h"

namespace render {

class ShaderProgram {
 public:
  ShaderProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  /// The #version (and precision) lines for a desktop or an ES context.
  static const char* Prelude(bool gles);
  /// Whether the current context is OpenGL ES.
  static bool ContextIsEs();

  void Use() const;
  void Set(const char* uniform, const glm::mat4& value);
  void Set(const char* uniform, engine::Vec3 value);
  void Set(const char* uniform, engine::Vec4 value);
  void Set(const char* uniform, float value);

 private:
  int Location(const char* uniform);

  std::string name_;
  unsigned program_ = 0;
  std::unordered_map<std::string, int> locations_;
};

}  // namespace render
