#pragma once
// The "LevelComplete" screen: records the progress that opens the next level, reports the
// finish, and links to the store.

#include "platform/engine/component.h"

class LevelComplete : public eng::Component {
 public:
  void Start() override;

  void NextBtnClicked();
  void RateBtnClicked();
  void RateYes();
  void RateClose();
  void ShareYes();
  void ShareBtnClose();
  void MoreGames();
  void NewGameLink();

  /// The progress rule: a level at or past the stored progress raises it by one (no cap).
  /// Returns the progress now stored.
  static int RecordProgress(int levelNumber);
};
