#pragma once
// What the screens show about the levels and the cars, read from the content files the
// levels and cars are generated from (assets/levels/): names, par times and handling.

#include <string>
#include <vector>

struct LevelInfo {
  int number = 0;
  std::string name;       ///< "First Drive"; empty when the file is missing or broken
  float parSeconds = 0;   ///< 0: no par known
};

struct CarInfo {
  std::string name;       ///< "Comet"
  std::string character;  ///< one line: "light and quick off the line, twitchy"
  float maxSpeedMps = 0;
  float grip = 0;
  float massKg = 0;
};

/// Level n (1..10); a missing or broken file gives an empty name with one warning line.
const LevelInfo& LevelInfoOf(int number);
/// The cars in showroom order; empty (with a warning) when the file cannot be read.
const std::vector<CarInfo>& CarInfos();
/// "1:05.3" from seconds; "-" for none.
std::string FormatLapTime(float seconds);
