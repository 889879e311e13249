#pragma once
// The level grid: opens the level buttons that the stored progress allows and starts the
// chosen level in the level scene. While the progress is exactly 10 it shows a link to
// the maker's new game.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace eng {
class Image;
}

class LevelSelection : public eng::Component {
 public:
  /// The grid opened last; null once its scene closed. The chosen level number itself
  /// outlives the scene in SharedSelection.
  static inline eng::Ref<LevelSelection> _instance;

  /// One per level in order (element 0 is level 1). Each carries a Button and has a first
  /// child with the label Text; the scene sets every one up locked. An optional child
  /// named "Lock" is the locked badge, hidden when the button opens.
  std::vector<eng::Ref<eng::Image>> levelImages;
  int lvlNumber = 0;  ///< the level last chosen here; 0 until a level button is pressed
  eng::Ref<eng::GameObject> newGameHolder;  ///< shown only while the progress is exactly 10

  void Start() override;

  /// Chooses level `levelNumber` and, when it is open, starts it.
  void LevelSelected(int levelNumber);
  void BackBtnClicked();
  void NewGameLink();
  void LoadGame(std::string levelName);
  /// Opens the first `progress` buttons; it never locks one.
  void CheckLevelLocked();

  static int LevelProgress();
};
