#pragma once
// What the fuzz targets share: a private scratch folder per process (never a real
// profile), and a quiet log.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/app.h"
#include "platform/engine/log.h"

namespace fuzz {

/// A folder of this process below the system's temporary folder, created on first use;
/// HOME and the XDG folders point into it, so nothing the game does reaches a profile.
inline const std::filesystem::path& Scratch() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("skyway_fuzz_" + std::to_string(getpid()));
    std::filesystem::create_directories(d / "home");
    setenv("HOME", (d / "home").c_str(), 1);
    setenv("XDG_DATA_HOME", (d / "home/.local/share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (d / "home/.config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (d / "home/.cache").c_str(), 1);
    setenv("XDG_STATE_HOME", (d / "home/.local/state").c_str(), 1);
    eng::Log::SetStderr(false);
    return d;
  }();
  return dir;
}

/// A fresh, empty folder below Scratch().
inline std::filesystem::path FreshFolder(const std::string& name) {
  auto d = Scratch() / name;
  std::error_code ec;
  std::filesystem::remove_all(d, ec);
  std::filesystem::create_directories(d);
  return d;
}

inline void WriteFile(const std::filesystem::path& p, const uint8_t* data, size_t size) {
  std::ofstream(p, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                             static_cast<std::streamsize>(size));
}

/// The game's own assets, from the source tree.
inline std::string Assets() { return std::string(SKYWAY_SOURCE_DIR) + "/assets"; }

}  // namespace fuzz
