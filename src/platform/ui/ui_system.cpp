/*
 * Places the elements of the canvases and answers pointer and keyboard from what that pass
 * recorded. Layout sorts the canvases, Visit computes each object's rectangle and matrix on the
 * way down, and Emit appends to the draw, hit and focus lists. Later entries lie on top, so hit
 * tests scan from the back. Every layout rebuilds the lists from nothing, and BeginFrame lays out
 * again before it dispatches input, so that hits are tested against current positions. Hit and
 * focus entries hold Refs, since objects may go before the next layout.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/ui/blocker.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace eng {
namespace {

// 2D affine transforms as 3x3 matrices acting on (x, y, 1).
glm::mat3 Local2D(const Transform& t) {
  glm::mat4 m = t.LocalMatrix();
  return glm::mat3(glm::vec3(m[0].x, m[0].y, 0), glm::vec3(m[1].x, m[1].y, 0), glm::vec3(m[3].x, m[3].y, 1));
}

glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1)); }

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The sprite's aspect kept inside rect, anchored at the pivot as the rect is.
glm::vec4 FitAspect(glm::vec4 rect, glm::vec2 pivot, const Sprite& s) {
  float w = rect.z - rect.x, h = rect.w - rect.y;
  if (s.rectPx.z <= 0 || s.rectPx.w <= 0 || w <= 0 || h <= 0) return rect;
  float spriteRatio = s.rectPx.z / s.rectPx.w, rectRatio = w / h;
  // A 200x100 sprite in a 100x100 rectangle has ratio 2 against 1: the width stays, the height
  // becomes 50, and pivot.y 0.5 leaves 25 units below and 25 above.
  if (spriteRatio > rectRatio) {
    float nh = w / spriteRatio;
    rect.y += (h - nh) * pivot.y;
    rect.w = rect.y + nh;
  } else {
    float nw = h * spriteRatio;
    rect.x += (w - nw) * pivot.x;
    rect.z = rect.x + nw;
  }
  return rect;
}

// Sprite pixels count y from the opposite end to v, hence the flip: a 64x64 sprite at (0, 64) of a
// 128x128 texture gives {0, 0.5, 0.5, 0}. Without a usable texture the whole range is returned,
// flipped alike.
glm::vec4 SpriteUv(const Sprite& s) {
  const Texture* t = s.texture.get();
  if (!t || t->widthPx <= 0 || t->heightPx <= 0) return {0, 1, 1, 0};
  float w = float(t->widthPx), h = float(t->heightPx);
  return {s.rectPx.x / w, 1 - s.rectPx.y / h, (s.rectPx.x + s.rectPx.z) / w,
          1 - (s.rectPx.y + s.rectPx.w) / h};
}

// What a component is to the UI, worked out once per registered class: the layout walks
// thousands of components a frame and dynamic casts would dominate it.
enum PartBits : uint8_t { kRect = 1, kImage = 2, kText = 4, kBlocker = 8, kGraphic = 16, kButton = 32, kHandler = 64 };

// The cache relies on components with the same ClassInfo having the same type; one without a
// ClassInfo goes through the dynamic casts on every call. Base classes count too: an Image yields
// kImage | kGraphic, 2 + 16 = 18.
uint8_t PartsOf(Component& c) {
  static std::unordered_map<const ClassInfo*, uint8_t> cache;
  const ClassInfo* info = c.Info();
  if (info)
    if (auto it = cache.find(info); it != cache.end()) return it->second;
  uint8_t bits = (dynamic_cast<RectTransform*>(&c) ? kRect : 0) | (dynamic_cast<Image*>(&c) ? kImage : 0) |
                 (dynamic_cast<Text*>(&c) ? kText : 0) | (dynamic_cast<Blocker*>(&c) ? kBlocker : 0) |
                 (dynamic_cast<Graphic*>(&c) ? kGraphic : 0) | (dynamic_cast<Button*>(&c) ? kButton : 0) |
                 (dynamic_cast<PointerHandler*>(&c) ? kHandler : 0);
  if (info) cache.emplace(info, bits);
  return bits;
}

}  // namespace

struct UiSystem::Parts {
  RectTransform* rect = nullptr;
  Graphic* graphic = nullptr;
  // Bits of the graphic's own class, by which Describe picks Image or Text and can use a static
  // cast.
  uint8_t graphicBits = 0;
  Button* button = nullptr;
};

namespace {
using Parts = UiSystem::Parts;

// The first of each kind, as GetComponent would find them.
Parts PartsOf(const GameObject& o) {
  Parts p;
  for (auto& up : o.Components()) {
    Component& c = *up;
    uint8_t bits = PartsOf(c);
    if (!bits) continue;
    if ((bits & kRect) && !p.rect) p.rect = static_cast<RectTransform*>(&c);
    if ((bits & kGraphic) && !p.graphic) {
      p.graphic = static_cast<Graphic*>(&c);
      p.graphicBits = bits;
    }
    if ((bits & kButton) && !p.button) p.button = static_cast<Button*>(&c);
  }
  return p;
}

// A canvas component that is switched off does not count, so a canvas inside it is laid out as a
// root.
bool HasCanvasAncestor(const GameObject& o) {
  for (GameObject* p = o.Parent(); p; p = p->Parent())
    if (auto* c = p->GetComponent<Canvas>(); c && c->Enabled()) return true;
  return false;
}

}  // namespace

struct UiSystem::Walk {
  const Canvas* canvas;
  glm::mat3 canvasWorld;
  glm::vec4 canvasRect;
  float canvasScale;
  std::vector<Button*> tintingAncestors;  // buttons above whose target graphic is set explicitly
};

UiSystem& UiSystem::Get() { return Engine::Current().GetOrAddSystem<UiSystem>(); }

glm::vec2 UiSystem::ScreenSize() const { return Engine::Current().GetInput().WindowSize(); }

void UiSystem::Register(Canvas& canvas) {
  // Registering again changes nothing, so the first sequence number stays. That number breaks ties
  // between equal sort orders: the canvas registered later draws on top.
  for (auto& e : canvases_)
    if (e.canvas.Get() == &canvas) return;
  canvases_.push_back({Ref<Canvas>(&canvas), nextSequence_++});
  layoutDue_ = true;
}

void UiSystem::Unregister(Canvas& canvas) {
  std::erase_if(canvases_, [&](const CanvasEntry& e) { return !e.canvas || e.canvas.Get() == &canvas; });
}

void UiSystem::BeginFrame() {
  if (layoutDue_) Layout();  // a canvas came since the last layout: place it before it starts
  Input& in = Engine::Current().GetInput();
  bool keys = in.WentDown(Key::NextFocus) || in.WentDown(Key::PreviousFocus) ||
              in.WentDown(Key::Confirm) ||
              (focused_ && (in.WentDown(Key::Up) || in.WentDown(Key::Down) ||
                            in.WentDown(Key::Left) || in.WentDown(Key::Right)));
  if (in.PointerActions().empty() && !keys) return;
  Layout();
  float h = ScreenSize().y;
  for (const PointerAction& a : in.PointerActions()) {
    // The UI counts y from the bottom, so the action's y is flipped: in a window 1080 high, 100
    // becomes 980.
    glm::vec2 p{a.positionPx.x, h - a.positionPx.y};
    if (a.down) PointerDown(p);
    else PointerUp(p);
  }
  if (in.WentDown(Key::NextFocus)) MoveFocus(FocusMove::Next);
  if (in.WentDown(Key::PreviousFocus)) MoveFocus(FocusMove::Previous);
  // Arrows also drive the car: they move the focus only once Tab has chosen a button.
  if (focused_) {
    if (in.WentDown(Key::Up)) MoveFocus(FocusMove::Up);
    if (in.WentDown(Key::Down)) MoveFocus(FocusMove::Down);
    if (in.WentDown(Key::Left)) MoveFocus(FocusMove::Left);
    if (in.WentDown(Key::Right)) MoveFocus(FocusMove::Right);
  }
  if (in.WentDown(Key::Confirm)) PressFocused();
}

void UiSystem::EndFrame() { Layout(); }

void UiSystem::Layout() {
  layoutDue_ = false;
  draw_.clear();
  hits_.clear();
  focus_.clear();
  std::erase_if(canvases_, [](const CanvasEntry& e) { return !e.canvas; });
  std::vector<CanvasEntry> order = canvases_;
  std::stable_sort(order.begin(), order.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
    if (a.canvas->sortOrder != b.canvas->sortOrder) return a.canvas->sortOrder < b.canvas->sortOrder;
    return a.sequence < b.sequence;
  });
  glm::vec2 screen = ScreenSize();
  for (auto& e : order) {
    Canvas* c = e.canvas.Get();
    // A canvas inside another one is laid out as a part of it.
    if (c->IsActiveAndEnabled() && !HasCanvasAncestor(c->gameObject())) LayoutCanvas(*c, screen);
  }
  // A focused button that was hidden, locked or covered by a popup's blocker lets go, so
  // Confirm never presses what the player cannot see.
  if (focused_) {
    auto candidates = FocusCandidates();
    if (std::none_of(candidates.begin(), candidates.end(), [&](const FocusNode& f) { return f.button == focused_; }))
      focused_ = nullptr;
  }
}

void UiSystem::LayoutCanvas(Canvas& canvas, glm::vec2 screen) {
  float scale = canvas.ScaleFactor(screen);
  // The negated test also catches NaN; an unusable factor becomes 1 before the division below.
  if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
  // Canvas units, centred on the canvas's origin: a 1920x1080 screen at scale 2 gives 960x540, so
  // the root rectangle runs from (-480, -270) to (480, 270), and canvasWorld puts its centre at
  // pixel (960, 540).
  glm::vec2 size = screen / scale;
  Walk w{&canvas, glm::mat3(1), glm::vec4(-size / 2.0f, size / 2.0f), scale, {}};
  w.canvasWorld = glm::mat3(glm::vec3(scale, 0, 0), glm::vec3(0, scale, 0), glm::vec3(screen / 2.0f, 1));
  // Scripts that read the canvas's transform see it where it is drawn.
  Transform& t = canvas.transform();
  t.SetPosition({screen / 2.0f, t.Position().z});
  t.SetLocalScale({scale, scale, 1});
  GameObject& root = canvas.gameObject();
  Emit(w, root, PartsOf(root), w.canvasWorld, w.canvasRect);
  for (Transform* child : root.transform().Children())
    Visit(w, child->gameObject(), w.canvasRect, w.canvasWorld);
}

void UiSystem::Visit(Walk& w, GameObject& o, glm::vec4 parentRect, const glm::mat3& parentWorld) {
  // Hidden elements are placed too, so a popup's transform is right the moment it is
  // shown (a slide-in tween reads its start there in the same frame); they draw nothing.
  bool shown = o.ActiveInHierarchy();
  Transform& t = o.transform();
  glm::vec4 rect;  // min x, min y, max x, max y around the own pivot
  Parts parts = PartsOf(o);
  if (RectTransform* rt = parts.rect) {
    glm::vec2 pMin{parentRect.x, parentRect.y}, pSize{parentRect.z - parentRect.x, parentRect.w - parentRect.y};
    // In a parent spanning -200..200 in x, anchors 0 and 1 with sizeDelta -20 give a width of 380;
    // with pivot 0.5 the reference point is 0 and the rectangle spans -190..190.
    glm::vec2 aMin = pMin + pSize * rt->anchorMin, aMax = pMin + pSize * rt->anchorMax;
    glm::vec2 size = aMax - aMin + rt->sizeDelta;
    glm::vec2 ref = aMin + (aMax - aMin) * rt->pivot;
    glm::vec3 local = t.LocalPosition();
    // Before its first layout only a move made after wake-up counts as a script's.
    bool moved = glm::vec2(local) != rt->syncedLocal_ && (rt->laidOut_ || rt->IsAwake());
    // A position other than the one the layout last wrote came from outside. It is turned into an
    // offset from the reference point, so the element stays where it was put: reference 10 and a
    // local x of 35 give 25.
    if (moved) rt->anchoredPosition = glm::vec2(local) - ref;
    glm::vec2 placed = ref + rt->anchoredPosition;
    if (!rt->laidOut_ || glm::vec2(local) != placed) t.SetLocalPosition({placed, local.z});
    // Lets the next layout tell its own write from a script's move.
    rt->syncedLocal_ = placed;
    rt->laidOut_ = true;
    rect = glm::vec4(-rt->pivot * size, (1.0f - rt->pivot) * size);
    rt->rect = {rect.x, rect.y, size.x, size.y};
  } else {
    rect = parentRect;  // a plain object fills its parent
  }
  // The transform is read after the placement above, so the matrix holds the new position.
  glm::mat3 world = parentWorld * Local2D(t);
  if (shown) Emit(w, o, parts, world, rect);
  if (t.ChildCount() == 0) return;
  Button* b = parts.button;
  bool tints = shown && b && b->targetGraphic && b->IsActiveAndEnabled();
  // Push and pop enclose the children's visits, so the list holds just the tinting buttons above
  // the object being visited, the nearest one last.
  if (tints) w.tintingAncestors.push_back(b);
  for (Transform* child : t.Children()) Visit(w, child->gameObject(), rect, world);
  if (tints) w.tintingAncestors.pop_back();
}

void UiSystem::Emit(Walk& w, GameObject& o, const Parts& parts, const glm::mat3& world, glm::vec4 rect) {
  Button* button = parts.button;
  if (button && button->IsActiveAndEnabled()) {
    glm::vec2 centre = Apply(world, {(rect.x + rect.z) / 2, (rect.y + rect.w) / 2});
    // hits_.size() is the index the next hit node will get, so a blocker emitted later has at
    // least that index and FocusCandidates can rule this button out.
    focus_.push_back({Ref<Button>(button), centre, hits_.size()});
  }
  Graphic* g = parts.graphic;
  if (!g || !g->Enabled()) return;
  bool blocker = parts.graphicBits & kBlocker;
  glm::mat3 m = blocker ? w.canvasWorld : world;
  if (blocker) rect = w.canvasRect;
  // An element scaled to nothing (a popup at the start of its scale-in) cannot be hit.
  if ((g->raycastTarget || blocker) && std::fabs(glm::determinant(m)) > 1e-9f)
    hits_.push_back({Ref<GameObject>(&o), glm::inverse(m), rect, blocker});

  UiDrawItem item;
  item.object = &o;
  item.canvasSortOrder = w.canvas->sortOrder;
  item.canvasScale = w.canvasScale;
  item.color = g->color;
  if (Button* owner = TintingButton(w, button, g)) {
    item.look = owner->Look(focused_.Get() == owner);
    item.color = Mul(item.color, owner->Tint(item.look));
  }
  // This may shrink the rectangle to the sprite's aspect. The hit node above keeps the full one,
  // so the empty margins still catch the pointer.
  glm::vec4 drawRect = Describe(item, parts, world, rect);
  item.corners[0] = Apply(m, {drawRect.x, drawRect.y});
  item.corners[1] = Apply(m, {drawRect.z, drawRect.y});
  item.corners[2] = Apply(m, {drawRect.z, drawRect.w});
  item.corners[3] = Apply(m, {drawRect.x, drawRect.w});
  glm::vec2 lo = item.corners[0], hi = item.corners[0];
  for (auto& c : item.corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  item.bounds = {lo, hi};
  draw_.push_back(std::move(item));
}

// The button on the graphic's own object comes first, if it names no target or names this graphic.
// Otherwise ancestors are searched from the nearest outwards, so the inner of two buttons with the
// same target wins.
Button* UiSystem::TintingButton(const Walk& w, Button* own, const Graphic* g) const {
  if (own && own->IsActiveAndEnabled() && (!own->targetGraphic || own->targetGraphic.Get() == g)) return own;
  for (size_t i = w.tintingAncestors.size(); i-- > 0;)
    if (w.tintingAncestors[i]->targetGraphic.Get() == g) return w.tintingAncestors[i];
  return nullptr;
}

glm::vec4 UiSystem::Describe(UiDrawItem& item, const Parts& parts, const glm::mat3& world, glm::vec4 rect) {
  // Pixels per canvas unit, with the scales of all parents in it: at canvas scale 2 inside an
  // element scaled by 0.5 it is 1, and a 14-unit font stays 14 pixels.
  float scaleY = glm::length(glm::vec2(world[1]));
  if (parts.graphicBits & kImage) {
    auto* img = static_cast<Image*>(parts.graphic);
    item.kind = UiDrawItem::Kind::Rect;
    item.sprite = img->sprite;
    item.cornerRadiusPx = img->cornerRadius * scaleY;
    item.shadowPx = img->shadow * scaleY;
    if (img->sprite) {
      item.uv = SpriteUv(*img->sprite);
      if (img->preserveAspect)
        return FitAspect(rect, parts.rect ? parts.rect->pivot : glm::vec2(0.5f), *img->sprite);
    }
  } else if (parts.graphicBits & kText) {
    auto* txt = static_cast<Text*>(parts.graphic);
    item.kind = UiDrawItem::Kind::Text;
    item.text = txt->text;
    item.fontSizePx = txt->fontSize * scaleY;
    item.alignment = txt->alignment;
    item.horizontalOverflow = txt->horizontalOverflow;
    item.verticalOverflow = txt->verticalOverflow;
    item.bold = txt->bold;
    item.font = txt->font;
    item.outlinePx = txt->outline * scaleY;
  }
  return rect;
}

GameObject* UiSystem::HitTest(glm::vec2 p) const {
  for (size_t i = hits_.size(); i-- > 0;) {
    const HitNode& n = hits_[i];
    glm::vec2 l = Apply(n.worldToLocal, p);
    bool inside = l.x >= n.localRect.x && l.x <= n.localRect.z && l.y >= n.localRect.y && l.y <= n.localRect.w;
    if (!inside) continue;
    // Objects may have gone or been hidden since the layout.
    GameObject* o = n.object.Get();
    // A blocker is returned like any other hit, which ends the search before anything below it.
    if (o && o->ActiveInHierarchy()) return o;
  }
  return nullptr;
}

GameObject* UiSystem::HandlerObject(GameObject* hit) const {
  for (GameObject* o = hit; o; o = o->Parent()) {
    for (auto& c : o->Components())
      if ((PartsOf(*c) & kHandler) && c->IsActiveAndEnabled()) return o;
    // The canvas object's own handlers were tried just above; the search does not climb past it.
    if (o->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

namespace {
template <class Fn>
void ForEachHandler(GameObject& o, Fn fn) {
  // Gathered before any call, because a handler may change the object's component list while it
  // would be iterated.
  std::vector<Ref<Component>> handlers;
  for (auto& c : o.Components())
    if (dynamic_cast<PointerHandler*>(c.get())) handlers.emplace_back(c.get());
  // Handlers may deactivate or destroy each other: each is checked when its turn comes.
  for (auto& r : handlers)
    if (Component* c = r.Get(); c && c->IsActiveAndEnabled()) fn(*dynamic_cast<PointerHandler*>(c));
}
}  // namespace

void UiSystem::PointerDown(glm::vec2 p) {
  focused_ = nullptr;  // the pointer takes over from the keyboard
  GameObject* target = HandlerObject(HitTest(p));
  // Stored before the handlers run, so a change they make to the scene cannot leave an older
  // target behind. A press on nothing stores null, and its release then does nothing.
  pressTarget_ = target;
  if (!target) return;
  PointerEventData e{p};
  ForEachHandler(*target, [&](PointerHandler& h) { h.OnPointerDown(e); });
}

// The release goes to the object that took the press, wherever the pointer is by now; the click
// needs the pointer to be over that same object again.
void UiSystem::PointerUp(glm::vec2 p) {
  GameObject* target = pressTarget_.Get();
  pressTarget_ = nullptr;
  if (!target) return;
  PointerEventData e{p};
  ForEachHandler(*target, [&](PointerHandler& h) { h.OnPointerUp(e); });
  if (HandlerObject(HitTest(p)) == target)
    ForEachHandler(*target, [&](PointerHandler& h) { h.OnPointerClick(e); });
}

void UiSystem::Click(glm::vec2 p) {
  PointerDown(p);
  PointerUp(p);
}

// No hit test is made, so a blocker does not stop it and pressTarget_ stays as it was. When a
// handler destroys the object, keep turns null and the remaining events are dropped.
void UiSystem::Tap(GameObject& object) {
  Ref<GameObject> keep(&object);
  PointerEventData e{};
  ForEachHandler(object, [&](PointerHandler& h) { h.OnPointerDown(e); });
  if (keep) ForEachHandler(object, [&](PointerHandler& h) { h.OnPointerUp(e); });
  if (keep) ForEachHandler(object, [&](PointerHandler& h) { h.OnPointerClick(e); });
}

std::vector<UiSystem::FocusNode> UiSystem::FocusCandidates() const {
  size_t floor = 0;  // buttons below the topmost blocker cannot take the focus
  for (size_t i = hits_.size(); i-- > 0;)
    if (hits_[i].blocker && hits_[i].object && hits_[i].object->ActiveInHierarchy()) {
      // A blocker at hit index 5 sets the floor to 6. A button recorded with 5 or less was emitted
      // before it or shares its object, so it is left out.
      floor = i + 1;
      break;
    }
  std::vector<FocusNode> out;
  for (auto& f : focus_)
    if (f.button && f.button->IsPressable() && f.hitIndex >= floor) out.push_back(f);
  return out;
}

void UiSystem::SetFocus(Button* button) { focused_ = button; }

void UiSystem::MoveFocus(FocusMove move) {
  std::vector<FocusNode> c = FocusCandidates();
  if (c.empty()) {
    focused_ = nullptr;
    return;
  }
  auto current = std::find_if(c.begin(), c.end(), [&](const FocusNode& f) { return f.button == focused_; });
  if (current == c.end()) {
    focused_ = (move == FocusMove::Previous ? c.back() : c.front()).button;
    return;
  }
  size_t i = size_t(current - c.begin());
  if (move == FocusMove::Next) {
    focused_ = c[(i + 1) % c.size()].button;
    return;
  }
  if (move == FocusMove::Previous) {
    // Adding the size first keeps the unsigned index from going below zero: with 4 buttons, index
    // 0 leads to 3 % 4 = 3.
    focused_ = c[(i + c.size() - 1) % c.size()].button;
    return;
  }
  glm::vec2 dir = move == FocusMove::Up ? glm::vec2(0, 1)
                  : move == FocusMove::Down ? glm::vec2(0, -1)
                  : move == FocusMove::Left ? glm::vec2(-1, 0) : glm::vec2(1, 0);
  // Nearest button ahead, counting sideways distance double so rows and columns win.
  float best = std::numeric_limits<float>::max();
  const FocusNode* pick = nullptr;
  for (auto& f : c) {
    glm::vec2 d = f.centre - current->centre;
    float along = glm::dot(d, dir);
    // Leaves out the current button itself and those behind it or level with it in this direction.
    if (along <= 0.5f) continue;
    float side = std::fabs(d.x * dir.y - d.y * dir.x);
    // Moving right, a button 100 pixels away and 10 off the row scores 120 and beats one 60 away
    // and 40 off, which scores 140.
    float score = along + 2 * side;
    if (score < best) {
      best = score;
      pick = &f;
    }
  }
  if (pick) focused_ = pick->button;
}

bool UiSystem::PressFocused() {
  Button* b = focused_.Get();
  if (!b || !b->IsPressable()) return false;
  Tap(b->gameObject());
  return true;
}

}  // namespace eng
