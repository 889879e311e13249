#pragma once
// A headless engine with one 1920x1080 canvas and helpers to build controls on it.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace eng::testing {

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    Log::SetStderr(false);
    engine.Scenes().ActiveOrEmpty();
    canvasObject = GameObject::Create("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
  }

  /// An element with an image, centred at `centre` (canvas units from the canvas centre).
  GameObject* Element(const std::string& name, glm::vec2 centre, glm::vec2 size, Transform* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent ? parent : &canvasObject->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchoredPosition = centre;
    rt->sizeDelta = size;
    o->AddComponent<Image>();
    return o;
  }
  /// A button that counts its presses.
  Button* CountingButton(const std::string& name, glm::vec2 centre, glm::vec2 size, int& presses,
                         Transform* parent = nullptr) {
    Button* b = Element(name, centre, size, parent)->AddComponent<Button>();
    b->AddListener([&presses] { ++presses; });
    return b;
  }
  /// Screen point (origin bottom-left) of a canvas point at scale 1.
  static glm::vec2 Screen(glm::vec2 canvasPoint) { return canvasPoint + glm::vec2(960, 540); }

  UiSystem& Ui() {
    UiSystem& ui = UiSystem::Get();
    ui.Layout();
    return ui;
  }

  Engine engine;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace eng::testing
