/*
 * Reads level and car details from JSON under the assets folder and keeps the results in
 * function-local maps, so later calls for the same folder skip the disk. ReadJson turns unreadable
 * input into an empty object, and the typed getters then fall back to 0 or an empty string. The
 * fallback record is cached like a good one, so a broken file warns once and is not tried again.
 * FormatLapTime uses none of this and only turns seconds into text.
 */
#include "frontend/content_info.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/engine/app.h"
#include "platform/engine/log.h"

namespace {

nlohmann::json ReadJson(const std::string& relative) {
  std::ifstream in(eng::App::AssetPath(relative));
  // With exceptions turned off, a syntax error yields a discarded value instead of a throw; the
  // object test below rejects that and the null of an unopened file alike.
  nlohmann::json j = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
  if (!j.is_object()) {
    eng::Log::Warning("content: cannot read " + relative + "; the screens show it without details");
    return nlohmann::json::object();
  }
  return j;
}

float Number(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : 0.0f;
}

std::string String(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

const LevelInfo& LevelInfoOf(int number) {
  // Keyed by the assets folder too: tests switch it between runs of one process.
  static std::map<std::pair<std::string, int>, LevelInfo> cache;
  auto key = std::make_pair(eng::App::AssetsDir(), number);
  // Adding entries to a std::map does not move the others, so references handed out earlier stay
  // valid.
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  char file[64];
  std::snprintf(file, sizeof file, "levels/level%02d.json", number);
  nlohmann::json j = ReadJson(file);
  LevelInfo info;
  info.number = number;
  info.name = String(j, "name");
  info.parSeconds = Number(j, "par");
  return cache.emplace(key, info).first->second;
}

const std::vector<CarInfo>& CarInfos() {
  static std::map<std::string, std::vector<CarInfo>> cache;
  const std::string& dir = eng::App::AssetsDir();
  if (auto it = cache.find(dir); it != cache.end()) return it->second;
  std::vector<CarInfo> cars;
  nlohmann::json j = ReadJson("levels/cars.json");
  if (auto list = j.find("cars"); list != j.end() && list->is_array()) {
    for (const auto& c : *list) {
      // A skipped entry leaves no gap: the cars after it move up one place.
      if (!c.is_object()) continue;
      CarInfo info;
      info.name = String(c, "name");
      info.character = String(c, "note");
      // A handling value that is not an object has no keys to find, so the three numbers stay 0.
      const nlohmann::json handling = c.value("handling", nlohmann::json::object());
      info.maxSpeedMps = Number(handling, "maxSpeed");
      info.grip = Number(handling, "grip");
      info.massKg = Number(handling, "mass");
      cars.push_back(std::move(info));
    }
  }
  return cache.emplace(dir, std::move(cars)).first->second;
}

std::string FormatLapTime(float seconds) {
  // Written as a negated test so that NaN is caught as well as 0 and negatives.
  if (!(seconds > 0) || !std::isfinite(seconds)) return "-";
  // Rounding before splitting lets the carry reach the minutes: 59.97 becomes 600 tenths and
  // prints 1:00.0, not 0:60.0.
  int tenths = static_cast<int>(std::lround(seconds * 10));
  char out[32];
  std::snprintf(out, sizeof out, "%d:%02d.%d", tenths / 600, (tenths / 10) % 60, tenths % 10);
  return out;
}
