/*
 * Builds small canvases with the shared fixture and checks where elements are drawn, which control
 * a pointer or key reaches, and what the draw list holds. Layout turns anchors and sizes into
 * screen rectangles, and the hit tests and the draw list rest on those, so a test lays out again,
 * through Ui() or a frame step, after it changes the tree. Canvas points count from the canvas
 * centre, screen points from the bottom left and window pixels from the top left. Clicks are
 * either given straight to the UI system or sent through the engine's input and handled in the
 * next frame.
 */
#include "platform/ui/ui_system.h"

#include "platform/engine/input.h"
#include "platform/tween/tween.h"
#include "platform/ui/blocker.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace eng::testing {
namespace {

// Gives the first item drawn for the object, or null if it draws nothing. The pointer leads into
// the system's own list, so use it before the next layout.
const UiDrawItem* ItemOf(const UiSystem& ui, const GameObject* o) {
  for (auto& item : ui.DrawList())
    if (item.object == o) return &item;
  return nullptr;
}

// Bounds are left, bottom, right, top in screen pixels. The assertion on a null item leaves only
// this helper; the calling test records the failure and goes on.
void ExpectBounds(const UiDrawItem* item, glm::vec4 expected) {
  ASSERT_TRUE(item);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(item->bounds[i], expected[i], 1e-2) << "component " << i;
}

TEST_F(UiTest, LayoutScalesTheReferenceCanvasToTheScreenAndFollowsAnchors) {
  engine.GetInput().SetWindowSize({1280, 720});
  GameObject* btn = Element("Play", {0, -300}, {400, 120});
  GameObject* panel = Element("Panel", {0, 0}, {0, 0});
  auto* prt = panel->GetComponent<RectTransform>();
  // With a size of 0, the panel is exactly as large as the area its anchors span: 1280 x 360
  // pixels.
  prt->anchorMin = {0, 0};
  prt->anchorMax = {1, 0.5f};  // the lower half
  prt->pivot = {0, 0};
  GameObject* corner = Element("Corner", {-10, -10}, {100, 50}, &panel->transform());
  auto* crt = corner->GetComponent<RectTransform>();
  // Both anchors and the pivot sit at the top right, so the offset of -10 is the gap between the
  // corner's edge and the panel's edge. Its parent ends at (1280, 360), which makes the right edge
  // 1280 - 10 * s.
  crt->anchorMin = crt->anchorMax = {1, 1};
  crt->pivot = {1, 1};

  UiSystem& ui = Ui();
  float s = 720.0f / 1080.0f;
  // The scale is 2/3. The centre lies 300 units below the middle, at 360 - 200 = 160, and half the
  // height is 40 pixels, so y runs from 120 to 200.
  ExpectBounds(ItemOf(ui, btn), {640 - 200 * s, 360 - 360 * s, 640 + 200 * s, 360 - 240 * s});
  ExpectBounds(ItemOf(ui, panel), {0, 0, 1280, 360});
  ExpectBounds(ItemOf(ui, corner), {1280 - 110 * s, 360 - 60 * s, 1280 - 10 * s, 360 - 10 * s});
  // The transform reads where the element is: the pivot relative to the parent's pivot.
  EXPECT_EQ(btn->transform().LocalPosition(), glm::vec3(0, -300, 0));
  // The world position is in screen pixels, while the local one above stays in canvas units.
  EXPECT_NEAR(btn->transform().Position().y, 360 - 300 * s, 1e-3);
}

TEST_F(UiTest, TweensOfTheTransformMoveAndScaleTheDrawnElement) {
  GameObject* gift = Element("Gift", {0, -900}, {200, 100});
  // Lays out first, so the transform already holds y = -900 when the move reads its start.
  Ui();
  Tween::MoveLocalY(gift, 0, 0.3f).SetEase(Ease::Linear);
  Tween::Scale(gift, glm::vec3(2, 2, 1), 0.3f).SetEase(Ease::Linear);
  // 18 frames of 1/60 s are the full 0.3 s of both tweens.
  engine.StepFrames(18);
  UiSystem& ui = Ui();
  ExpectBounds(ItemOf(ui, gift), {960 - 200, 540 - 100, 960 + 200, 540 + 100});
  // The move was made on the transform, yet it is carried back into the anchored position. Without
  // that, the next layout would put the gift back at -900.
  EXPECT_EQ(gift->GetComponent<RectTransform>()->anchoredPosition, glm::vec2(0, 0));
}

TEST_F(UiTest, HiddenPanelsArePlacedSoASlideInStartsFromTheirLaidOutPlace) {
  // As a scene file makes it: inactive from the start, components never woken.
  GameObject* gift = GameObject::Create("GiftPanel", &canvasObject->transform());
  gift->SetActive(false);
  // Layout sets x and y only; the z of 5 must survive it.
  gift->transform().SetLocalPosition({0, 0, 5});
  auto* rt = gift->AddComponent<RectTransform>();
  rt->anchoredPosition = {0, -900};
  gift->AddComponent<Image>();
  engine.StepFrames(1);
  EXPECT_EQ(gift->transform().LocalPosition(), glm::vec3(0, -900, 5));
  EXPECT_EQ(Ui().DrawList().size(), 0u);

  gift->SetActive(true);
  Tween::MoveLocalY(gift, 0, 0.3f).SetEase(Ease::Linear);
  engine.StepFrames(9);
  // 9 frames are half of 0.3 s, so the slide is half-way from -900. Had the hidden panel not been
  // placed, the tween would have started at 0 and not moved at all.
  EXPECT_NEAR(gift->transform().LocalPosition().y, -450, 1e-2);
  // The last 50 is half the height of the rect, whose size is left at its default here.
  EXPECT_NEAR(Ui().DrawList().at(0).bounds.y, 540 - 450 - 50, 1e-2);
}

TEST_F(UiTest, ClicksGoToTheTopmostActiveControlAndNonInteractableOnesSwallowThem) {
  int below = 0, above = 0, other = 0;
  Button* low = CountingButton("Low", {0, 0}, {200, 200}, below);
  Button* high = CountingButton("High", {50, 0}, {200, 200}, above);  // later sibling: on top
  GameObject* overlay = GameObject::Create("Overlay");
  Canvas* top = overlay->AddComponent<Canvas>();
  CountingButton("Other", {-80, 0}, {40, 40}, other, &overlay->transform());
  UiSystem& ui = Ui();

  // Low spans x -100 to 100 and High -50 to 150, so 60 lies in both. The next point, -80, lies in
  // Low and Other but not in High.
  ui.Click(Screen({60, 0}));   // over both: the later sibling is on top
  ui.Click(Screen({-80, 0}));  // the canvas made later draws over the first one
  EXPECT_EQ(above, 1);
  EXPECT_EQ(other, 1);
  EXPECT_EQ(below, 0);

  top->sortOrder = -1;  // the overlay goes under the main canvas
  Ui().Click(Screen({-80, 0}));
  EXPECT_EQ(below, 1);
  EXPECT_EQ(other, 1);

  high->gameObject().SetActive(false);
  Ui().Click(Screen({60, 0}));
  EXPECT_EQ(below, 2);

  high->gameObject().SetActive(true);
  // The disabled button still takes the hit: neither counter moves, so the click does not fall
  // through to Low.
  high->interactable = false;
  Ui().Click(Screen({60, 0}));
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 2);

  // A graphic that is no raycast target lets the pointer through.
  high->gameObject().GetComponent<Image>()->raycastTarget = false;
  Ui().Click(Screen({60, 0}));
  EXPECT_EQ(below, 3);

  // Neither does one scaled to nothing, wherever the pointer is.
  high->gameObject().GetComponent<Image>()->raycastTarget = true;
  high->interactable = true;
  high->transform().SetLocalScale(glm::vec3(0));
  Ui().Click(Screen({60, 0}));
  // No control lies at this point. High is interactable again, so a collapsed rectangle that
  // matched every point would show up here as a second press of it.
  Ui().Click(Screen({-900, 500}));
  EXPECT_EQ(below, 4);
  EXPECT_EQ(above, 1);
  (void)low;
}

TEST_F(UiTest, ABlockerStopsThePointerAndTheFocusBelowIt) {
  int behind = 0, onPopup = 0;
  CountingButton("Behind", {-500, 0}, {200, 200}, behind);
  GameObject* popup = GameObject::Create("Popup", &canvasObject->transform());
  popup->AddComponent<Blocker>()->color = {0, 0, 0, 0.6f};
  // A child of the blocker's object, so it is drawn after the blocker and stays in reach, while
  // Behind is covered.
  CountingButton("Ok", {0, 0}, {200, 100}, onPopup, &popup->transform());
  UiSystem& ui = Ui();
  ui.Click(Screen({-500, 0}));
  ui.Click(Screen({0, 0}));
  EXPECT_EQ(behind, 0);
  EXPECT_EQ(onPopup, 1);
  ui.MoveFocus(FocusMove::Next);
  // Ok is the only button in reach, so the second step comes round to it again.
  ui.MoveFocus(FocusMove::Next);
  ASSERT_TRUE(ui.Focused());
  EXPECT_EQ(ui.Focused()->gameObject().Name(), "Ok");
  // The blocker draws over the whole canvas.
  ExpectBounds(ItemOf(ui, popup), {0, 0, 1920, 1080});

  popup->SetActive(false);
  Ui().Click(Screen({-500, 0}));
  EXPECT_EQ(behind, 1);

  // A popup that opens over the focused button takes the focus away from it.
  ui.MoveFocus(FocusMove::Next);
  ASSERT_TRUE(ui.Focused());
  EXPECT_EQ(ui.Focused()->gameObject().Name(), "Behind");
  popup->SetActive(true);
  // The layout inside Ui() takes the reopened popup into account before the key press is tried;
  // Behind had the focus until then and must not be pressed.
  EXPECT_FALSE(Ui().PressFocused());
  EXPECT_EQ(behind, 1);
}

// Adds one letter per event, so the log shows both which events arrived and their order: d for
// down, u for up, c for click.
struct Recorder : Component, PointerHandler {
  std::string log;
  void OnPointerDown(const PointerEventData&) override { log += "d"; }
  void OnPointerUp(const PointerEventData&) override { log += "u"; }
  void OnPointerClick(const PointerEventData&) override { log += "c"; }
};

TEST_F(UiTest, PointerInputFromTheWindowIsDispatchedInOrderWithinAFrame) {
  int presses = 0;
  Button* b = CountingButton("Btn", {0, 0}, {200, 200}, presses);
  auto* rec = b->gameObject().AddComponent<Recorder>();
  // The label lies on top and has no handler of its own, so the events must climb to the button's
  // object for the recorder and the press count to see them.
  GameObject* label = Element("Label", {0, 0}, {100, 40}, &b->transform());  // a child takes the hit
  (void)label;
  engine.StepFrames(1);
  Input& in = engine.GetInput();
  // Window pixels: origin top-left, y down; (960, 540) is the centre either way.
  in.SetPointer({960, 540}, true);
  // Press and release both arrive before the frame runs. Looking only at the final state of the
  // pointer would show it up and lose the click, so both changes have to be remembered until the
  // frame handles them.
  in.SetPointer({960, 540}, false);
  EXPECT_TRUE(in.PointerWentDown());
  EXPECT_TRUE(in.PointerWentUp());
  engine.StepFrames(1);
  EXPECT_FALSE(in.PointerWentDown());
  EXPECT_EQ(rec->log, "duc");
  EXPECT_EQ(presses, 1);

  // Released elsewhere: up but no click.
  in.SetPointer({960, 540}, true);
  engine.StepFrames(1);
  EXPECT_TRUE(b->IsHeld());
  // The up event goes to the control that took the down, although the pointer is no longer over
  // it.
  in.SetPointer({10, 10}, false);
  engine.StepFrames(1);
  EXPECT_EQ(rec->log, "ducdu");
  EXPECT_EQ(presses, 1);

  // The y axis is flipped: a control in the top strip is hit near window row 0.
  int top = 0;
  CountingButton("Top", {0, 500}, {100, 60}, top);
  // Gives the new button a frame to be laid out before the pointer arrives.
  engine.StepFrames(1);
  // The button spans canvas y 470 to 530, which is screen y 1010 to 1070 and window rows 10 to 70,
  // so row 20 hits it. Without the flip, row 20 would be near the bottom.
  in.SetPointer({960, 20}, true);
  in.SetPointer({960, 20}, false);
  engine.StepFrames(1);
  EXPECT_EQ(top, 1);
}

TEST_F(UiTest, KeyboardFocusCyclesPressableButtonsAndConfirmPressesIt) {
  int a = 0, b = 0, c = 0;
  CountingButton("A", {-300, 0}, {100, 100}, a);
  Button* bb = CountingButton("B", {0, 0}, {100, 100}, b);
  CountingButton("C", {300, 0}, {100, 100}, c);
  CountingButton("Under", {0, -300}, {100, 100}, c);
  bb->interactable = false;
  engine.StepFrames(1);
  Input& in = engine.GetInput();
  // Runs one frame per key, so each tap is handled before the focus is read.
  auto tap = [&](Key k) {
    in.TapKey(k);
    engine.StepFrames(1);
  };
  EXPECT_FALSE(UiSystem::Get().Focused());
  tap(Key::Right);  // arrows alone do not take the focus (they drive the car)
  EXPECT_FALSE(UiSystem::Get().Focused());
  tap(Key::NextFocus);
  EXPECT_EQ(UiSystem::Get().Focused()->gameObject().Name(), "A");
  tap(Key::NextFocus);
  EXPECT_EQ(UiSystem::Get().Focused()->gameObject().Name(), "C");  // B is not interactable
  tap(Key::PreviousFocus);
  EXPECT_EQ(UiSystem::Get().Focused()->gameObject().Name(), "A");
  tap(Key::Right);
  EXPECT_EQ(UiSystem::Get().Focused()->gameObject().Name(), "C");
  tap(Key::Down);
  EXPECT_EQ(UiSystem::Get().Focused()->gameObject().Name(), "Under");
  // Under is equally far from A and C, so Up may lead to either. The focus is checked only after
  // Left, which ends at A from both.
  tap(Key::Up);
  tap(Key::Left);
  EXPECT_EQ(UiSystem::Get().Focused()->gameObject().Name(), "A");
  tap(Key::Confirm);
  EXPECT_EQ(a, 1);
  const UiDrawItem* item = ItemOf(Ui(), &UiSystem::Get().Focused()->gameObject());
  ASSERT_TRUE(item);
  EXPECT_EQ(item->look, ButtonLook::Focused);
}

TEST_F(UiTest, ThePressFeedbackRunsBeforeTheCallsOfEachPressAndNotForRefusedOnes) {
  std::vector<std::string> order;
  int presses = 0;
  Button* b = CountingButton("B", {0, 0}, {100, 100}, presses);
  b->AddListener([&] { order.push_back("listener"); });
  Button::SetPressFeedback([&] { order.push_back("feedback"); });
  EXPECT_TRUE(b->Press());
  b->interactable = false;
  EXPECT_FALSE(b->Press());
  // The feedback is static and shared by the buttons, and the lambda refers to this test's local
  // list. It has to be cleared before the list goes out of scope; the press after it shows that a
  // button works without feedback.
  Button::SetPressFeedback(nullptr);
  b->interactable = true;
  EXPECT_TRUE(b->Press());
  // The first press gives feedback and then listener, the refused one nothing, and the last one
  // only listener.
  EXPECT_EQ(order, (std::vector<std::string>{"feedback", "listener", "listener"}));
  EXPECT_EQ(presses, 2);
}

TEST_F(UiTest, TheDrawListCarriesSpritesTextsAndButtonLooksInOrder) {
  auto tex = std::make_shared<Texture>();
  tex->widthPx = 200;
  tex->heightPx = 100;
  tex->rgba.assign(200 * 100 * 4, 255);
  GameObject* pic = Element("Pic", {0, 0}, {400, 400});
  Image* img = pic->GetComponent<Image>();
  img->sprite = Sprite::Whole(tex, {0.5f, 0.5f});
  img->sprite->rectPx = {100, 50, 100, 50};  // the top-right quarter
  img->preserveAspect = true;
  img->color = {1, 0, 0, 0.5f};
  GameObject* label = GameObject::Create("Label", &pic->transform());
  auto* txt = label->AddComponent<Text>();
  txt->text = "Play";
  txt->fontSize = 48;
  txt->alignment = TextAnchor::MiddleCenter;
  Button* off = Element("Off", {0, 300}, {100, 100})->AddComponent<Button>();
  off->interactable = false;
  // Half the reference size, so the scale is 0.5: the 400 unit square becomes 200 pixels and the
  // font size 48 becomes 24.
  engine.GetInput().SetWindowSize({960, 540});

  UiSystem& ui = Ui();
  // A parent comes before its child, and the child before the parent's next sibling. The button
  // and its image share one item.
  ASSERT_EQ(ui.DrawList().size(), 3u);
  const UiDrawItem& p = ui.DrawList()[0];
  EXPECT_EQ(p.object, pic);
  EXPECT_EQ(p.kind, UiDrawItem::Kind::Rect);
  ExpectBounds(&p, {480 - 100, 270 - 50, 480 + 100, 270 + 50});  // 2:1 inside a square, half scale
  // The sprite rect counts from the bottom of the texture, v from the top. The left edge is 100 /
  // 200 = 0.5 and the right 1; the bottom edge is 1 - 50 / 100 = 0.5 and the top 0.
  EXPECT_EQ(p.uv, glm::vec4(0.5f, 0.5f, 1.0f, 0.0f));
  EXPECT_EQ(p.color, (Color{1, 0, 0, 0.5f}));
  const UiDrawItem& t = ui.DrawList()[1];
  EXPECT_EQ(t.kind, UiDrawItem::Kind::Text);
  EXPECT_EQ(t.text, "Play");
  EXPECT_NEAR(t.fontSizePx, 24, 1e-3);
  // The label follows the parent's full 200 pixel square, not the 200x100 area that the picture
  // was narrowed to.
  ExpectBounds(&t, {480 - 100, 270 - 100, 480 + 100, 270 + 100});  // fills its parent
  const UiDrawItem& d = ui.DrawList()[2];
  EXPECT_EQ(d.look, ButtonLook::Disabled);
  EXPECT_EQ(d.color, off->disabledColor);
}

}  // namespace
}  // namespace eng::testing
