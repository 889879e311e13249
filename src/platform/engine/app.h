#pragma once
// The running app: identity, folders, the maker's settings and quitting.

#include <map>
#include <string>
#include <string_view>

namespace eng {

class App {
 public:
  static constexpr const char* kProductName = "Skyway Stunts";
  static constexpr const char* kDefaultPackageId = "zud.evadazadedi.skywaystunts";

  static std::string ProductName() { return kProductName; }
  /// The running app's package id: the setting "packageId", else the default.
  static std::string PackageId();

  /// The persistent data folder (created on first use): --data-dir, else
  /// $XDG_DATA_HOME/skyway-stunts, else ~/.local/share/skyway-stunts.
  static const std::string& DataDir();
  static void SetDataDir(std::string dir);
  /// Joins a name onto the data folder.
  static std::string DataPath(std::string_view name);

  /// The folder holding scenes/, prefabs/, levels/, config/ and images/.
  static const std::string& AssetsDir();
  static void SetAssetsDir(std::string dir);
  /// An asset path made absolute; absolute paths are returned unchanged.
  static std::string AssetPath(std::string_view relative);

  /// The maker's settings (package ids, ad-unit ids, links): assets/config/settings.json,
  /// then overrides. Missing keys give fallback.
  static std::string Setting(std::string_view key, std::string_view fallback = "");
  static void SetSetting(std::string key, std::string value);
  /// Reads a JSON object of string values; returns false (and logs) on a bad file.
  static bool LoadSettingsFile(const std::string& path);
  static void ClearSettings();

  /// Ends the main loop after the current frame.
  static void Quit();
  static bool IsQuitRequested();
};

}  // namespace eng
