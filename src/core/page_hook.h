#pragma once
// The ad kit's page hook as the screens reach it. The kit lives in a later layer and may
// be absent from a run (a level started straight from the runner, unit tests), so the
// screens call through this slot: the kit connects its RunActions here while its object
// exists, and a call while nothing is connected is skipped.

#include <functional>

class PageHook {
 public:
  /// Page numbers as the kit's page enumeration gives them.
  enum Page : int {
    kMenu = 0,
    kUpgrade = 1,
    kLevelSelection = 2,
    kInGame = 3,
    kLevelComplete = 4,
    kLevelFail = 5,
    kPrelevelFail = 6,
  };
  /// Receives (page, levelNumber). The handler must itself check that the kit is still alive.
  using Handler = std::function<void(int page, int levelNumber)>;

  /// Installs the kit's hook, replacing any earlier one.
  static void Connect(Handler handler);
  static void Disconnect();
  static bool IsConnected();
  /// Calls the kit's hook; false (and nothing happens) while no kit is connected.
  static bool Run(int page, int levelNumber);
};
