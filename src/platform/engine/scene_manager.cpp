/*
 * Turns a scene name, file path or build index into the active scene. Requests wait in a queue
 * until ProcessRequests resolves them and hands the last usable one to Replace; LoadNow takes the
 * same two steps at once, without the queue. Replace builds the new objects before it touches the
 * old scene, so a file that fails to load leaves the running scene as it was. The persistent scene
 * is not torn down by a replacement, only by UnloadAll.
 */
#include "platform/engine/scene_manager.h"

#include <filesystem>
#include <optional>
#include <nlohmann/json.hpp>

#include "platform/engine/app.h"
#include "platform/engine/engine.h"
#include "platform/engine/json_parse.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_loader.h"
#include "platform/engine/whole_file.h"

namespace eng {
namespace fs = std::filesystem;

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Scene>("DontDestroyOnLoad", Scene::kPersistentIndex)) {}

SceneManager::~SceneManager() = default;

void SceneManager::LoadScene(std::string_view nameOrFile) {
  Engine::Current().Scenes().RequestLoad(nameOrFile);
}
void SceneManager::LoadScene(int buildIndex) { Engine::Current().Scenes().RequestLoad(buildIndex); }

std::string SceneManager::ActiveSceneName() {
  Scene* s = Engine::Current().Scenes().Active();
  return s ? s->Name() : "";
}

int SceneManager::ActiveSceneIndex() {
  Scene* s = Engine::Current().Scenes().Active();
  return s ? s->BuildIndex() : -1;
}

bool SceneManager::LoadBuildList(const std::string& path, std::string* error) {
  std::string text;
  if (!ReadWholeFile(path, text)) {
    // Usually a wrong assets folder: say so rather than blame the file's contents.
    if (error) *error = "cannot read the build list " + path;
    return false;
  }
  nlohmann::json j = ParseJsonOrDiscarded(text);
  if (j.is_discarded() || !j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
    if (error) *error = path + ": a build list needs a \"scenes\" list of names";
    return false;
  }
  std::vector<std::string> names;
  for (auto& n : j["scenes"]) {
    if (!n.is_string()) {
      if (error) *error = path + ": scene names must be texts";
      return false;
    }
    // Collected in a local list first, so a bad entry halfway leaves the previous build list in
    // force.
    names.push_back(n.get<std::string>());
  }
  SetBuildList(std::move(names), fs::path(path).parent_path().string());
  return true;
}

void SceneManager::SetBuildList(std::vector<std::string> names, std::string folder) {
  build_ = std::move(names);
  folder_ = std::move(folder);
}

int SceneManager::BuildIndexOf(std::string_view name) const {
  for (size_t i = 0; i < build_.size(); ++i)
    if (build_[i] == name) return static_cast<int>(i);
  return -1;
}

void SceneManager::RequestLoad(std::string_view nameOrFile) { requests_.emplace_back(std::string(nameOrFile)); }
void SceneManager::RequestLoad(int buildIndex) { requests_.emplace_back(buildIndex); }

// A build name wins over a file of the same name. Other text counts as a path only with a slash in
// it or something before a final ".json"; a bare "Level9" outside the build fails without a look
// at the disk.
bool SceneManager::Resolve(std::string_view nameOrFile, Resolved& out, std::string& error) const {
  int index = BuildIndexOf(nameOrFile);
  if (index >= 0) return Resolve(index, out, error);
  bool isFile = nameOrFile.find('/') != std::string_view::npos ||
                (nameOrFile.size() > 5 && nameOrFile.substr(nameOrFile.size() - 5) == ".json");
  if (!isFile) {
    error = "scene '" + std::string(nameOrFile) + "' is not in the build";
    return false;
  }
  std::error_code ec;
  fs::path p(nameOrFile);
  // Tried as given first, then through App::AssetPath. Passing ec makes exists return false on
  // trouble instead of throwing.
  if (!fs::exists(p, ec)) p = App::AssetPath(nameOrFile);
  if (!fs::exists(p, ec)) {
    error = "scene file '" + std::string(nameOrFile) + "' does not exist";
    return false;
  }
  out.file = p.string();
  out.name = p.stem().string();
  out.index = -1;
  return true;
}

// Checks the range only, not the disk: a missing file shows up later, when Replace loads it.
bool SceneManager::Resolve(int buildIndex, Resolved& out, std::string& error) const {
  if (buildIndex < 0 || buildIndex >= BuildCount()) {
    error = "scene index " + std::to_string(buildIndex) + " is not in the build (" +
            std::to_string(BuildCount()) + " scenes)";
    return false;
  }
  out.name = build_[buildIndex];
  out.file = (fs::path(folder_) / (out.name + ".json")).string();
  out.index = buildIndex;
  return true;
}

void SceneManager::ProcessRequests() {
  if (requests_.empty()) return;
  // The queue is emptied before anything loads, so a request made during the load waits for the
  // next call.
  auto requests = std::move(requests_);
  requests_.clear();
  std::optional<Resolved> chosen;
  for (auto& r : requests) {
    Resolved res;
    std::string err;
    bool ok = std::holds_alternative<int>(r) ? Resolve(std::get<int>(r), res, err)
                                             : Resolve(std::get<std::string>(r), res, err);
    if (!ok) {
      Log::Error("scene load: " + err);
      continue;
    }
    if (chosen) Log::Info("scene '" + chosen->name + "' replaced by '" + res.name + "' before it started");
    // For requests "A", 99, "B" in a build of A, B and C, A is chosen, 99 is logged and skipped,
    // and B takes A's place.
    chosen = res;
  }
  if (!chosen) return;
  std::string err;
  if (!Replace(*chosen, err)) Log::Error("scene load failed: " + err);
}

bool SceneManager::LoadNow(std::string_view nameOrFile, std::string* error) {
  Resolved res;
  std::string err;
  bool ok = Resolve(nameOrFile, res, err) && Replace(res, err);
  if (!ok && error) *error = err;
  return ok;
}

bool SceneManager::Replace(const Resolved& target, std::string& error) {
  std::vector<std::unique_ptr<GameObject>> roots;
  std::vector<bool> persistentFlags;
  if (!SceneLoader::LoadFile(target.file, roots, persistentFlags, error, persistent_.get())) {
    // Names and indexes that Resolve turned down never get here, so FailedLoads leaves them out.
    ++failedLoads_;
    return false;
  }
  if (active_) {
    // Systems are told while active_ is still set and its roots are not yet torn down.
    engine_.ForEachSystem([this](System& s) { s.OnSceneUnloading(*active_); });
    engine_.ApplyDestroys();
    // active_ is emptied before the teardown, so code run by it does not get the dying scene from
    // Active().
    auto old = std::move(active_);
    while (!old->roots_.empty()) {
      std::unique_ptr<GameObject> root = std::move(old->roots_.back());
      old->roots_.pop_back();
      engine_.TearDown(std::move(root));
    }
  }
  // Has to follow the teardown, since Purge drops calls by whether their component is gone.
  engine_.GetScheduler().Purge();
  active_ = std::make_unique<Scene>(target.name, target.index);
  Log::Info("scene '" + target.name + "' loaded");
  // AddRoot is handed the ownership, so plain pointers keep object i paired with
  // persistentFlags[i].
  std::vector<GameObject*> raws;
  for (auto& r : roots) raws.push_back(r.get());
  for (auto& r : roots) active_->AddRoot(std::move(r));
  for (size_t i = 0; i < raws.size(); ++i)
    if (persistentFlags[i]) raws[i]->MarkPersistent();
  return true;
}

Scene& SceneManager::ActiveOrEmpty() {
  if (!active_) active_ = std::make_unique<Scene>("Untitled", -1);
  return *active_;
}

void SceneManager::UnloadAll() {
  // The active scene goes first, so persistent objects outlast it. persistent_ itself is kept,
  // emptied, because Persistent() returns a reference to it.
  for (std::unique_ptr<Scene>* s : {&active_, &persistent_}) {
    if (!*s) continue;
    auto& roots = (*s)->roots_;
    while (!roots.empty()) {
      std::unique_ptr<GameObject> root = std::move(roots.back());
      roots.pop_back();
      engine_.TearDown(std::move(root));
    }
  }
  active_.reset();
}

}  // namespace eng
