/*
 * Holds a process-wide table of named commands and plays a timed script against it. Parse turns
 * text into lines, looking up and checking each command as it goes, so commands must be registered
 * before a script is read. RunDue then walks the lines with a cursor that only moves forward until
 * the next Parse. RunCommand uses the same table but skips the timeline.
 */
#include "platform/engine/run_script.h"

#include <fstream>
#include <map>
#include <sstream>

#include "platform/engine/log.h"
#include "platform/engine/parse_number.h"

namespace eng {
namespace {

struct Command {
  RunScript::Checker check;
  RunScript::Runner run;
};

// A function-local static is built on first use, so registrations from static initialisers in
// other source files work in whatever order those run.
std::map<std::string, Command>& Commands() {
  static std::map<std::string, Command> commands;
  return commands;
}

}  // namespace

// Registering a name again replaces the earlier entry.
void RunScript::RegisterCommand(std::string name, Checker check, Runner run) {
  Commands()[std::move(name)] = {std::move(check), std::move(run)};
}

bool RunScript::IsRegistered(const std::string& name) { return Commands().count(name) != 0; }

std::string RunScript::RunCommand(const std::string& command, const std::vector<std::string>& args) {
  auto it = Commands().find(command);
  if (it == Commands().end()) return "unknown command '" + command + "'";
  // number and seconds stay 0 and text stays empty here, so a checker or runner cannot count on
  // them.
  Line line;
  line.command = command;
  line.args = args;
  if (it->second.check)
    if (std::string why = it->second.check(line); !why.empty()) return why;
  if (it->second.run) it->second.run(line);
  return "";
}

RunScript::Checker ArgCount(size_t n) {
  return [n](const RunScript::Line& l) -> std::string {
    if (l.args.size() == n) return "";
    return "'" + l.command + "' takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s");
  };
}

RunScript::Checker ArgRange(size_t min, size_t max) {
  return [min, max](const RunScript::Line& l) -> std::string {
    if (l.args.size() >= min && l.args.size() <= max) return "";
    return "'" + l.command + "' takes " + std::to_string(min) + " to " + std::to_string(max) + " arguments";
  };
}

bool RunScript::Load(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read script " + path;
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), error);
}

// Starts over from an empty script. On failure, the lines accepted before the bad one stay in
// lines_.
bool RunScript::Parse(const std::string& text, std::string& error) {
  lines_.clear();
  next_ = 0;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  double last = 0;
  while (std::getline(in, raw)) {
    ++number;
    // Without a '#', find gives npos and substr keeps the whole line. A '#' inside a word cuts
    // too: "5 say a#b" leaves the argument "a".
    std::string body = raw.substr(0, raw.find('#'));
    std::istringstream words(body);
    std::string timeText;
    // Blank and comment-only lines are skipped but still counted, so error numbers match the text.
    if (!(words >> timeText)) continue;
    Line line;
    line.number = number;
    line.text = raw;
    if (!ParseNumber(timeText, line.seconds) || line.seconds < 0) {
      error = "line " + std::to_string(number) + ": bad time '" + timeText + "'";
      return false;
    }
    if (!(words >> line.command)) {
      error = "line " + std::to_string(number) + ": a command must follow the time";
      return false;
    }
    for (std::string w; words >> w;) line.args.push_back(w);
    auto it = Commands().find(line.command);
    if (it == Commands().end()) {
      error = "line " + std::to_string(number) + ": unknown command '" + line.command + "'";
      return false;
    }
    if (it->second.check) {
      std::string why = it->second.check(line);
      if (!why.empty()) {
        error = "line " + std::to_string(number) + ": " + why;
        return false;
      }
    }
    // RunDue stops at the first line not yet due, so times must be in order. Equal times pass: 2,
    // 2, 5 is fine, 2, 1 is not.
    if (line.seconds < last) {
      error = "line " + std::to_string(number) + ": times must not go backwards";
      return false;
    }
    last = line.seconds;
    lines_.push_back(std::move(line));
  }
  return true;
}

void RunScript::RunDue(double unscaledNow) {
  // The small margin absorbs rounding: a line at 0.8 still runs when the clock reads
  // 0.7999999999999999.
  while (next_ < lines_.size() && lines_[next_].seconds <= unscaledNow + 1e-9) {
    // The cursor moves before the command runs, so Done() is already true inside the last line's
    // runner.
    const Line& l = lines_[next_++];
    Log::Info(Str("script: line ", l.number, ": ", l.command,
                  l.args.empty() ? "" : " ", [&] {
                    std::string a;
                    for (size_t i = 0; i < l.args.size(); ++i) a += (i ? " " : "") + l.args[i];
                    return a;
                  }()));
    auto it = Commands().find(l.command);
    if (it != Commands().end() && it->second.run) it->second.run(l);
  }
}

}  // namespace eng
