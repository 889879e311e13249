// Script commands served by the engine core: call, key, pause, resume, quit, memory.

#include <unistd.h>

#include <fstream>

#include "platform/engine/app.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/run_script.h"
#include "platform/engine/scene.h"

namespace eng {
namespace {

// Returns the first active and enabled component of that registered class, or null. The persistent
// objects are searched only when the active scene holds no match.
Component* FindActiveComponent(const std::string& className) {
  Engine& e = Engine::Current();
  Component* found = nullptr;
  auto search = [&](const Scene& s) {
    s.ForEachObject([&](GameObject& o) {
      // The walk goes on after a match, so later objects are skipped here; otherwise the last
      // match would replace the first.
      if (found || !o.ActiveInHierarchy()) return;
      for (auto& c : o.Components())
        if (c->ClassName() == className && c->IsActiveAndEnabled()) {
          found = c.get();
          return;
        }
    });
  };
  if (Scene* s = e.Scenes().Active()) search(*s);
  if (!found) search(e.Scenes().Persistent());
  return found;
}

// Checks a call line against the registered classes, so no live object is needed. An empty result
// means the line is good; other text is the error. RunCall depends on this check, as it uses the
// dot and the method without testing them again.
std::string CheckCall(const RunScript::Line& l) {
  if (l.args.empty() || l.args.size() > 2) return "'call' takes Class.Method and an optional argument";
  const std::string& target = l.args[0];
  // The first dot splits the target: "GameManager.Pause" has it at 11, giving class "GameManager"
  // and method "Pause".
  size_t dot = target.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == target.size())
    return "'call' needs Class.Method, got '" + target + "'";
  const ClassInfo* info = Registry::Instance().Find(target.substr(0, dot));
  if (!info) return "unknown component class '" + target.substr(0, dot) + "'";
  const MethodInfo* m = info->FindMethod(target.substr(dot + 1));
  if (!m) return "'" + info->name + "' has no method '" + target.substr(dot + 1) + "'";
  MethodArg arg;
  // A left-out argument is parsed as empty text, so the method's argument kind decides whether
  // that is acceptable.
  if (!ParseMethodArg(m->arg, l.args.size() == 2 ? l.args[1] : "", arg))
    return "bad argument for " + target;
  return "";
}

void RunCall(const RunScript::Line& l) {
  const std::string& target = l.args[0];
  size_t dot = target.find('.');
  std::string cls = target.substr(0, dot), method = target.substr(dot + 1);
  Component* c = FindActiveComponent(cls);
  // A known class may still have no active instance when the line runs, which the check cannot
  // foresee; the call is then skipped with a warning.
  if (!c) {
    Log::Warning("script: no active " + cls + " for call " + target);
    return;
  }
  const MethodInfo* m = c->Info()->FindMethod(method);
  MethodArg arg;
  ParseMethodArg(m->arg, l.args.size() == 2 ? l.args[1] : "", arg);
  m->call(*c, arg);
}

std::string CheckKey(const RunScript::Line& l) {
  if (l.args.size() != 1) return "'key' takes one key name";
  // Keep these names in step with kMap in RunKey: a name found only here would pass the check and
  // then tap nothing.
  static const char* kKeys[] = {"back", "up", "down", "left", "right", "space", "c", "enter", "tab", "p"};
  for (const char* k : kKeys)
    if (l.args[0] == k) return "";
  return "unknown key '" + l.args[0] + "'";
}

void RunKey(const RunScript::Line& l) {
  static const std::pair<const char*, Key> kMap[] = {
      {"back", Key::Back},       {"up", Key::Up},         {"down", Key::Down},
      {"left", Key::Left},       {"right", Key::Right},   {"space", Key::Handbrake},
      {"c", Key::CameraView},    {"enter", Key::Confirm}, {"tab", Key::NextFocus},
      {"p", Key::Pause}};
  for (auto& [name, key] : kMap)
    if (l.args[0] == name) Engine::Current().GetInput().TapKey(key);
}

// The process's resident memory from /proc, for long runs that watch for growth.
void RunMemory(const RunScript::Line&) {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = -1;
  if (!(statm >> pages >> resident)) {
    Log::Warning("memory: cannot read /proc/self/statm");
    return;
  }
  // statm counts in pages, so the figure is multiplied by the page size in kB: 2500 pages of 4096
  // bytes give 2500 * 4 = 10000 kB.
  Log::Info(Str("memory: resident ", resident * (sysconf(_SC_PAGESIZE) / 1024), " kB"));
}

}  // namespace
}  // namespace eng

// Each command is registered with its argument check first and the function that carries it out
// second.
ENG_REGISTER_SCRIPT_COMMAND("memory", eng::ArgCount(0), eng::RunMemory)
ENG_REGISTER_SCRIPT_COMMAND("call", eng::CheckCall, eng::RunCall)
ENG_REGISTER_SCRIPT_COMMAND("key", eng::CheckKey, eng::RunKey)
ENG_REGISTER_SCRIPT_COMMAND("pause", eng::ArgCount(0),
                            [](const eng::RunScript::Line&) { eng::Engine::Current().SetPaused(true); })
ENG_REGISTER_SCRIPT_COMMAND("resume", eng::ArgCount(0),
                            [](const eng::RunScript::Line&) { eng::Engine::Current().SetPaused(false); })
ENG_REGISTER_SCRIPT_COMMAND("quit", eng::ArgCount(0), [](const eng::RunScript::Line&) { eng::App::Quit(); })
