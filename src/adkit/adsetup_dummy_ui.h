#pragma once
// The page test screen: plays the game's pages through the kit's page hook, without the game.

#include "adkit/ad_script.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace eng {
class Canvas;
}

class AdsetupDummyUI : public eng::Component {
 public:
  eng::Ref<eng::Canvas> AdsCanvas;  ///< switched off by CloseAllPages
  eng::Ref<eng::GameObject> menu;
  eng::Ref<eng::GameObject> upgrade;
  eng::Ref<eng::GameObject> levelselection;
  eng::Ref<eng::GameObject> ingame;
  eng::Ref<eng::GameObject> levelcomplete;
  eng::Ref<eng::GameObject> levelfail;

  void CloseAllPages();
  void OpenMenuPage();
  void OpenUpgradePage();
  void OpenLevelSelectionPage();
  void OpenInGame();
  /// Counts the level up first: the first level-complete page reports level 1.
  void ShowLevelCompletePage();
  /// Reports the level last completed.
  void ShowLevelFailPage();
  void RateClicked();

  int LevelNumber() const { return levelnum; }

 private:
  void OpenPage(const eng::Ref<eng::GameObject>& page, AdScript::myPage hookPage);

  int levelnum = 0;
};
