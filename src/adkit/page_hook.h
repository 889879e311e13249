#pragma once
// The ad kit's front door: the page hook as the menus, level and outcome screens call it. The kit object may be
// absent (a level started straight from the runner, unit tests) or already gone, so every
// call goes through the kit's slot and is skipped while the slot is empty. A stand-in kit
// can be connected in its place (tests, tools); it then takes every call.

#include <functional>

class PageHook {
 public:
  /// The page a screen announces when it opens; the kit knows it as AdScript::myPage.
  enum class Page : int {
    menu = 0,
    upgrade = 1,
    levelSelection = 2,
    inGame = 3,
    levelComplete = 4,
    levelFail = 5,
    PrelevelFail = 6,
  };
  /// Receives (page, levelNumber).
  using Handler = std::function<void(int page, int levelNumber)>;

  /// Installs a stand-in kit, replacing any earlier one.
  static void Connect(Handler handler);
  static void Disconnect();
  static bool IsConnected();
  /// Calls the stand-in if one is connected, else the kit's RunActions when the kit
  /// exists; false when nothing took the call.
  static bool Run(Page page, int levelNumber);
};
