#pragma once
// The UI of the current engine: layout of every canvas, the draw list, hit testing, the
// pointer's down/up/click dispatch and keyboard focus between buttons. Added on first
// use; lays out at the start of the frame (before input is dispatched) and at its end
// (after scene loads, before the renderer draws).

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw_list.h"

namespace eng {

enum class FocusMove { Next, Previous, Up, Down, Left, Right };

class UiSystem : public System {
 public:
  /// The current engine's UI system, created on first use.
  static UiSystem& Get();

  int Order() const override { return -100; }  // before the renderer's EndFrame
  void BeginFrame() override;
  void EndFrame() override;

  /// Screen size in pixels: the input model's window size.
  glm::vec2 ScreenSize() const;
  /// Recomputes every rectangle, the draw list and the hit list.
  void Layout();
  /// The items of the last layout, in drawing order.
  const std::vector<UiDrawItem>& DrawList() const { return draw_; }

  /// The topmost element under a screen point that catches the pointer (active, a
  /// raycast target, not behind a blocker), or nullptr.
  GameObject* HitTest(glm::vec2 screenPx) const;
  /// Pointer presses in screen pixels (origin bottom-left), as the input model reports them.
  void PointerDown(glm::vec2 screenPx);
  void PointerUp(glm::vec2 screenPx);
  /// Down and up at one point.
  void Click(glm::vec2 screenPx);
  /// A tap on an object wherever it is drawn: its pointer handlers get down, up and click.
  void Tap(GameObject& object);

  Button* Focused() const { return focused_.Get(); }
  void SetFocus(Button* button);
  /// Moves the focus; from no focus, Next/Previous pick the first/last button.
  void MoveFocus(FocusMove move);
  /// Presses the focused button; false when there is none or it is not pressable.
  bool PressFocused();

  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);

 private:
  struct HitNode {
    Ref<GameObject> object;
    glm::mat3 worldToLocal;
    glm::vec4 localRect;  // min x, min y, max x, max y
    bool blocker;
  };
  struct FocusNode {
    Ref<Button> button;
    glm::vec2 centre;
    size_t hitIndex;  // hit nodes before it are drawn below it
  };
  struct Walk;
 public:
  struct Parts;  // the UI components of one object

 private:
  void LayoutCanvas(Canvas& canvas, glm::vec2 screen);
  void Visit(Walk& w, GameObject& o, glm::vec4 parentRect, const glm::mat3& parentWorld);
  void Emit(Walk& w, GameObject& o, const Parts& parts, const glm::mat3& world, glm::vec4 rect);
  /// The button whose look tints graphic g (its own object's, or an ancestor's target).
  Button* TintingButton(const Walk& w, Button* own, const Graphic* g) const;
  /// Fills the image or text part of an item; returns the rectangle to draw.
  static glm::vec4 Describe(UiDrawItem& item, const Parts& parts, const glm::mat3& world, glm::vec4 rect);
  std::vector<FocusNode> FocusCandidates() const;
  GameObject* HandlerObject(GameObject* hit) const;

  struct CanvasEntry {
    Ref<Canvas> canvas;
    uint64_t sequence;
  };
  std::vector<CanvasEntry> canvases_;
  uint64_t nextSequence_ = 0;
  std::vector<UiDrawItem> draw_;
  std::vector<HitNode> hits_;
  std::vector<FocusNode> focus_;
  Ref<GameObject> pressTarget_;
  Ref<Button> focused_;
  bool layoutDue_ = false;
};

}  // namespace eng
