#pragma once
// The player of a simulated session: it follows its plan through the real screens, as a
// person would, pressing the buttons the screens show after a moment's thought, closing
// adverts and prompts, and driving each level on autopilot (or off the track when the
// plan says the car falls). Every advert or prompt it sees is logged as one line
// "player: sees WHAT", which is what the simulator counts.

#include <map>
#include <string>

#include "platform/engine/component.h"
#include "simulate/player_plan.h"

namespace sim {

class SimulatedPlayer : public eng::Component {
 public:
  /// The plan to follow; set before the first frame.
  static void UsePlan(Plan plan);

  void Update() override;

 private:
  struct Popup {
    bool open = false;
    double openedAt = 0;
    double pressedAt = -1;
    bool firstPressed = false;
  };

  bool HandleAdvert(double now);
  bool HandlePopups(double now);
  void ActOnScene(double now);
  void OnLevel(double now);
  void OnOutcome(double now, bool completed);
  void Press(const std::string& path);
  void Leave(const char* why);
  const Play* CurrentPlay() const;

  std::map<std::string, Popup> popups_;
  bool advertOpen_ = false;
  double advertOpenedAt_ = 0;
  bool advertIsRewarded_ = false;
  std::string scene_;
  double sceneSince_ = 0;
  double calmSince_ = 0;  // when the last advert or prompt closed
  size_t play_ = 0;
  bool videoTried_ = false;
  bool reversing_ = false;
  bool preFailPressed_ = false;
  bool pressedHere_ = false;
  double pressedAt_ = 0;
  bool leaving_ = false;
};

}  // namespace sim
