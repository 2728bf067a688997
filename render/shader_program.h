// ShaderProgram: a linked GLSL vertex + fragment program with cached uniform locations. Compile and link
// failures throw std::runtime_error with the driver's log (a front-end start-up error, not a frame error).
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
