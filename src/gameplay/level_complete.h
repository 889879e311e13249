#pragma once
// The "LevelComplete" screen: records the progress that opens the next level, reports the
// finish, shows the run's time against par and the best time with its stars, and links to
// the store.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/ui/text.h"

class LevelComplete : public eng::Component {
 public:
  eng::Ref<eng::Text> timeTxt;                 ///< this run's time
  eng::Ref<eng::Text> parTxt;                  ///< the level's par
  eng::Ref<eng::Text> bestTxt;                 ///< the best time stored after this run
  eng::Ref<eng::GameObject> newBestMark;       ///< shown when this run set the best time
  std::vector<eng::Ref<eng::GameObject>> stars;  ///< lit stars 1..3, shown up to this run's stars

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

 private:
  void ShowResult(int level);
};
