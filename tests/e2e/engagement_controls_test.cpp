// Through the runner from the first scene: the rate popup is always left by its close
// control, with or without a star pressed, and the menu's gift control opens the kit's
// free gift popup.

#include <gtest/gtest.h>

#include "e2e_support.h"

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class EngagementControls : public ::testing::Test {
 protected:
  std::string Run(const std::string& script, double untilSeconds) {
    auto r = e2e::RunSkyway({"--headless", "--until", std::to_string(untilSeconds), "--log", log_, "--data-dir",
                             dir_.File("data"), "--script", dir_.Write("script.txt", script)});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return e2e::ReadFile(log_);
  }
  e2e::TempDir dir_;
  std::string log_ = dir_.File("run.log");
};

TEST_F(EngagementControls, TheRatePopupIsLeftByItsCloseControlBeforeAndAfterAStar) {
  const std::string close = "AdScript/AdCanvas/RatePopup/Popup/CloseBtn";
  struct Case {
    const char* name;
    std::string star;
  } cases[] = {{"no star", ""}, {"star 2", "10 click AdScript/AdCanvas/RatePopup/Popup/Stars/StarBtn2\n"},
               {"star 5", "10 click AdScript/AdCanvas/RatePopup/Popup/Stars/StarBtn5\n"}};
  for (const Case& c : cases) {
    std::string log = Run("9 call AdScript.ShowRatePopup\n" + c.star + "11 click " + close + "\n13 click " + close + "\n", 14);
    EXPECT_TRUE(Has(log, "click: pressed '" + close + "'")) << c.name << "\n" << log;
    EXPECT_TRUE(Has(log, "rate pop up closed")) << c.name << "\n" << log;
    // Closed for good: the second press finds the control gone.
    EXPECT_TRUE(Has(log, "click: button '" + close + "' not pressed: hidden")) << c.name << "\n" << log;
  }
}

TEST_F(EngagementControls, TheMenusGiftControlOpensTheFreeGiftPopup) {
  std::string log = Run("9 click Canvas/MenuPage/GiftBtn\n10 click AdScript/AdCanvas/FreeGiftPopUp/FreeGiftBtn\n", 11);
  EXPECT_TRUE(Has(log, "click: pressed 'Canvas/MenuPage/GiftBtn'")) << log;
  EXPECT_TRUE(Has(log, "click: pressed 'AdScript/AdCanvas/FreeGiftPopUp/FreeGiftBtn'")) << log;
  EXPECT_TRUE(Has(log, "open popup")) << log;
}

}  // namespace
