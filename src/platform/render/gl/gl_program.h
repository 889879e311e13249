#pragma once
// A linked GLSL program and its uniform locations (GL back end only).

#include <epoxy/gl.h>
#include <string>
#include <unordered_map>

namespace eng::gl {

class Program {
 public:
  Program() = default;
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  /// Compiles and links; false with the driver's log in error.
  bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
  void Use() const { glUseProgram(id_); }
  /// -1 for a name the program does not use.
  GLint Uniform(const char* name);
  GLuint Id() const { return id_; }

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace eng::gl
