#pragma once
// The build list, the active scene, the persistent set, and loads at the end of the frame.

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/scene.h"

namespace eng {

class Engine;

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  // Static access as scripts use it.
  static void LoadScene(std::string_view nameOrFile);
  static void LoadScene(int buildIndex);
  static std::string ActiveSceneName();
  static int ActiveSceneIndex();

  /// Reads the build list (JSON {"scenes": ["Boot", ...]}, files next to it as NAME.json).
  bool LoadBuildList(const std::string& path, std::string* error = nullptr);
  void SetBuildList(std::vector<std::string> names, std::string folder);
  int BuildCount() const { return static_cast<int>(build_.size()); }
  const std::string& BuildName(int index) const { return build_.at(index); }
  int BuildIndexOf(std::string_view name) const;

  /// Queues a load for the end of the frame. A name not in the build, an index outside
  /// it, is logged as an error when carried out and changes nothing.
  void RequestLoad(std::string_view nameOrFile);
  void RequestLoad(int buildIndex);
  /// Carries out the queued requests: the last valid one of the frame is loaded, earlier
  /// ones are replaced before they start.
  void ProcessRequests();
  /// Loads at once; false (with the reason in error) when the scene cannot be loaded.
  bool LoadNow(std::string_view nameOrFile, std::string* error = nullptr);
  /// Unloads the active scene and the persistent set (engine shutdown).
  void UnloadAll();

  /// Loads of scene files that failed (broken file, missing reference) in this run.
  int FailedLoads() const { return failedLoads_; }

  Scene* Active() const { return active_.get(); }
  Scene& Persistent() { return *persistent_; }
  /// An empty scene becomes active when nothing is loaded (tests create objects in it).
  Scene& ActiveOrEmpty();

 private:
  struct Resolved {
    std::string file;
    std::string name;
    int index = -1;
  };
  bool Resolve(std::string_view nameOrFile, Resolved& out, std::string& error) const;
  bool Resolve(int buildIndex, Resolved& out, std::string& error) const;
  bool Replace(const Resolved& target, std::string& error);

  Engine& engine_;
  std::vector<std::string> build_;
  std::string folder_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::vector<std::variant<std::string, int>> requests_;
  int failedLoads_ = 0;
};

}  // namespace eng
