#pragma once
// The first-run privacy notice on the ad kit's overlay. The kit shows it at every start
// until it has been closed once; refusing it quits and leaves it to show again.

#include "platform/engine/component.h"

class PrivacyPolicy : public eng::Component {
 public:
  /// The stored key "firstTime": 1 once the notice was closed, 0 while absent.
  static int firstTime();
  static void setFirstTime(int value);

  /// Accept: hides the notice and remembers that it was closed.
  void CloseMe();
  /// Refuse: quits the app and reports it; nothing is remembered.
  void CloseApp();
};
