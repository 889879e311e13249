/*
 * Turns pointer clicks into calls, some bound by name in JSON and some added from code. Parsing
 * checks class, method and argument against the registry at once but leaves the target object to a
 * deferred lookup, which fills the handle that Invoke reads. A click goes through Press, which
 * stops unless the button is pressable, then runs the shared feedback, the bound calls and the
 * listeners in that order. The held flag affects only the look.
 */
#include "platform/ui/button.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace eng {
namespace {

// One callback shared by all buttons, built on first use, so it can be set at any point of
// start-up.
std::function<void()>& PressFeedback() {
  static std::function<void()> feedback;
  return feedback;
}

}  // namespace

bool BoundCall::Invoke() const {
  GameObject* o = target.Get();
  if (!o) {
    Log::Warning(Str("button: the object '", targetPath, "' of ", component, ".", method, " is gone"));
    return false;
  }
  Component* c = o->GetComponent(component);
  // Looked up by name at each press, so a component removed since loading gives a warning, not a
  // call through a stale pointer.
  const MethodInfo* m = c && c->Info() ? c->Info()->FindMethod(method) : nullptr;
  if (!m) {
    Log::Warning(Str("button: '", targetPath, "' has no ", component, " for ", method));
    return false;
  }
  m->call(*c, arg);
  return true;
}

bool FieldTraits<BoundCall>::Parse(const Json& j, BoundCall& out, FieldContext& ctx) {
  if (!j.is_object()) return ctx.Fail("expected a bound call {\"target\", \"component\", \"method\", \"arg\"}");
  for (auto& [key, value] : j.items())
    if (key != "target" && key != "component" && key != "method" && key != "arg")
      return ctx.Fail("unknown key '" + key + "' in a bound call");
  if (!j.contains("component") || !j["component"].is_string() || !j.contains("method") ||
      !j["method"].is_string())
    return ctx.Fail("a bound call needs \"component\" and \"method\" texts");
  out.component = j["component"].get<std::string>();
  out.method = j["method"].get<std::string>();
  const ClassInfo* info = Registry::Instance().Find(out.component);
  if (!info) return ctx.Fail("unknown component class '" + out.component + "'");
  const MethodInfo* m = info->FindMethod(out.method);
  if (!m) return ctx.Fail("'" + out.component + "' has no method '" + out.method + "'");
  // A missing arg is passed on as JSON null, leaving the method's declared argument type to decide
  // whether that will do.
  const Json none;
  if (!JsonToMethodArg(m->arg, j.contains("arg") ? j["arg"] : none, out.arg))
    return ctx.Fail("bad argument for " + out.component + "." + out.method);
  if (j.contains("target") && !j["target"].is_string() && !j["target"].is_null())
    return ctx.Fail("a bound call's target is an object path");
  out.targetPath = j.contains("target") && j["target"].is_string() ? j["target"].get<std::string>() : ".";
  // The lookup writes through this pointer later, so `out` must stay at its address until then;
  // growing a vector that holds it would break that.
  BoundCall* slot = &out;
  ctx.ResolveLater(out.targetPath, [slot](GameObject* target, std::string& error) {
    if (!target) {
      error = "a bound call's target '" + slot->targetPath + "' is missing";
      return false;
    }
    if (!target->GetComponent(slot->component)) {
      error = "object '" + target->transform().Path() + "' has no " + slot->component + " for " + slot->method;
      return false;
    }
    slot->target = target;
    return true;
  });
  return true;
}

void Button::AddListener(std::function<void()> fn, Component* owner) {
  // The flag tells a listener that never had an owner from one whose owner is gone; the handle is
  // empty in both cases.
  listeners_.push_back({std::move(fn), Ref<Component>(owner), owner != nullptr});
}

void Button::SetPressFeedback(std::function<void()> feedback) { PressFeedback() = std::move(feedback); }

bool Button::IsPressable() const { return interactable && IsActiveAndEnabled(); }

bool Button::Press() {
  if (!IsPressable()) return false;
  if (PressFeedback()) PressFeedback()();
  // Copies: a call may change this button's lists or destroy it.
  auto calls = onClick;
  auto listeners = listeners_;
  for (auto& c : calls) c.Invoke();
  // The owner is tested just before each call, so a listener whose owner an earlier call destroyed
  // is skipped, while one removed during the press still runs from the copy.
  for (auto& l : listeners)
    if (!l.hasOwner || l.owner) l.fn();
  return true;
}

Graphic* Button::TargetGraphic() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return gameObject().GetComponent<Graphic>();
}

// Disabled wins over held, and held over focus, so a button held while not interactable still
// shows Disabled.
ButtonLook Button::Look(bool focused) const {
  if (!interactable) return ButtonLook::Disabled;
  if (held_) return ButtonLook::Pressed;
  return focused ? ButtonLook::Focused : ButtonLook::Normal;
}

Color Button::Tint(ButtonLook look) const {
  switch (look) {
    case ButtonLook::Disabled: return disabledColor;
    case ButtonLook::Pressed: return pressedColor;
    case ButtonLook::Focused: return focusedColor;
    default: return normalColor;
  }
}

void Button::OnPointerDown(const PointerEventData&) { held_ = true; }
void Button::OnPointerUp(const PointerEventData&) { held_ = false; }
void Button::OnPointerClick(const PointerEventData&) { Press(); }

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::Button, "Button", [](eng::ClassBuilder<eng::Button>& c) {
  c.Field("interactable", &eng::Button::interactable)
      .Field("onClick", &eng::Button::onClick)
      .Field("targetGraphic", &eng::Button::targetGraphic)
      .Field("normalColor", &eng::Button::normalColor)
      .Field("focusedColor", &eng::Button::focusedColor)
      .Field("pressedColor", &eng::Button::pressedColor)
      .Field("disabledColor", &eng::Button::disabledColor);
})
