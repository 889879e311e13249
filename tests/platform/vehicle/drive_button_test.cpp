/*
 * Checks that on-screen driving controls feed the same throttle and steering values the game reads
 * from Input. The fixture builds a canvas, and Control adds a button whose action name decides
 * what it drives. The test moves a pretend pointer, steps the engine so the press is noticed, and
 * then reads both the button and Input.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/vehicle/drive_button.h"

namespace {

class DriveButtonTest : public ::testing::Test {
 protected:
  DriveButtonTest() {
    // The setting is global to the log, so the destructor turns it back on.
    eng::Log::SetStderr(false);
    canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::Canvas>();
  }
  ~DriveButtonTest() override { eng::Log::SetStderr(true); }
  // A 200x200 control centred at canvas offset (x, 0).
  eng::DriveButton* Control(const std::string& action, float x) {
    eng::GameObject* o = eng::GameObject::Create(action, &canvas->transform());
    auto* rt = o->AddComponent<eng::RectTransform>();
    rt->anchoredPosition = {x, 0};
    rt->sizeDelta = {200, 200};
    o->AddComponent<eng::Image>();
    auto* d = o->AddComponent<eng::DriveButton>();
    d->action = action;
    return d;
  }
  eng::Engine engine;
  eng::GameObject* canvas = nullptr;
};

TEST_F(DriveButtonTest, HoldingAControlDrivesAndLettingGoOrHidingItStops) {
  eng::DriveButton* gas = Control("accelerate", 0);
  eng::DriveButton* left = Control("left", -600);
  engine.StepFrames(1);
  eng::Input& in = engine.GetInput();

  in.SetPointer({960, 540}, true);  // window pixels: the centre
  engine.StepFrames(2);
  EXPECT_TRUE(gas->IsHeld());
  EXPECT_FLOAT_EQ(eng::Input::Throttle(), 1.0f);
  EXPECT_FLOAT_EQ(eng::Input::Steer(), 0.0f);
  in.SetPointer({960, 540}, false);
  engine.StepFrames(1);
  EXPECT_FLOAT_EQ(eng::Input::Throttle(), 0.0f);

  // The centre is at x = 960, so the control at offset -600 is centred on 360 and covers 260 to
  // 460.
  in.SetPointer({360, 540}, true);
  engine.StepFrames(1);
  EXPECT_TRUE(left->IsHeld());
  EXPECT_FALSE(gas->IsHeld());
  EXPECT_FLOAT_EQ(eng::Input::Steer(), -1.0f);
  // No frame is stepped before the check, so hiding the control must release the key at once.
  left->gameObject().SetActive(false);  // hidden mid-press: the key is let go
  EXPECT_FLOAT_EQ(eng::Input::Steer(), 0.0f);
}

}  // namespace
