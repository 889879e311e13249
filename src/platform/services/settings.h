#pragma once
// The settings store as scripts reach it: the current engine's store (SQLite in a run,
// in memory in tests unless one was installed).

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

class Settings {
 public:
  static int32_t GetInt(std::string_view key, int32_t fallback = 0);
  static void SetInt(std::string_view key, int32_t value);
  static float GetFloat(std::string_view key, float fallback = 0);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view fallback = "");
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
};

}  // namespace eng
