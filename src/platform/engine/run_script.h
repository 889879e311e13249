#pragma once
// The runner's timed script: lines "SECONDS COMMAND [ARGS]", '#' starts a comment.
// Layers register the commands they serve; a line is checked when the script is read,
// and carried out at the first frame at or after its time.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/macros.h"

namespace eng {

class RunScript {
 public:
  struct Line {
    int number = 0;
    double seconds = 0;
    std::string command;
    std::vector<std::string> args;
    std::string text;
  };
  /// Checks a line's arguments; returns "" when fine, else the reason.
  using Checker = std::function<std::string(const Line&)>;
  /// Carries out a line on the main thread.
  using Runner = std::function<void(const Line&)>;

  static void RegisterCommand(std::string name, Checker check, Runner run);
  static bool IsRegistered(const std::string& name);
  /// Checks and carries out one registered command now, as a script line would (for
  /// drivers that decide on the fly); returns "" when it ran, else the reason it did not.
  static std::string RunCommand(const std::string& command, const std::vector<std::string>& args);

  /// Reads a script; false with "line N: reason" in error.
  bool Load(const std::string& path, std::string& error);
  bool Parse(const std::string& text, std::string& error);
  /// Runs every line due at unscaledNow.
  void RunDue(double unscaledNow);
  bool Done() const { return next_ >= lines_.size(); }
  const std::vector<Line>& Lines() const { return lines_; }

 private:
  std::vector<Line> lines_;
  size_t next_ = 0;
};

/// Checker helper: exactly n arguments.
RunScript::Checker ArgCount(size_t n);
/// Checker helper: between min and max arguments.
RunScript::Checker ArgRange(size_t min, size_t max);

}  // namespace eng

/// Registers a script command from a source file's static initialiser.
#define ENG_REGISTER_SCRIPT_COMMAND(Name, Check, Run)                             \
  namespace {                                                                     \
  [[maybe_unused]] const bool ENG_CONCAT(kScriptCommand_, __LINE__) = [] {        \
    ::eng::RunScript::RegisterCommand(Name, Check, Run);                          \
    return true;                                                                  \
  }();                                                                            \
  }
