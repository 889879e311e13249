#pragma once
// A pressable UI control. Its onClick list holds calls bound in the scene file (object,
// component class, method, optional argument), checked against the registry when the
// scene loads; code can add listeners too. A press reaches them only while the button is
// active, enabled and interactable.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/registry.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"

namespace eng {

/// One call bound to a button: {"target": "Path", "component": "MenuScene",
/// "method": "PlayBtnClicked", "arg": 1}; no target means the button's own object.
struct BoundCall {
  Ref<GameObject> target;
  std::string targetPath;  ///< as written, for log lines
  std::string component;
  std::string method;
  MethodArg arg;

  /// Calls it; false (with a warning line) when the object or component is gone.
  bool Invoke() const;
};

template <>
struct FieldTraits<BoundCall> {
  static bool Parse(const Json& j, BoundCall& out, FieldContext& ctx);
};

/// How the renderer should show a button.
enum class ButtonLook : uint8_t { None, Normal, Focused, Pressed, Disabled };

class Button : public Component, public PointerHandler {
 public:
  bool interactable = true;
  std::vector<BoundCall> onClick;
  /// The graphic tinted by the look; the own object's image or text when unset.
  Ref<Graphic> targetGraphic;
  Color normalColor{1, 1, 1, 1};
  Color focusedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  /// A code listener; skipped once `owner` (when given) is destroyed.
  void AddListener(std::function<void()> fn, Component* owner = nullptr);
  void RemoveAllListeners() { listeners_.clear(); }

  /// What every press does before its calls run (in the game: the click sound). The runner
  /// installs it, so that the UI needs no sound; a bare engine's presses are silent.
  static void SetPressFeedback(std::function<void()> feedback);

  /// Active in the hierarchy, enabled and interactable.
  bool IsPressable() const;
  /// Runs the bound calls, then the listeners; false and nothing runs when not pressable.
  bool Press();
  /// The pointer went down on it and has not been released yet.
  bool IsHeld() const { return held_; }
  Graphic* TargetGraphic() const;
  ButtonLook Look(bool focused) const;
  Color Tint(ButtonLook look) const;

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;
  void OnDisable() override { held_ = false; }

 private:
  struct Listener {
    std::function<void()> fn;
    Ref<Component> owner;
    bool hasOwner;
  };
  std::vector<Listener> listeners_;
  bool held_ = false;
};

}  // namespace eng
