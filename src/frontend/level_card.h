#pragma once
// The look of one level button on the level grid: the level's name, a lock icon while the
// button is locked, and once the level was finished its best time, stars and par. The
// grid itself (which buttons open) stays with LevelSelection; the card only follows it.

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace eng {
class Text;
}

class LevelCard : public eng::Component {
 public:
  int levelNumber = 1;                ///< 1..10
  eng::Ref<eng::Text> nameText;       ///< the level's name
  eng::Ref<eng::Text> timesText;      ///< "PAR 0:25.0", or best, stars and par once played
  eng::Ref<eng::GameObject> lockIcon; ///< shown while the button is not interactable

  void Start() override;
  void LateUpdate() override;

  /// The times line for a level: best time and stars when stored, then the par.
  static std::string TimesLine(int levelNumber);
};
