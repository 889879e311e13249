// Every screen of the game laid out at the window shapes players have, from 4:3 to a
// phone's 20:9: whatever is drawn lies inside the window, no two controls overlap, and
// no free text sits on a control. A failure names the screen, the size and the objects.

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "frontend_fixture.h"
#include "platform/ui/blocker.h"
#include "platform/ui/ui_system.h"

namespace {

// Window size in physical pixels; the row is printed and named by these two numbers, so two rows
// must not be equal.
struct WindowShape {
  int widthPx, heightPx;
};
// Each shape is run with each screen, so a new row adds one test per screen. 16:9 and 20:9 both
// come at two sizes (1600/720 and 2400/1080 are both 20:9), so a layout that depends on pixel size
// and not only on the ratio is caught too.
const WindowShape kShapes[] = {{1024, 768}, {1280, 720}, {1600, 720}, {1920, 1080}, {2400, 1080}};

// GoogleTest finds PrintTo by argument lookup and uses it in failure messages; without it a plain
// struct is printed as raw bytes.
void PrintTo(const WindowShape& s, std::ostream* os) { *os << s.widthPx << "x" << s.heightPx; }

// Declared ahead because ScreenCase takes a reference to the fixture, while the fixture's
// parameter type needs ScreenCase complete.
class ScreenLayout;
struct ScreenCase {
  const char* name;
  const char* scene;
  // Null means the screen is checked as it opens; the test looks before calling.
  std::function<void(ScreenLayout&)> setUp;  ///< after the scene's first frame
  /// Objects parked outside the window on purpose (a panel waiting to slide in).
  std::vector<std::string> parked = {};
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

// Builds the path from the object up to its root by putting each parent's name in front: Popup,
// then RatePopup/Popup, and so on. Null gives an empty string.
std::string PathOf(const eng::GameObject* o) {
  std::string path;
  for (; o; o = o->Parent()) path = path.empty() ? o->Name() : o->Name() + "/" + path;
  return path;
}

// An object counts as within itself, which the overlap checks below rely on to skip an object
// paired with itself.
bool IsWithin(const eng::GameObject* o, const eng::GameObject* ancestor) {
  for (; o; o = o->Parent())
    if (o == ancestor) return true;
  return false;
}

// Boxes are left, top, right, bottom in pixels. (0,0,100,40) and (90,30,150,80) share 10 by 10, so
// 100. Both sides must be tested for sign: for boxes apart in both directions w and h are negative
// and their product would look like an overlap.
float OverlapArea(glm::vec4 a, glm::vec4 b) {
  float w = std::min(a.z, b.z) - std::max(a.x, b.x), h = std::min(a.w, b.w) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

class ScreenLayout : public FrontendTest,
                     public ::testing::WithParamInterface<std::tuple<ScreenCase, WindowShape>> {
 public:
  /// An object by path, active or not: the first part names a root the scene shows.
  eng::GameObject* FindAny(const std::string& path) {
    // A path with no slash leaves slash at npos, so the whole path is the root's name and the loop
    // is skipped.
    size_t slash = path.find('/');
    eng::GameObject* o = eng::GameObject::Find(path.substr(0, slash));
    while (o && slash != std::string::npos) {
      // For "A/B/C" the first round has slash 1 and next 3, so part is one character from index 2,
      // "B". The last part has no next slash and takes the rest.
      size_t next = path.find('/', slash + 1);
      std::string part = path.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1);
      eng::GameObject* found = nullptr;
      // Walks the child list directly so that hidden children are found as well. If two children
      // share a name, the later one is taken.
      for (eng::Transform* c : o->transform().Children())
        if (c->gameObject().Name() == part) found = &c->gameObject();
      o = found;
      slash = next;
    }
    // A wrong path is recorded as a failure here and null is returned, so callers still have to
    // check the result.
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  void Show(const std::string& path) {
    if (eng::GameObject* o = FindAny(path)) o->SetActive(true);
  }
  // Taps through the UI system and steps one frame, so the effect of one press is in place before
  // the next. The ASSERT leaves only this method: the screen's test goes on with the failure
  // recorded.
  void Press(const std::string& path) {
    eng::GameObject* o = FindAny(path);
    ASSERT_NE(o, nullptr);
    eng::UiSystem::Get().Tap(*o);
    engine.StepFrames(1);
  }
  // Public, like the methods above, because the set-up lambdas in kScreens are not members of the
  // fixture.
  void Store(const std::string& key, int value) { eng::Settings::SetInt(key, value); }
  void Reopen(const std::string& scene) { Open(scene); }
};

// One visible thing of the top layer. draw points into the draw list, so an Item must not outlive
// that list.
struct Item {
  const eng::UiDrawItem* draw;
  const eng::GameObject* control;  // the button it is, or belongs to (null: none)
};

TEST_P(ScreenLayout, FitsTheWindowWithoutOverlaps) {
  const auto& [screen, shape] = GetParam();
  UseGameBuild();
  // The size is set before the scene opens, so its first frame is already laid out for this shape.
  engine.GetInput().SetWindowSize({shape.widthPx, shape.heightPx});
  Open(screen.scene);
  if (screen.setUp) screen.setUp(*this);
  engine.StepFrames(90);  // popups and slides settle
  eng::UiSystem& ui = eng::UiSystem::Get();
  // Laid out once more so that the draw list read below matches the state after the last frame.
  ui.Layout();

  const auto& list = ui.DrawList();
  std::vector<const eng::GameObject*> parked;
  // A parked path that is not found adds null, which the filter below has to test for.
  for (auto& p : screen.parked) parked.push_back(FindAny(p));
  // What lies under the topmost blocker cannot be reached; only the top layer must be free of overlaps.
  size_t top = 0;
  // Keeps the last blocker in drawing order, the one on top. With no blocker top stays 0 and the
  // whole list is checked.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].object && list[i].object->GetComponent<eng::Blocker>()) top = i;

  std::vector<Item> items;
  std::vector<const eng::UiDrawItem*> controls;
  std::ostringstream faults;
  const glm::vec2 size(shape.widthPx, shape.heightPx);
  for (size_t i = 0; i < list.size(); ++i) {
    const eng::UiDrawItem& d = list[i];
    // Leaves out what a player cannot see: entries without an object, colours under 2% opacity and
    // empty texts.
    if (!d.object || d.color.a < 0.02f || (d.kind == eng::UiDrawItem::Kind::Text && d.text.empty())) continue;
    if (std::any_of(parked.begin(), parked.end(), [&](auto* p) { return p && IsWithin(d.object, p); })) continue;
    // Half a pixel is allowed for rounding: in a 1280 wide window a right edge at 1280.4 passes
    // and one at 1280.6 is reported.
    const float slack = 0.5f;
    if (d.bounds.x < -slack || d.bounds.y < -slack || d.bounds.z > size.x + slack || d.bounds.w > size.y + slack)
      faults << "  off-screen: " << PathOf(d.object) << " [" << d.bounds.x << ", " << d.bounds.y << ", "
             << d.bounds.z << ", " << d.bounds.w << "]\n";
    // Comes after the window check on purpose: things under a blocker must still fit the window,
    // but may overlap.
    if (i < top) continue;
    const eng::GameObject* control = nullptr;
    // Climbs to the nearest button that is active and enabled, so a label gets its button as
    // control. A disabled button does not count as one.
    for (const eng::GameObject* o = d.object; o && !control; o = o->Parent())
      if (auto* b = o->GetComponent<eng::Button>(); b && b->IsActiveAndEnabled()) control = o;
    // Only what the button's own object draws stands for its area; its labels and icons are kept
    // as items but not as controls.
    if (control == d.object) controls.push_back(&d);
    items.push_back({&d, control});
  }
  // Takes each pair once. Nested buttons are skipped, and so is a button that draws two entries.
  // An overlap must exceed one square pixel, so buttons that share an edge pass.
  for (size_t a = 0; a < controls.size(); ++a)
    for (size_t b = a + 1; b < controls.size(); ++b)
      if (!IsWithin(controls[a]->object, controls[b]->object) && !IsWithin(controls[b]->object, controls[a]->object) &&
          OverlapArea(controls[a]->bounds, controls[b]->bounds) > 1)
        faults << "  controls overlap: " << PathOf(controls[a]->object) << " and " << PathOf(controls[b]->object) << "\n";
  for (const Item& t : items) {
    if (t.draw->kind != eng::UiDrawItem::Kind::Text) continue;
    for (const eng::UiDrawItem* c : controls) {
      // Text may lie on the button it belongs to, and text of an outer button may lie on a button
      // nested in it.
      if (IsWithin(t.draw->object, c->object) || (t.control && IsWithin(c->object, t.control))) continue;
      if (OverlapArea(t.draw->bounds, c->bounds) > 1)
        faults << "  text on a control: " << PathOf(t.draw->object) << " on " << PathOf(c->object) << "\n";
    }
  }
  // Faults are gathered first so that one failure lists all of them for this screen and size.
  EXPECT_TRUE(faults.str().empty()) << screen.name << " at " << shape.widthPx << "x" << shape.heightPx << ":\n"
                                    << faults.str();
}

// Must stay above kScreens: the parked path there is put together while the table is initialised,
// in order of definition.
const std::string kAd = "AdScript/AdCanvas/";

const ScreenCase kScreens[] = {
    {"BootLoading", "Boot", nullptr},
    {"PrivacyNotice", "Boot", [](ScreenLayout& t) { t.Show(kAd + "PrivacyPopup"); }},
    {"MenuAdvert", "Boot", [](ScreenLayout& t) { t.Show(kAd + "MenuAd"); }},
    {"InternalAdvert", "Boot", [](ScreenLayout& t) { t.Show(kAd + "InternalAdPopup"); }},
    {"MoreGamesPopup", "Boot", [](ScreenLayout& t) { t.Show(kAd + "MoreGamesPopup"); }},
    {"RateBeforeStars", "Boot", [](ScreenLayout& t) { t.Show(kAd + "RatePopup"); }},
    {"RateAfterLowStars", "Boot",
     [](ScreenLayout& t) {
       // The popup has to be active before one of its stars is pressed.
       t.Show(kAd + "RatePopup");
       t.Press(kAd + "RatePopup/Popup/Stars/StarBtn2");
     }},
    {"RateAfterHighStars", "Boot",
     [](ScreenLayout& t) {
       t.Show(kAd + "RatePopup");
       t.Press(kAd + "RatePopup/Popup/Stars/StarBtn5");
     }},
    {"SharePopup", "Boot", [](ScreenLayout& t) { t.Show(kAd + "SharePopup"); }},
    {"GiftButton", "Boot", [](ScreenLayout& t) { t.Show(kAd + "FreeGiftPopUp"); },
     {kAd + "FreeGiftPopUp/Popup"}},
    {"GiftPanel", "Boot",
     [](ScreenLayout& t) {
       // Unlike GiftButton this case parks nothing: once the button is pressed, the panel must
       // have come to rest inside the window.
       t.Show(kAd + "FreeGiftPopUp");
       t.Press(kAd + "FreeGiftPopUp/FreeGiftBtn");
     }},
    {"ExitPage", "Boot", [](ScreenLayout& t) { t.Show(kAd + "ExitPopUp"); }},
    {"Menu", "MenuScene", nullptr},
    {"Settings", "MenuScene", [](ScreenLayout& t) { t.Press("Canvas/MenuPage/SettingsBtn"); }},
    {"ShowroomFirstCar", "CarSelection", nullptr},
    {"ShowroomLockedCar", "CarSelection", [](ScreenLayout& t) { t.Press("Canvas/NextBtn"); }},
    {"ShowroomLastCar", "CarSelection",
     [](ScreenLayout& t) {
       // Four steps from the first of five cars reach the last.
       for (int i = 0; i < 4; ++i) t.Press("Canvas/NextBtn");
     }},
    {"ShowroomUnlockNotice", "CarSelection", [](ScreenLayout& t) { t.Show("Canvas/UnlockNotice"); }},
    {"LevelGridFirstLevel", "LevelSelection", nullptr},
    {"LevelGridFull", "LevelSelection",
     [](ScreenLayout& t) {
       // The scene is already open when this runs, so it is opened again to build the grid from
       // the stored value.
       t.Store("isLevelUnlocked", 10);
       t.Reopen("LevelSelection");
     }},
    {"LevelGridUnlockNotice", "LevelSelection",
     [](ScreenLayout& t) {
       t.Store("isLevelUnlocked", 10);
       t.Reopen("LevelSelection");
       // Shown after the reopening, which replaces the scene's objects.
       t.Show("Canvas/UnlockNotice");
     }},
    {"Level", "GameScene", nullptr},
    {"PreFailPage", "GameScene", [](ScreenLayout& t) { t.Show("UI/PreFailPage"); }},
    {"PausePage", "GameScene", [](ScreenLayout& t) { t.Press("UI/PauseBtn"); }},
    {"LevelComplete", "LevelComplete", nullptr},
    {"LevelFail", "LevelFail", nullptr},
    {"AdkitTestPages", "AdkitTestPages", nullptr},
};

// Gives names such as Menu_1024x768. GoogleTest wants them unique and made of letters, digits and
// underscores, so a screen's name must have no spaces or dashes.
std::string CaseName(const ::testing::TestParamInfo<std::tuple<ScreenCase, WindowShape>>& info) {
  const auto& [screen, shape] = info.param;
  return std::string(screen.name) + "_" + std::to_string(shape.widthPx) + "x" + std::to_string(shape.heightPx);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenLayout,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(kShapes)), CaseName);

}  // namespace
