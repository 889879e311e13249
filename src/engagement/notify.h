#pragma once
// Return reminders: four local notifications scheduled when the app goes to the
// background, all cancelled when it comes back.

#include <string>
#include <vector>

#include "platform/engine/component.h"

class Notify : public eng::Component {
 public:
  std::vector<std::string> content;  ///< texts for the custom reminder
  std::string pauseNotificationContent = "Tap to play your favourite game";

  void Start() override;
  void OnApplicationPause(bool paused) override;
  /// One reminder five minutes from now; offered to controls.
  void ScheduleCustom();

 private:
  std::string title;
};
