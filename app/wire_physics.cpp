// Wires the physics layer into the runner: --autopilot and the script's "autopilot on|off"
// and "drive THROTTLE STEER" commands.

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/parse_number.h"
#include "platform/engine/run_script.h"
#include "platform/vehicle/autopilot.h"
#include "wiring.h"

namespace {

// Leaves out untouched on failure; both ends of the range, -1 and 1, are accepted.
bool ParseAxis(const std::string& s, float& out) {
  float v = 0;
  if (!eng::ParseNumber(s, v) || v < -1.0f || v > 1.0f) return false;
  out = v;
  return true;
}

// An empty string means the line is accepted; other text is the error message.
std::string CheckAutopilot(const eng::RunScript::Line& l) {
  if (l.args.size() != 1 || (l.args[0] != "on" && l.args[0] != "off")) return "'autopilot' takes on or off";
  return "";
}

void RunAutopilot(const eng::RunScript::Line& l) {
  bool on = l.args[0] == "on";
  eng::Autopilot::SetAllEnabled(on);
  eng::Log::Info(std::string("autopilot ") + (on ? "on" : "off"));
}

std::string CheckDrive(const eng::RunScript::Line& l) {
  float v;
  if (l.args.size() != 2 || !ParseAxis(l.args[0], v) || !ParseAxis(l.args[1], v))
    return "'drive' takes THROTTLE and STEER, each from -1 to 1";
  return "";
}

// Relies on CheckDrive having accepted the line: it indexes both arguments without a size test and
// ignores ParseAxis's results.
void RunDrive(const eng::RunScript::Line& l) {
  float throttle = 0, steer = 0;
  ParseAxis(l.args[0], throttle);
  ParseAxis(l.args[1], steer);
  eng::Engine::Current().GetInput().SetDriveAxes(throttle, steer);
}

}  // namespace

// Each command pairs its check with its run function, and the run functions depend on that check
// for argument count and range.
ENG_REGISTER_SCRIPT_COMMAND("autopilot", CheckAutopilot, RunAutopilot)
ENG_REGISTER_SCRIPT_COMMAND("drive", CheckDrive, RunDrive)

app::WireResult app::WirePhysics(eng::Engine&, const eng::RunOptions& options) {
  // Set in both directions, so a run without the flag explicitly starts with the autopilot off.
  eng::Autopilot::SetAllEnabled(options.autopilot);
  return std::nullopt;
}
