// UI components as scene files declare them: fields, sprites and bound calls.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/engine/app.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/image/png_encoder.h"
#include "platform/image/texture_loader.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace eng {
namespace {

// Records each bound call with its argument turned into text, so one comparison covers which
// methods ran, in what order and with which converted values. The three methods cover no argument,
// an int and a string.
class ClickTarget : public Component {
 public:
  std::vector<std::string> calls;
  void Hit() { calls.push_back("Hit"); }
  void Level(int n) { calls.push_back("Level " + std::to_string(n)); }
  void Named(std::string s) { calls.push_back("Named " + s); }
};

}  // namespace
}  // namespace eng

// Makes the class known to scene files under the given type name. C++ cannot look up a method by
// its name at run time, so a method has to be listed here before an onClick entry can refer to it.
// The namespaces are closed around this call and opened again after it.
ENG_REGISTER_COMPONENT_AS(eng::ClickTarget, "ClickTarget", [](eng::ClassBuilder<eng::ClickTarget>& c) {
  c.Method("Hit", &eng::ClickTarget::Hit)
      .Method("Level", &eng::ClickTarget::Level)
      .Method("Named", &eng::ClickTarget::Named);
})

namespace eng {
namespace {

namespace fs = std::filesystem;

class SceneFileTest : public ::testing::Test {
 protected:
  SceneFileTest() {
    Log::SetStderr(false);
    // One folder per process: ctest runs the cases of this fixture side by side.
    root = fs::path(::testing::TempDir()) / ("ui_scene_files_" + std::to_string(getpid()));
    fs::create_directories(root / "images" / "sub");
    // Kept for the destructor, because the assets folder is set through static calls and would
    // otherwise still point at the deleted folder after the test.
    oldAssets = App::AssetsDir();
    App::SetAssetsDir(root.string());
    // A 4x2 picture: left half red, right half blue.
    std::vector<uint8_t> px;
    // Writes four bytes per pixel, so a row takes 16 bytes. Byte 0 is the red of the left pixel
    // and byte 14 the blue of the rightmost one, which the menu test reads back.
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x) px.insert(px.end(), {uint8_t(x < 2 ? 255 : 0), 0, uint8_t(x < 2 ? 0 : 255), 255});
    std::string png, error;
    eng::PngEncoder::Encode(px.data(), 4, 2, false, png, error);
    std::ofstream(root / "images" / "sub" / "two.png", std::ios::binary) << png;
    // The file exists but holds no image, so a load that names it fails in decoding and not in
    // finding the file.
    std::ofstream(root / "images" / "broken.png") << "not a png at all";
  }
  ~SceneFileTest() override {
    App::SetAssetsDir(oldAssets);
    std::error_code ec;
    // The overload with an error code does not throw. An exception leaving a destructor would end
    // the whole test program.
    fs::remove_all(root, ec);
  }

  /// Loads {"objects": [objects]}; false with the error text.
  bool Load(const std::string& objects, std::string& error) {
    // The scene file lies beside the images folder and is written anew for each load. That makes
    // the "../scene.json" case below meaningful: the file is really there, so the name itself has
    // to be refused.
    std::string path = (root / "scene.json").string();
    // The stream is a temporary, closed at the end of this statement, so the text is completely on
    // disk before LoadNow opens it.
    std::ofstream(path) << R"({"objects": [)" << objects << "]}";
    error.clear();
    return engine.Scenes().LoadNow(path, &error);
  }
  // Searches the active scene, so it is meant for use after a load that succeeded; the callers use
  // the result without a null check.
  GameObject* Find(const std::string& path) { return engine.Scenes().Active()->FindByPath(path); }

  Engine engine;
  fs::path root;
  std::string oldAssets;
};

// A list of objects without the outer brackets, which Load puts around it. The Play sprite cuts a
// 2x2 square out of the 4x2 picture, starting at x = 2, and shares its file with Whole. The
// button's three calls cover a missing, a numeric and a text argument.
const char* kMenu = R"(
  {"name": "Controller", "components": [{"type": "ClickTarget"}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "scaleMode": "scaleWithScreenSize",
                                     "referenceResolution": [1920, 1080], "sortOrder": 2}],
   "children": [
     {"name": "Play", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, -200], "sizeDelta": [400, 120]},
        {"type": "Image", "sprite": {"file": "sub/two.png", "rect": [2, 0, 2, 2], "pivot": [0, 1]},
         "color": [1, 1, 1, 0.5], "preserveAspect": true},
        {"type": "Button", "onClick": [
           {"target": "Controller", "component": "ClickTarget", "method": "Hit"},
           {"target": "Controller", "component": "ClickTarget", "method": "Level", "arg": 7},
           {"target": "Controller", "component": "ClickTarget", "method": "Named", "arg": "CloseBtn"}]}],
      "children": [
        {"name": "Label", "components": [
           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
           {"type": "Text", "text": "Play", "fontSize": 40, "alignment": "middleCenter",
            "horizontalOverflow": "overflow", "verticalOverflow": "truncate", "color": "#ffffffff"}]}]},
     {"name": "Swatch", "components": [{"type": "Image", "sprite": {"color": "#00ff0080"}}]},
     {"name": "Whole", "components": [{"type": "Image", "sprite": "sub/two.png"}]}]})";

TEST_F(SceneFileTest, AMenuCanvasLoadsWithItsFieldsSpritesAndBoundCalls) {
  std::string error;
  ASSERT_TRUE(Load(kMenu, error)) << error;
  auto* canvas = Find("Canvas")->GetComponent<Canvas>();
  EXPECT_EQ(canvas->sortOrder, 2);
  EXPECT_EQ(canvas->scaleMode, CanvasScaleMode::ScaleWithScreenSize);
  GameObject* play = Find("Canvas/Play");
  auto* img = play->GetComponent<Image>();
  ASSERT_TRUE(img->sprite);
  EXPECT_EQ(img->sprite->rectPx, glm::vec4(2, 0, 2, 2));
  EXPECT_EQ(img->sprite->pivot, glm::vec2(0, 1));
  ASSERT_TRUE(img->sprite->texture);
  EXPECT_EQ(img->sprite->texture->widthPx, 4);
  EXPECT_EQ(img->sprite->texture->rgba[0], 255);   // top-left pixel: red
  EXPECT_EQ(img->sprite->texture->rgba[14], 255);  // top-right pixel: blue
  EXPECT_TRUE(img->preserveAspect);
  EXPECT_EQ(img->color.a, 0.5f);
  // The same file is decoded once.
  EXPECT_EQ(Find("Canvas/Whole")->GetComponent<Image>()->sprite->texture, img->sprite->texture);
  // A sprite given only by a colour still gets a texture. From "#00ff0080" the green byte is 255
  // and the alpha byte is 0x80, which is 128.
  auto* swatch = Find("Canvas/Swatch")->GetComponent<Image>()->sprite.get();
  ASSERT_TRUE(swatch && swatch->texture);
  EXPECT_EQ(swatch->texture->rgba[1], 255);
  EXPECT_EQ(swatch->texture->rgba[3], 128);
  auto* label = Find("Canvas/Play/Label")->GetComponent<Text>();
  EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
  EXPECT_EQ(label->horizontalOverflow, HorizontalOverflow::Overflow);

  auto* button = play->GetComponent<Button>();
  // Press makes the bound calls before it returns, in the order of the file, so the record can be
  // compared straight away.
  ASSERT_TRUE(button->Press());
  EXPECT_EQ(Find("Controller")->GetComponent<ClickTarget>()->calls,
            (std::vector<std::string>{"Hit", "Level 7", "Named CloseBtn"}));
  // The square sprite keeps its aspect inside the 400x120 rect, centred as the rect's pivot is.
  UiSystem& ui = UiSystem::Get();
  // The draw list is read only after a layout, which places the elements that the load created.
  ui.Layout();
  const UiDrawItem* drawn = nullptr;
  for (auto& item : ui.DrawList())
    if (item.object == play) drawn = &item;
  ASSERT_TRUE(drawn);
  // The rect is 400x120 around (960, 540 - 200), so it spans x 760 to 1160 and y 280 to 400. The
  // largest square inside is 120 wide, from 900 to 1020. The sprite's own pivot of (0, 1) does not
  // shift it.
  EXPECT_EQ(drawn->bounds, glm::vec4(900, 280, 1020, 400));
}

TEST_F(SceneFileTest, BadUiFieldsFailTheLoadWithTheirName) {
  // Each entry pairs one component's JSON with a piece of the error it must cause, so the message
  // has to name the culprit. In the rect case, x 2 plus width 4 reaches 6 in an image 4 wide. The
  // button call without a target must fail even though object C has the component.
  const struct {
    const char* components;
    const char* expected;
  } cases[] = {
      {R"({"type": "Button", "onClick": [{"target": "C", "component": "ClickTarget", "method": "Jump"}]})",
       "no method 'Jump'"},
      {R"({"type": "Button", "onClick": [{"target": "C", "component": "Nobody", "method": "Hit"}]})",
       "unknown component class 'Nobody'"},
      {R"({"type": "Button", "onClick": [{"target": "C", "component": "ClickTarget", "method": "Level", "arg": "x"}]})",
       "bad argument for ClickTarget.Level"},
      {R"({"type": "Button", "onClick": [{"target": "Missing", "component": "ClickTarget", "method": "Hit"}]})",
       "Missing"},
      {R"({"type": "Button", "onClick": [{"component": "ClickTarget", "method": "Hit"}]})",
       "has no ClickTarget for Hit"},
      {R"({"type": "Image", "sprite": "nowhere.png"})", "nowhere.png"},
      {R"({"type": "Image", "sprite": "broken.png"})", "broken.png"},
      {R"({"type": "Image", "sprite": "../scene.json"})", "must be a name below assets/images/"},
      {R"({"type": "Image", "sprite": "/etc/passwd"})", "must be a name below assets/images/"},
      {R"({"type": "Image", "sprite": {"file": "sub/two.png", "rect": [2, 0, 4, 2]}})", "outside the 4x2 image"},
      {R"({"type": "Image", "sprite": {"file": "sub/two.png", "size": 3}})", "unknown key 'size'"},
      {R"({"type": "Text", "alignment": "centre"})", "expected one of upperLeft"},
      {R"({"type": "Canvas", "scaleMode": "stretch"})", "scaleWithScreenSize"},
  };
  for (auto& c : cases) {
    // Prints the JSON of the current case with any failure, since every case fails on the same
    // lines.
    SCOPED_TRACE(c.components);
    std::string error;
    // Object C with its ClickTarget is valid and present in each case, so the load can fail only
    // because of the component placed on Bad.
    std::string objects = std::string(R"({"name": "C", "components": [{"type": "ClickTarget"}]},)") +
                          R"({"name": "Bad", "components": [)" + c.components + "]}";
    EXPECT_FALSE(Load(objects, error));
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

TEST_F(SceneFileTest, DecodingRefusesHugeAndBrokenImages) {
  // PNG headers that claim 5000x5000 and 20000x20000 pixels: refused before decoding.
  uint8_t huge[] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                    0, 0, 0x13, 0x88, 0, 0, 0x13, 0x88, 8, 6, 0, 0, 0, 0, 0, 0, 0};
  std::string error;
  EXPECT_FALSE(TextureLoader::Decode(huge, sizeof huge, "huge", error));
  EXPECT_NE(error.find("5000x5000 is over the 4096x4096 limit"), std::string::npos) << error;
  // Bytes 16 to 19 hold the width and 20 to 23 the height, highest byte first. 0x1388 is 5000;
  // changing the two low bytes of both to 0x4e20 makes them 20000.
  huge[18] = huge[22] = 0x4e;
  huge[19] = huge[23] = 0x20;
  error.clear();
  EXPECT_FALSE(TextureLoader::Decode(huge, sizeof huge, "huger", error));
  EXPECT_FALSE(error.empty());
  error.clear();
  // Eight bytes are just the PNG signature, so the data ends before any size can be read.
  EXPECT_FALSE(TextureLoader::Decode(huge, 8, "cut", error));
  EXPECT_FALSE(error.empty());
  // No data at all must be refused as well, without reading through the null pointer.
  EXPECT_FALSE(TextureLoader::Decode(nullptr, 0, "none", error));
}

}  // namespace
}  // namespace eng
