/*
 * Keeps the folders and settings of the process in one state object that the static App methods
 * share. The data and assets folders are worked out on first request and then kept, so a folder
 * set beforehand skips that search. Settings form a flat map of texts where the last write to a
 * key wins, so overrides have to be set after the settings file is loaded. Quitting is handed on
 * to the current engine.
 */
#include "platform/engine/app.h"

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "platform/engine/engine.h"
#include "platform/engine/json_parse.h"
#include "platform/engine/log.h"
#include "platform/engine/whole_file.h"

namespace eng {
namespace fs = std::filesystem;
namespace {

struct AppState {
  std::string dataDir;
  std::string assetsDir;
  // The transparent std::less<> lets Setting look up a string_view without building a string
  // first.
  std::map<std::string, std::string, std::less<>> settings;
};

AppState& State() {
  static AppState s;
  return s;
}

std::string DefaultDataDir() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/skyway-stunts";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/skyway-stunts";
  return "./skyway-data";
}

// The error_code overload makes a path that cannot be examined count as no match instead of
// throwing.
bool LooksLikeAssets(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p / "scenes" / "build.json", ec);
}

std::string FindAssets() {
  // Next to the executable (build/bin/../../assets), then the source tree it was built from.
  char buf[4096];
  // readlink adds no terminating zero, so one byte of the buffer is held back for it.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) {
    buf[n] = 0;
    fs::path exe(buf);
    // Climbs towards the root: for /src/build/bin/app it tries /src/build/bin/assets,
    // /src/build/assets, then /src/assets.
    for (fs::path p = exe.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path())
      if (LooksLikeAssets(p / "assets")) return (p / "assets").string();
  }
  return std::string(SKYWAY_SOURCE_DIR) + "/assets";
}

}  // namespace

std::string App::PackageId() { return Setting("packageId", kDefaultPackageId); }

const std::string& App::DataDir() {
  AppState& s = State();
  if (s.dataDir.empty()) s.dataDir = DefaultDataDir();
  std::error_code ec;
  // Repeated on each call, so a folder deleted during the run is made again; the path is returned
  // even if that fails.
  fs::create_directories(s.dataDir, ec);
  return s.dataDir;
}

void App::SetDataDir(std::string dir) { State().dataDir = std::move(dir); }

std::string App::DataPath(std::string_view name) { return (fs::path(DataDir()) / name).string(); }

const std::string& App::AssetsDir() {
  AppState& s = State();
  if (s.assetsDir.empty()) s.assetsDir = FindAssets();
  return s.assetsDir;
}

void App::SetAssetsDir(std::string dir) {
  // Made absolute once, here: asset paths end up in file:// addresses and in other
  // processes' working folders, where a relative folder means something else.
  std::error_code ec;
  fs::path absolute = fs::absolute(dir, ec);
  // An empty dir is stored as it is, which makes the next AssetsDir call search again.
  State().assetsDir = ec || dir.empty() ? std::move(dir) : absolute.lexically_normal().string();
}

std::string App::AssetPath(std::string_view relative) {
  fs::path p(relative);
  if (p.is_absolute()) return p.string();
  return (fs::path(AssetsDir()) / p).string();
}

std::string App::Setting(std::string_view key, std::string_view fallback) {
  auto& m = State().settings;
  auto it = m.find(key);
  return it == m.end() ? std::string(fallback) : it->second;
}

void App::SetSetting(std::string key, std::string value) {
  State().settings[std::move(key)] = std::move(value);
}

void App::ClearSettings() { State().settings.clear(); }

bool App::LoadSettingsFile(const std::string& path) {
  std::string text;
  if (!ReadWholeFile(path, text)) {
    Log::Warning("settings: cannot read " + path);
    return false;
  }
  nlohmann::json j = ParseJsonOrDiscarded(text);
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("settings: " + path + " is not a JSON object");
    return false;
  }
  for (auto& [k, v] : j.items()) {
    // Numbers and booleans are kept as their JSON text: 5 reads back as "5", true as "true".
    if (v.is_string()) SetSetting(k, v.get<std::string>());
    else if (v.is_number() || v.is_boolean()) SetSetting(k, v.dump());
    else Log::Warning("settings: " + path + ": '" + k + "' is not a text; ignored");
  }
  return true;
}

void App::Quit() {
  Log::Info("app: quit requested");
  if (Engine* e = Engine::CurrentOrNull()) e->RequestQuit();
}

bool App::IsQuitRequested() {
  Engine* e = Engine::CurrentOrNull();
  return e && e->IsQuitRequested();
}

}  // namespace eng
