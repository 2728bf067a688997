/*
 * Builds a GL program from two sources and feeds its uniforms. The constructor compiles each stage
 * through Compile, links them, and throws with the text from InfoLog if a step fails. Afterwards
 * callers bind with Use and then call Set, which finds the uniform through the Location cache. A
 * GL context must be current throughout; Compile also asks it which prelude to prepend.
 */
#include "render/shader_program.h"

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <vector>

#include "render/gl.h"

namespace render {
namespace {

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the terminating zero and is 0 when there is no log, so at least one
  // zeroed char is kept and data() still ends properly.
  std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
  if (program)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

GLuint Compile(std::string_view name, GLenum stage, const char* source) {
  GLuint shader = glCreateShader(stage);
  // GLSL wants #version first, so the prelude leads the two strings that GL joins.
  const char* parts[] = {ShaderProgram::Prelude(ShaderProgram::ContextIsEs()), source};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    std::string log = InfoLog(shader, false);
    glDeleteShader(shader);
    throw std::runtime_error("render: shader '" + std::string(name) + "' does not compile: " + log);
  }
  return shader;
}

}  // namespace

const char* ShaderProgram::Prelude(bool gles) {
  return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

bool ShaderProgram::ContextIsEs() {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return version && std::string_view(version).starts_with("OpenGL ES");
}

ShaderProgram::ShaderProgram(std::string_view name, const char* vertexSource, const char* fragmentSource)
    : name_(name) {
  GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  // While attached, the shaders are only marked for deletion; they go with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    std::string log = InfoLog(program_, true);
    // A throwing constructor never reaches the destructor, so the program is deleted here.
    glDeleteProgram(program_);
    throw std::runtime_error("render: shader '" + name_ + "' does not link: " + log);
  }
}

ShaderProgram::~ShaderProgram() {
  glDeleteProgram(program_);
}

void ShaderProgram::Use() const {
  glUseProgram(program_);
}

int ShaderProgram::Location(const char* uniform) {
  auto found = locations_.find(uniform);
  if (found != locations_.end()) return found->second;
  int location = glGetUniformLocation(program_, uniform);
  // A name the program lacks is cached as -1 too, and GL ignores uniform writes to location -1.
  locations_.emplace(uniform, location);
  return location;
}

void ShaderProgram::Set(const char* uniform, const glm::mat4& value) {
  // glUniform calls write to the bound program, so Use must come first. glm is already
  // column-major, hence no transpose.
  glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* uniform, engine::Vec3 value) {
  glUniform3f(Location(uniform), value.x, value.y, value.z);
}
void ShaderProgram::Set(const char* uniform, engine::Vec4 value) {
  glUniform4f(Location(uniform), value.x, value.y, value.z, value.w);
}
void ShaderProgram::Set(const char* uniform, float value) {
  glUniform1f(Location(uniform), value);
}

}  // namespace render
