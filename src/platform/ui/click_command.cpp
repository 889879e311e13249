// The runner's `click PATH`: presses the button at an object path, looked up in the
// active scene and then among the persistent objects, as a tap on it would.

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/run_script.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"

namespace eng {
namespace {

GameObject* FindAnyByPath(const std::string& path) {
  SceneManager& scenes = Engine::Current().Scenes();
  if (Scene* s = scenes.Active())
    if (GameObject* o = s->FindByPath(path)) return o;
  return scenes.Persistent().FindByPath(path);
}

void RunClick(const RunScript::Line& l) {
  const std::string& path = l.args[0];
  GameObject* o = FindAnyByPath(path);
  Button* b = o ? o->GetComponent<Button>() : nullptr;
  if (!b) {
    Log::Warning(Str("click: no button at '", path, "'"));
    return;
  }
  if (!o->ActiveInHierarchy() || !b->Enabled()) {
    Log::Warning(Str("click: button '", path, "' not pressed: hidden"));
    return;
  }
  if (!b->interactable) {
    Log::Warning(Str("click: button '", path, "' not pressed: not interactable"));
    return;
  }
  Log::Info(Str("click: pressed '", path, "'"));
  UiSystem::Get().Tap(*o);
}

}  // namespace
}  // namespace eng

ENG_REGISTER_SCRIPT_COMMAND("click", eng::ArgCount(1), eng::RunClick)
