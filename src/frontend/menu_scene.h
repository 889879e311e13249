#pragma once
// The main menu: writes the first-run defaults of the progress keys, announces the menu
// page to the ad kit and offers Play, Rate, More Games and the settings page.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/services/analytics.h"

class MenuScene : public eng::Component {
 public:
  /// The menu that started last; null once its scene has closed.
  static inline eng::Ref<MenuScene> _instance;

  eng::Ref<eng::GameObject> menuPage;
  eng::Ref<eng::GameObject> settingsPage;

  void Start() override;

  /// Opens the showroom.
  void PlayBtnClicked();
  /// Opens this game's own store page; the rated flag is left to the kit's rate action.
  void RateClicked();
  /// The ad kit's more-games popup; nothing while the kit is absent.
  void MoreGames();
  /// The ad kit's free gift popup; nothing while the kit is absent.
  void FreeGiftBtnClicked();
  void OpenSettingsPage();
  void OpenMenuPage();
  /// Kept for buttons bound to it; it does nothing.
  void LoadGame(std::string levelName);

  /// Writes each progress key's first-run value, only where the key is absent.
  static void WriteFirstRunDefaults();

 private:
  eng::UserGender gender = eng::UserGender::Female;
  int birthYear = 1990;
};
