#pragma once
// The ad kit's page hook as the level and outcome screens call it. The kit object may be
// absent (a level started straight from the runner, unit tests) or already gone, so every
// call goes through the kit's slot and is skipped while the slot is empty. A stand-in kit
// can be connected in its place (tests, tools); it then takes every call.

#include <functional>

class PageHook {
 public:
  /// Page numbers of the kit's page enumeration (AdScript::myPage).
  enum Page : int {
    kMenu = 0,
    kUpgrade = 1,
    kLevelSelection = 2,
    kInGame = 3,
    kLevelComplete = 4,
    kLevelFail = 5,
    kPrelevelFail = 6,
  };
  /// Receives (page, levelNumber).
  using Handler = std::function<void(int page, int levelNumber)>;

  /// Installs a stand-in kit, replacing any earlier one.
  static void Connect(Handler handler);
  static void Disconnect();
  static bool IsConnected();
  /// Calls the stand-in if one is connected, else the kit's RunActions when the kit
  /// exists; false when nothing took the call.
  static bool Run(int page, int levelNumber);
};
